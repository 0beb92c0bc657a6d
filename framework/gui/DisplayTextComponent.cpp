/*
 * Shows text in an editor that sits one pixel inside a frame the panel paints itself. The colours
 * belong to the panel: copyColoursToEditor pushes them into the editor once in the constructor and
 * again on each colourChanged. A colour set directly on the editor for its background or text
 * therefore lasts until the next colour change.
 */
#include "framework/gui/DisplayTextComponent.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"

namespace brevin
{

namespace
{
constexpr float cornerSize = 2.0f;
} // namespace

DisplayTextComponent::DisplayTextComponent()
    : editor (juce::String(), (juce::juce_wchar) 0)
{
    addAndMakeVisible (editor);

    editor.setReadOnly (true);
    editor.setMultiLine (true, true);
    editor.setFont (juce::Font ("arial", 12.0f, juce::Font::plain));
    editor.setCaretVisible (false);

    // Set on the editor alone, so the panel's own look-up of the same id in paint still finds a
    // visible outline.
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    copyColoursToEditor();

    // The rounded corners leave pixels unpainted, so the parent has to be drawn behind the panel.
    setOpaque (false);
}

DisplayTextComponent::~DisplayTextComponent() = default;

void DisplayTextComponent::copyColoursToEditor()
{
    const auto textColour = findColour (displayTextColourId);

    editor.setColour (juce::TextEditor::backgroundColourId, findColour (displayTextBackgroundColourId));
    editor.setColour (juce::TextEditor::textColourId, textColour);

    // A text editor keeps the colour each piece of text was written in: the text already shown
    // takes the new colour too.
    editor.applyColourToAllText (textColour, true);
}

void DisplayTextComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // Half a pixel in, a one-pixel stroke covers whole pixels: at width 100 the frame runs from
    // 0.5 to 99.5 and its stroke from 0 to 100. The jmax keeps a panel without size from giving a
    // width of -1.
    const juce::Rectangle<float> frame (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f));

    g.setColour (findColour (displayTextBackgroundColourId));
    g.fillRoundedRectangle (frame, cornerSize);

    g.setColour (findColour (juce::TextEditor::outlineColourId));

    if (auto* brevinLookAndFeel = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel()))
    {
        const auto i = brevinLookAndFeel->getHairlineInset();
        const juce::Rectangle<float> outline (i, i, juce::jmax (w - 2.0f * i, 0.0f), juce::jmax (h - 2.0f * i, 0.0f));
        g.drawRoundedRectangle (outline, cornerSize, brevinLookAndFeel->getHairlineThickness());
    }
    else
    {
        g.drawRoundedRectangle (frame, cornerSize, 1.0f);
    }
}

void DisplayTextComponent::resized()
{
    editor.setBounds (1, 1, juce::jmax (getWidth() - 2, 0), juce::jmax (getHeight() - 2, 0));
}

void DisplayTextComponent::colourChanged()
{
    copyColoursToEditor();
}

} // namespace brevin
