/*
 * Passes controller numbers from the mapper's listener callback to a label through two fields:
 * pendingCC, an atomic that the callback writes, and shownCC, which matches the label's text. The
 * timer compares the two and updates the label when they differ. Pressing the clear button asks
 * the mapper to drop the mapping and does not touch the label itself. Colours and layout are taken
 * afresh whenever the look-and-feel or the parent hierarchy changes.
 */
#include "framework/editor/MidiCCLearnComponent.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"

namespace brevin
{

MidiCCLearnComponent::MidiCCLearnComponent (ParamsMidiMapper* mapperToUse, const juce::String& id)
    : mapper (mapperToUse), paramID (id)
{
    addAndMakeVisible (ccLabel);
    ccLabel.setText ("CC :  --", juce::dontSendNotification);
    ccLabel.setJustificationType (juce::Justification::centredLeft);

    addAndMakeVisible (clearButton);
    clearButton.addListener (this);

    if (mapper != nullptr)
        mapper->addListener (this);

    colourChanged();
    startTimer (timerIntervalMs);

    if (mapper != nullptr)
        if (const auto cc = mapper->getCCForParam (paramID); cc != ParamsMidiMapper::noController)
            setCC (cc);
}

MidiCCLearnComponent::~MidiCCLearnComponent()
{
    // The mapper is a plain pointer that this class does not own, so it has to outlive the
    // component.
    if (mapper != nullptr)
        mapper->removeListener (this);

    stopTimer();
    clearButton.removeListener (this);
}

void MidiCCLearnComponent::setCC (int cc)
{
    // Stored as well as shown: with 7 still pending, showing 12 alone would make the next tick put
    // 7 back.
    pendingCC.store (cc);
    showCC (cc);
}

void MidiCCLearnComponent::showCC (int cc)
{
    // The timer shows what the mapper reported without writing it back: a controller that the
    // audio thread reports meanwhile is kept for the next tick.
    shownCC = cc;
    ccLabel.setText ("CC : " + (cc == ParamsMidiMapper::noController ? juce::String (" --") : juce::String (cc)),
                     juce::dontSendNotification);
}

void MidiCCLearnComponent::resized()
{
    if (auto* lnf = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel()))
        lnf->layoutMidiCCLearnComponent (*this, ccLabel, clearButton);
}

juce::Path MidiCCLearnComponent::createClearIcon()
{
    // A ring around a cross of two rounded bars, all filled by the non-zero rule.
    juce::Path circle;
    // The ellipse spans 0.06 to 0.94 and the 0.1 stroke adds 0.05 on each side, so the ring spans
    // 0.01 to 0.99 and stays inside the unit square.
    circle.addEllipse (0.06f, 0.06f, 0.88f, 0.88f);

    juce::Path icon;
    juce::PathStrokeType (0.1f).createStrokedPath (icon, circle);

    juce::Path bar;
    // Centred on the origin, so each rotation turns the bar about its own middle before the move
    // to the icon's centre.
    bar.addRoundedRectangle (-0.26f, -0.06f, 0.52f, 0.12f, 0.05f);
    icon.addPath (bar, juce::AffineTransform::rotation (juce::MathConstants<float>::pi * 0.25f).translated (0.5f, 0.5f));
    icon.addPath (bar, juce::AffineTransform::rotation (-juce::MathConstants<float>::pi * 0.25f).translated (0.5f, 0.5f));
    return icon;
}

void MidiCCLearnComponent::colourChanged()
{
    ccLabel.setColour (juce::Label::textColourId, findColour (midiCCLearnTextColourId));

    const auto icon = createClearIcon();
    const auto makeImage = [this, &icon] (int colourId)
    {
        auto image = std::make_unique<juce::DrawablePath>();
        image->setPath (icon);
        image->setFill (findColour (colourId));
        return image;
    };

    const auto normal = makeImage (midiCCLearnClearButtonColourId);
    const auto over = makeImage (midiCCLearnClearButtonOverColourId);
    const auto down = makeImage (midiCCLearnClearButtonDownColourId);
    // The button copies the drawables, so these may be deleted on return.
    clearButton.setImages (normal.get(), over.get(), down.get());
}

void MidiCCLearnComponent::lookAndFeelChanged()
{
    colourChanged();
    resized();
}

void MidiCCLearnComponent::parentHierarchyChanged()
{
    colourChanged();
    resized();
}

void MidiCCLearnComponent::buttonClicked (juce::Button* button)
{
    if (button == &clearButton && mapper != nullptr)
        mapper->removeMapping (paramID);
}

void MidiCCLearnComponent::midiMappingChanged (ParamsMidiMapper*, const juce::String& id, int cc)
{
    if (id == paramID)
        pendingCC.store (cc);
}

void MidiCCLearnComponent::timerCallback()
{
    if (const auto cc = pendingCC.load(); cc != shownCC)
        showCC (cc);
}

} // namespace brevin
