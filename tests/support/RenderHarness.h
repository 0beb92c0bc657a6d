#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace vantor::test
{

/** Drawing tests: snapshots of components, PNGs for a person to look at (under
    build/renders/<group>/), pixel probes and contact sheets.
*/
namespace render
{

/** The component as it paints itself (children included) at the given scale. */
juce::Image snapshot (juce::Component& component, float scale = 1.0f);

/** build/renders/<group>, created when missing. */
juce::File folderFor (const juce::String& group);

/** Writes the image as <name>.png in the group's folder and returns the file. */
juce::File writePng (const juce::Image& image, const juce::String& group, const juce::String& name);

/** Whether a pixel matches a colour, each channel within a tolerance of a few levels. */
::testing::AssertionResult pixelIs (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance = 2);

/** Whether a pixel is fully transparent. */
::testing::AssertionResult pixelIsClear (const juce::Image& image, int x, int y);

/** The number of pixels of the whole image that match a colour, as pixelIs matches them. */
int countPixels (const juce::Image& image, juce::Colour colour, int tolerance = 2);

/** One picture of a contact sheet with its caption. */
struct SheetCell
{
    juce::String caption;
    juce::Image image;
};

/** The pictures in a grid of the given number of columns, each with its caption below, on a
    plain background; a column is as wide as its widest picture, a row as high as its highest.
*/
juce::Image contactSheet (const std::vector<SheetCell>& cells, int columns,
                          juce::Colour background = juce::Colour (0xff6e6e6e));

/** A component that paints with a function (for drawing look-and-feel operations directly). */
class PaintedComponent : public juce::Component
{
public:
    explicit PaintedComponent (std::function<void (juce::Graphics&, juce::Component&)> painterToUse = {})
        : painter (std::move (painterToUse))
    {
    }

    void paint (juce::Graphics& g) override
    {
        if (painter)
            painter (g, *this);
    }

    std::function<void (juce::Graphics&, juce::Component&)> painter;
};

} // namespace render
} // namespace vantor::test
