/*
 * Builds a column of four captioned knobs under a title and draws a frame round it. The knobs are
 * created through the editor's addWidget with this panel as parent, and the panel keeps plain
 * pointers to them for layout. Sizes come from the editor's layout, which must therefore be filled
 * in before resized runs.
 */
#include "plugin/editor/CorValeDuckingComp.h"

#include "framework/gui/Fader.h"
#include "plugin/editor/CorvaleAudioProcessorEditor.h"
#include "plugin/engine/CorvaleAudioProcessor.h"

CorValeDuckingComp::CorValeDuckingComp (CorvaleAudioProcessorEditor& editorToUse, CorvaleAudioProcessor& processorToUse)
    : editor (&editorToUse), processor (&processorToUse)
{
    static constexpr const char* names[] = { "thresholdLabel", "ratioLabel", "attackLabel", "releaseLabel" };
    static constexpr const char* texts[] = { "threshold", "ratio", "attack", "release" };

    titleLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (titleLabel);

    for (size_t i = 0; i < captions.size(); ++i)
    {
        captions[i].setName (names[i]);
        captions[i].setText (texts[i], juce::dontSendNotification);
        captions[i].setJustificationType (juce::Justification::centred);
        addAndMakeVisible (captions[i]);
    }

    // Names, texts, ids and captionY in resized share the order of the Knob enum; getKnob and
    // getCaption rely on it.
    static constexpr const char* ids[] = { "duckingThreshold", "duckingRatio", "duckingAttack", "duckingRelease" };

    for (size_t i = 0; i < knobs.size(); ++i)
        knobs[i] = editor->addWidget (std::make_unique<brevin::Fader> (*processor, ids[i], juce::Slider::RotaryVerticalDrag),
                                      this);

    // The value shows on dragging and on hovering; with the editor as parent, the pop-up is not
    // confined to this narrow column.
    for (auto* knob : knobs)
        knob->getSlider().setPopupDisplayEnabled (true, true, editor, 2000);
}

CorValeDuckingComp::~CorValeDuckingComp() = default;

void CorValeDuckingComp::paint (juce::Graphics& g)
{
    auto* framework = dynamic_cast<brevin::BrevinLookAndFeel*> (&editor->getLookAndFeel());

    if (framework == nullptr)
        return;

    g.setColour (juce::Colours::darkgrey);
    g.drawRoundedRectangle (frameBounds (getWidth(), getHeight(), framework->hiResDisplay), 3.0f,
                            framework->hiResDisplay ? 0.5f : 1.0f);
}

juce::Rectangle<float> CorValeDuckingComp::frameBounds (int width, int height, bool hiRes) noexcept
{
    const auto inset = hiRes ? 0.25f : 0.5f;
    return { inset, inset, juce::jmax (0.0f, (float) width - 2.0f * inset), juce::jmax (0.0f, (float) height - 2.0f * inset) };
}

void CorValeDuckingComp::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto e = editor->layout.captionHeight;
    const auto s = editor->layout.smallKnobSize;

    titleLabel.setBounds (0, 2, w, EditorLayout::nearest (0.95f, e));

    const auto d = EditorLayout::nearest (0.6f, e);
    // The span over which the captions spread. With h 200, e 20 and d 12, x is 164; the first
    // three sit at 0.22, 0.48 and 0.74 of it below e, and the last at e + x = 184, leaving 4
    // pixels at the bottom.
    const auto x = (float) (h - 4 - e - d);

    const std::array<int, numKnobs> captionY { e + EditorLayout::nearest (0.22f * x), e + EditorLayout::nearest (0.48f * x), e + EditorLayout::nearest (0.74f * x),
                                               h - 4 - d };
    const auto n = EditorLayout::nearest (0.6f, s);

    for (size_t i = 0; i < captions.size(); ++i)
    {
        captions[i].setBounds (0, captionY[i], w, d);
        // With n 30 the knob starts 25 above its caption's top, so its lowest 5 pixels reach into
        // the caption.
        knobs[i]->setBounds ((w - n) / 2, captionY[i] - (int) (0.86f * (float) n), n, n);
    }
}
