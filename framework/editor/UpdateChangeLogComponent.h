#pragma once

#include "framework/gui/BrowserLauncher.h"
#include "framework/gui/DisplayTextComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

/** The overlay that announces a new version: it darkens the whole editor and shows, on a
    rounded panel in the middle, the title "A new version is available:", the change log and
    two buttons, "proceed to download page" and "close".

    The editor shell owns it, keeps it on its whole area and shows it when a change log
    arrives; either button tells the listeners, and the shell hides it. The download button
    opens only the address given with setDownloadAddress (the product's own page), through the
    browser launcher; with no address it behaves like the close button.

    Colours: the panel is updateChangeLogBackgroundColourId (the overlay's own or its
    look-and-feel's, never a parent's); the text area takes that colour darkened by 0.1 as its
    background and the colour that contrasts with it (alpha 0.8) as its text. Message thread.
*/
class UpdateChangeLogComponent : public juce::Component,
                                 public juce::Button::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** A button was clicked: downloadClicked for "proceed to download page", closeClicked
            for "close".
        */
        virtual void changeLogClosed (UpdateChangeLogComponent* component, bool downloadClicked, bool closeClicked) = 0;
    };

    /** The children, visible; the overlay itself stays hidden until shown. */
    UpdateChangeLogComponent();
    ~UpdateChangeLogComponent() override;

    /** Listeners are called last-registered first. */
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** The dimming and the rounded panel. */
    void paint (juce::Graphics&) override;

    /** The title on top of the panel, the buttons in its bottom row, the text between. */
    void resized() override;

    /** The text area's colours, from the panel's colour. */
    void colourChanged() override;

    void buttonClicked (juce::Button* button) override;

    /** The page the download button opens (an empty address: none). Taken by value and moved
        in: JUCE's copy-assignment of a URL copies its empty post data with a null memcpy.
    */
    void setDownloadAddress (juce::URL address) { downloadAddress = std::move (address); }
    const juce::URL& getDownloadAddress() const noexcept { return downloadAddress; }

    /** What opens the download page (the system's browser by default); it must outlive the
        overlay.
    */
    void setBrowserLauncher (const BrowserLauncher& launcherToUse) noexcept { launcher = &launcherToUse; }

    /** The panel's area for the overlay's size. */
    juce::Rectangle<int> getPanelBounds() const noexcept;

    /** The panel's corner size for the overlay's size. */
    int getPanelCornerSize() const noexcept;

private:
    juce::ListenerList<Listener> listeners;

public:
    /** The panel's left and top edges, width and height, as fractions of the overlay's size. */
    const juce::Point<float> panelPosition { 0.22f, 0.25f };
    const juce::Point<float> panelSize { 0.56f, 0.5f };

    static constexpr juce::uint32 dimmingColour = 0x66000000;

    /** The title's font height, and the text's, as fractions of the row height. */
    static constexpr float titleFontProportion = 0.6f;
    static constexpr float textFontProportion = 0.5f;

    juce::Label titleLabel;
    juce::TextButton downloadButton;
    juce::TextButton closeButton;
    DisplayTextComponent changeLogText;

private:
    juce::URL downloadAddress;
    const BrowserLauncher* launcher = &BrowserLauncher::system();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateChangeLogComponent)
};

} // namespace brevin
