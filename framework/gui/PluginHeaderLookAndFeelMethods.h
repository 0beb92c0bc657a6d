#pragma once

#include "framework/gui/AnimatedDrawableButton.h"

#include <memory>

namespace brevin
{

/** The hooks of the editor's header (the preset bar), reachable as
    PluginHeaderComponent::BrevinLookAndFeelMethods. The four button factories are implemented
    here; BrevinLookAndFeel implements the layout and the background.

    The header's children are passed by pointer: a null child is skipped (a derived
    look-and-feel's factory may give no button), and the others are placed as if it were there.
*/
class PluginHeaderLookAndFeelMethods
{
public:
    virtual ~PluginHeaderLookAndFeelMethods() = default;

    /** A new arrow pointing right, in the header's presetArrowColourId; the caller owns it. */
    virtual std::unique_ptr<AnimatedDrawableButton> createNextPresetButton (juce::Component& header);

    /** The next-preset arrow turned round, in the same colour; the caller owns it. */
    virtual std::unique_ptr<AnimatedDrawableButton> createPreviousPresetButton (juce::Component& header);

    /** A new curved arrow bending back to the left, in the header's barIconColourId. */
    virtual std::unique_ptr<AnimatedDrawableButton> createUndoButton (juce::Component& header);

    /** The undo arrow's mirror image, in the same colour. */
    virtual std::unique_ptr<AnimatedDrawableButton> createRedoButton (juce::Component& header);

    /** Places the header's children in proportion to its size: taller proportions when the
        enclosing editor is at least as high as it is wide.
    */
    virtual void layoutPluginHeader (juce::Component& header, juce::Component* leftLogo, juce::Component* rightLogo,
                                     juce::Component* presetNameButton, juce::Component* previousPresetButton,
                                     juce::Component* nextPresetButton, juce::Component* undoButton,
                                     juce::Component* redoButton, juce::Component* stateAButton,
                                     juce::Component* stateBButton, juce::Component* copyStateButton,
                                     juce::Component* randomizeButton) = 0;

    /** The bar's background and its bottom separator. */
    virtual void drawPluginHeaderBackground (juce::Graphics&, juce::Component& header, juce::Component* leftLogo,
                                             juce::Component* rightLogo, juce::Component* presetNameButton,
                                             juce::Component* previousPresetButton,
                                             juce::Component* nextPresetButton, juce::Component* undoButton,
                                             juce::Component* redoButton) = 0;
};

} // namespace brevin
