/*
 * Shows the product's name, version, rights notice and web address on a plain panel that any click
 * hides. Three of the labels let clicks fall through to the panel, while the address label takes
 * its own and reports them to the same mouseDown, which then also opens the address. Colours are
 * set in colourChanged and positions in resized, so a new look-and-feel only has to repeat the
 * layout.
 */
#include "plugin/editor/AboutComponent.h"

#include "plugin/editor/CorvaleProductSettings.h"
#include "plugin/editor/CorvaleWebAddresses.h"
#include "plugin/engine/CorvaleAudioProcessor.h"

#include <cmath>

namespace vn::vantor
{

juce::String AboutComponent::getMakerWebAddress()
{
    return "https://" + CorvaleWebAddresses::getMakerWebHost();
}

juce::String AboutComponent::getRightsNotice()
{
    return juce::String (juce::CharPointer_UTF8 ("\xc2\xa9 ")) + corvale::rightsYear + " " + corvale::makerName;
}

AboutComponent::AboutComponent (CorvaleAudioProcessor& processorToShow) : processor (&processorToShow)
{
    nameLabel.setText ("Vantor", juce::dontSendNotification);
    versionLabel.setText (processor->getAboutText(), juce::dontSendNotification);
    rightsLabel.setText (getRightsNotice(), juce::dontSendNotification);
    websiteLabel.setText (juce::URL (getMakerWebAddress()).toString (false), juce::dontSendNotification);

    for (auto* label : { &nameLabel, &versionLabel, &rightsLabel, &websiteLabel })
    {
        label->setJustificationType (juce::Justification::centred);
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*label);
    }

    rightsLabel.setJustificationType (juce::Justification::bottomRight);

    // Undoes the loop's setting for this label, as it needs the mouse itself to show the hand
    // cursor. Its clicks no longer reach the panel, so the panel listens to it.
    websiteLabel.setInterceptsMouseClicks (true, false);
    websiteLabel.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    websiteLabel.addMouseListener (this, false);

    // Called directly because no colour change has happened yet to trigger it.
    colourChanged();
}

AboutComponent::~AboutComponent()
{
    websiteLabel.removeMouseListener (this);
}

void AboutComponent::mouseDown (const juce::MouseEvent& event)
{
    if (event.originalComponent == &websiteLabel)
        launcher->launch (juce::URL (getMakerWebAddress()));

    setVisible (false);
}

void AboutComponent::lookAndFeelChanged()
{
    // The address label's width depends on the font that the look-and-feel supplies.
    resized();
}

void AboutComponent::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void AboutComponent::colourChanged()
{
    const juce::Colour accent (0xffce7d00);
    const auto grey = backgroundColour.contrasting (0.75f);
    nameLabel.setColour (juce::Label::textColourId, accent);
    websiteLabel.setColour (juce::Label::textColourId, accent);
    versionLabel.setColour (juce::Label::textColourId, grey);
    rightsLabel.setColour (juce::Label::textColourId, grey);
    repaint();
}

void AboutComponent::resized()
{
    // For a height of 420 the margin is 12, ah is 396 and the units a1, a08 and a05 are 39, 31 and
    // 19. The name then spans 78 to 195, the version 182 to 213 and the address 239 to 270.
    const auto w = getWidth();
    const auto h = getHeight();
    const auto m = (int) (0.03f * (float) h);
    const auto aw = juce::jmax (0, w - 2 * m);
    const auto ah = juce::jmax (0, h - 2 * m);
    const auto a1 = (int) (0.1f * (float) ah);
    const auto a08 = (int) (0.08f * (float) ah);
    const auto a05 = (int) (0.05f * (float) ah);

    // R: the height still free; each step takes at most what is left of it.
    auto remaining = ah;
    const auto take = [&remaining] (int wanted)
    {
        const auto taken = juce::jlimit (0, remaining, wanted);
        remaining -= taken;
        return taken;
    };

    // Taken first, so the notice at the bottom keeps its height when the panel is too low for
    // everything.
    const auto rightsHeight = take (a05);
    rightsLabel.setBounds (m, m + ah - rightsHeight, aw, rightsHeight);

    auto y = m + take ((int) (1.7f * (float) a1));

    const auto nameHeight = take (3 * a1);
    nameLabel.setBounds (m, y, aw, nameHeight);
    y += nameHeight;

    // The version overlaps the name by a third of a unit.
    const auto overlap = a1 / 3;
    // The shared strip was already paid for by the name, so its height goes back to what is free.
    y -= overlap;
    remaining += overlap;
    const auto versionHeight = take (a08);
    versionLabel.setBounds (m, y, aw, versionHeight);
    y += versionHeight;

    y += take (overlap);
    y += take (overlap);

    const auto websiteHeight = take (a08);
    const auto font = websiteLabel.getLookAndFeel().getLabelFont (websiteLabel);
    // Rounded up and widened by a fifth so the text is not squeezed: 150 pixels of text give a
    // label of 180, centred between the margins.
    const auto textWidth = (int) std::ceil (font.getStringWidthFloat (websiteLabel.getText()));
    const auto websiteWidth = juce::roundToInt ((float) textWidth * 1.2f);
    websiteLabel.setBounds (m + (aw - websiteWidth) / 2, y, websiteWidth, websiteHeight);
}

} // namespace vn::vantor
