#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

class ComponentUnderMouseFinder;
class HostForegroundCheck;

/** The editor's tooltip strip: tooltips show here, never in floating tooltip windows.

    Every 40 ms it looks at the component under the mouse. When that component and its parents
    are enabled, the host application is in front, the component is a tooltip client and no
    modal component keeps events from it, the strip shows its tooltip; otherwise it clears.
    The text keeps its last value while the mouse moves between components with the same
    tooltip. Runs between "**" markers are bold; the text after the last marker is plain.

    Colours, read on the strip: tooltipDisplayBackgroundColourId (the strip is opaque exactly
    when it is), tooltipDisplayTextColourId and tooltipDisplayBoldTextColourId. The font is
    0.45 of the strip's height, the text starts a third of the height from the left. The
    footer owns one and gives it its bounds. Message thread only.
*/
class TooltipDisplayComponent : public juce::Component,
                                public juce::Timer
{
public:
    TooltipDisplayComponent();
    ~TooltipDisplayComponent() override;

    /** The poll: what the strip should show now, and a rebuild only when that changed. */
    void timerCallback() override;

    /** The runs of the text again, in the current height and colours, then a repaint. */
    void rebuildText();

    void paint (juce::Graphics&) override;
    void resized() override;
    void colourChanged() override;

    /** The tooltip shown (empty when none). */
    const juce::String& getText() const noexcept { return text; }

    /** The runs as they are drawn. */
    const juce::AttributedString& getLayout() const noexcept { return layout; }

    /** Where the text is drawn: a left margin of a third of the height, never wider than the
        strip.
    */
    juce::Rectangle<int> getTextArea() const noexcept;

    /** Where the strip looks for the component under the mouse and asks whether the host is in
        front; null restores the real ones. Neither is owned.
    */
    void setComponentUnderMouseFinder (ComponentUnderMouseFinder* finder) noexcept;
    void setHostForegroundCheck (HostForegroundCheck* check) noexcept;

private:
    juce::String findTooltip (juce::Component* c) const;

    juce::String text;
    juce::Font font;
    juce::Component* lastComponent = nullptr; // compared by identity only, never used
    juce::String lastTip;
    juce::AttributedString layout;

    ComponentUnderMouseFinder* componentFinder;
    HostForegroundCheck* foregroundCheck;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipDisplayComponent)
};

} // namespace brevin
