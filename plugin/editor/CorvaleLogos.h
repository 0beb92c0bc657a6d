#pragma once

#include <juce_graphics/juce_graphics.h>

/** The two logos of the editor's header, drawn as filled shapes in a unit-free box (the header
    fits them to its logo buttons): the product's mark, a "V" followed by two fading echoes of
    itself, and the maker's mark, a "Z" inside a ring.
*/
class CorvaleLogos
{
public:
    /** The product's mark (the header's left logo). */
    static juce::Path createProductLogo();

    /** The maker's mark (the header's right logo). */
    static juce::Path createMakerLogo();
};
