/*
 * Turns a list of tips into one bulleted text for a child display. Every tip enters through
 * addTip, which rebuilds the whole text, so a direct change to the list or the bullet shows only
 * after the next addTip. The font depends on the page's height and is applied again on each
 * resize.
 */
#include "framework/gui/TipsComponent.h"

#include "framework/gui/BrevinColourIds.h"

namespace brevin
{

namespace
{
// Neither frame nor fill: the page shows through, only the text is drawn.
const juce::Colour transparentWhite { 0x00ffffff };
constexpr float defaultFontHeightRatio = 0.06f;
} // namespace

const juce::StringArray& TipsComponent::getFrameworkTips()
{
    // Built once, on the first call, and kept in English; the constructor translates its own
    // copies.
    static const juce::StringArray frameworkTips {
        "The interface is fully resizable (drag the bottom-right corner)",
        "If you need more precision while dragging a knob, press ctrl (win) or cmd (osx)",
        "Double-click a knob to reset it to its default factory value",
        "Right-click on the preset name to copy/paste the current state using the system clipboard",
        "If you want to lock a parameter so that it does not change when you load a preset, check it in the "
        "'freezer' which is accessible through the 'presets' menu",
        "In the presets browser : right click on a preset to show a contextual menu with some options (rename, "
        "show, set as default...) renaming is only available for user's presets. Double-clicking on a user's "
        "preset name also turns on renaming. press enter to validate the new name or click anywhere to cancel.",
    };

    return frameworkTips;
}

TipsComponent::TipsComponent()
{
    setBufferedToImage (true);

    for (const auto& tip : getFrameworkTips())
        addTip (juce::translate (tip), false);

    display.setColour (juce::TextEditor::outlineColourId, transparentWhite);
    display.setColour (displayTextBackgroundColourId, transparentWhite);
    addAndMakeVisible (display);

    // The page has no height yet, so this chiefly stores the ratio; the first resize gives the
    // readable size.
    setFontHeightRatio (defaultFontHeightRatio);
}

TipsComponent::~TipsComponent() = default;

void TipsComponent::addTip (const juce::String& tip, bool atFront)
{
    if (tip.isEmpty())
        return;

    if (atFront)
        tips.insert (0, tip);
    else
        tips.add (tip);

    rebuildText();
}

void TipsComponent::rebuildText()
{
    text.clear();

    for (const auto& tip : tips)
        text << bullet << "  " << tip << "\n\n";

    // The false keeps the editor from sending a text change message.
    display.editor.setText (text, false);
}

void TipsComponent::setFontHeightRatio (float ratio)
{
    fontHeightRatio = ratio;
    applyFontHeightRatio();
}

void TipsComponent::resized()
{
    display.setBounds (getLocalBounds());
    applyFontHeightRatio();
}

void TipsComponent::applyFontHeightRatio()
{
    if (fontHeightRatio <= 0.0f)
        return;

    // JUCE's font keeps its height within its own limits (0.1 at least).
    const juce::Font font ((float) juce::roundToInt ((double) fontHeightRatio * (double) getHeight()));
    // A page 500 high at the ratio 0.06 gets a font of height 30. The true makes it the editor's
    // current font as well, so text set by a later addTip uses it too.
    display.editor.applyFontToAllText (font, true);
}

} // namespace brevin
