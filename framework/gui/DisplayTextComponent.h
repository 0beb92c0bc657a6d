#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

/** A read-only text panel: a rounded frame around a read-only, multi-line, word-wrapped text
    editor without a caret. The owner sets the text (and, if it likes, the font) on `editor`
    directly.

    Colours, read on the panel itself (its own, else its look-and-feel's):
    displayTextBackgroundColourId fills the frame and the editor, displayTextColourId is the
    text, juce::TextEditor::outlineColourId the frame's outline. Changing them recolours the
    editor, its text included. Message thread only.
*/
class DisplayTextComponent : public juce::Component
{
public:
    DisplayTextComponent();
    ~DisplayTextComponent() override;

    /** The frame: a rounded fill and a hairline outline (half a pixel on a hi-res display under
        a BrevinLookAndFeel).
    */
    void paint (juce::Graphics&) override;

    /** The editor inside the frame, inset by one pixel. */
    void resized() override;

    /** The editor takes the panel's background and text colours again. */
    void colourChanged() override;

    juce::TextEditor editor;

private:
    void copyColoursToEditor();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DisplayTextComponent)
};

} // namespace brevin
