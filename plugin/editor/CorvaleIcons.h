#pragma once

#include <juce_graphics/juce_graphics.h>

/** The controls panel's icons, drawn here as filled shapes (strokes are turned into outlines),
    each in a box of its own units: the buttons that show them fit them to their area.

    The phase, link and note icons are fitted into the 20 x 10 box first (fitIntoSmallBox);
    the others are used as they are made.
*/
class CorvaleIcons
{
public:
    /** A circle crossed by a slash: the channel's phase is inverted. */
    static juce::Path createPhaseIcon();

    /** Two chain links side by side: the left and right controls move together. */
    static juce::Path createLinkIcon();

    /** A power sign: the filter on or bypassed. */
    static juce::Path createFilterOnOffIcon();

    /** A level curve that dips under a falling envelope: the echoes duck under the input. */
    static juce::Path createDuckingIcon();

    /** The filter block beside the feedback loop, and inside it. */
    static juce::Path createFilterOutsideLoopIcon();
    static juce::Path createFilterInsideLoopIcon();

    /** The note of a tempo division (0 = 1/16 triplet ... 17 = 2/1 dotted), in division order:
        each length as triplet, plain and dotted. A triplet carries a small "3" above it, a
        dotted note a dot beside its head.
    */
    static juce::Path createNoteIcon (int divisionIndex);

    static constexpr int numNoteIcons = 18;

    /** Scales the path, keeping its aspect ratio, into the box (0, 0, 20, 10) and centres it at
        (10, 5): by 20 / width when height / width is at most 10 / 20, else by 10 / height. A
        path with no width or no height is left as it is.
    */
    static juce::Path fitIntoSmallBox (juce::Path path);
};
