#pragma once

#include "framework/gui/BrowserLauncher.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class CorvaleAudioProcessor;

namespace vn::vantor
{

/** The product's about box: a dark page over the whole editor with the product's name, its
    version and plug-in format, a rights notice and the maker's web address, which opens in the
    web browser when clicked. Any press on the page hides it. Message thread.
*/
class AboutComponent : public juce::Component
{
public:
    explicit AboutComponent (CorvaleAudioProcessor& processor);
    ~AboutComponent() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void lookAndFeelChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void colourChanged() override;

    /** The maker's web address and the rights notice, settings of the product. */
    static juce::String getMakerWebAddress();
    static juce::String getRightsNotice();

    /** How the address is opened: the system's web browser unless a test puts in its own
        (which outlives the box).
    */
    void setBrowserLauncher (const brevin::BrowserLauncher& launcherToUse) noexcept { launcher = &launcherToUse; }

    CorvaleAudioProcessor* processor = nullptr;
    juce::Colour backgroundColour { 0xff121212 };
    juce::Label nameLabel, versionLabel, rightsLabel, websiteLabel;

private:
    const brevin::BrowserLauncher* launcher = &brevin::BrowserLauncher::system();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutComponent)
};

} // namespace vn::vantor
