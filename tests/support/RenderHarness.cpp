/*
 * Turns painted components into images that a test can probe pixel by pixel or save for a person
 * to look at. A snapshot usually feeds the rest: the probes return gtest assertion results whose
 * messages carry the coordinates and colours, and the counting function reuses the single-pixel
 * probe. Saving resolves its folder anew on each call, and a contact sheet is an ordinary image,
 * so it can be saved or probed like a snapshot. The functions share no state and can be called in
 * any order.
 */
#include "support/RenderHarness.h"

namespace vantor::test::render
{

// Passing the local bounds takes the whole component and not its place in a parent. The image
// grows with scale: a 100 x 50 component at scale 2 gives 200 x 100 pixels, so probe coordinates
// must be scaled too.
juce::Image snapshot (juce::Component& component, float scale)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, scale);
}

juce::File folderFor (const juce::String& group)
{
#ifdef VANTOR_RENDERS_DIR
    // The build can fix the root through this macro; without it the renders land beside the test
    // executable.
    const juce::File root (VANTOR_RENDERS_DIR);
#else
    const auto root = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                          .getParentDirectory()
                          .getChildFile ("renders");
#endif
    auto folder = root.getChildFile (group);
    folder.createDirectory();
    return folder;
}

juce::File writePng (const juce::Image& image, const juce::String& group, const juce::String& name)
{
    auto file = folderFor (group).getChildFile (name + ".png");
    // A JUCE file stream opens an existing file at its end, so without this deletion a second run
    // would append its PNG after the old one.
    file.deleteFile();

    // When the stream can't be opened nothing is written, yet the file is still returned; a caller
    // that depends on the picture must check that it exists.
    if (auto stream = file.createOutputStream())
    {
        juce::PNGImageFormat png;
        png.writeImageToStream (image, *stream);
    }

    return file;
}

::testing::AssertionResult pixelIs (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance)
{
    // The range check comes first so that a bad coordinate fails with the image's size in the
    // message, and isn't mistaken for a transparent pixel.
    if (! image.isValid() || ! juce::isPositiveAndBelow (x, image.getWidth()) || ! juce::isPositiveAndBelow (y, image.getHeight()))
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") lies outside the "
                                             << image.getWidth() << " x " << image.getHeight() << " image";

    const auto actual = image.getPixelAt (x, y);
    // The tolerance is inclusive: with 2, a channel of 100 matches 98 to 102 and fails at 103.
    const auto near = [tolerance] (int a, int b)
    { return std::abs (a - b) <= tolerance; };

    if (near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed()) && near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue()))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is 0x"
                                         << actual.toDisplayString (true).toStdString() << ", expected 0x"
                                         << expected.toDisplayString (true).toStdString() << " (tolerance "
                                         << tolerance << ")";
}

::testing::AssertionResult pixelIsClear (const juce::Image& image, int x, int y)
{
    if (! image.isValid() || ! juce::isPositiveAndBelow (x, image.getWidth()) || ! juce::isPositiveAndBelow (y, image.getHeight()))
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") lies outside the image";

    const auto actual = image.getPixelAt (x, y);

    // Only alpha counts, with no tolerance: alpha 1 already fails, and the colour channels play no
    // part.
    if (actual.getAlpha() == 0)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is 0x"
                                         << actual.toDisplayString (true).toStdString() << ", expected transparent";
}

int countPixels (const juce::Image& image, juce::Colour colour, int tolerance)
{
    int count = 0;

    // The loops stay inside the image, so the range check in pixelIs can't fail here; a null image
    // has zero width and height and counts 0.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (pixelIs (image, x, y, colour, tolerance))
                ++count;

    return count;
}

// Works in two passes: the first measures all cells to fix column widths and row heights, the
// second draws, since no position is known until every size is.
juce::Image contactSheet (const std::vector<SheetCell>& cells, int columns, juce::Colour background)
{
    constexpr int padding = 12;
    constexpr int captionHeight = 16;
    constexpr int minimumColumnWidth = 90;

    columns = juce::jmax (1, columns);
    // Rounds up so that a partly filled last row is kept: 5 cells in 2 columns give (5 + 1) / 2 =
    // 3 rows. This division needs the clamp of columns to at least 1 above.
    const auto rows = ((int) cells.size() + columns - 1) / columns;

    // Each column as wide as its widest picture, each row as high as its highest.
    std::vector<int> columnWidths ((size_t) columns, minimumColumnWidth), rowHeights ((size_t) rows, 0);

    for (size_t i = 0; i < cells.size(); ++i)
    {
        auto& w = columnWidths[i % (size_t) columns];
        auto& h = rowHeights[i / (size_t) columns];
        w = juce::jmax (w, cells[i].image.getWidth());
        h = juce::jmax (h, cells[i].image.getHeight());
    }

    std::vector<int> columnX ((size_t) columns), rowY ((size_t) rows);
    // Both totals start with the outer margin and each step adds a trailing one. Rows 40 and 60
    // high start at 12 and 12 + 40 + 16 + 12 = 80, and the sheet ends at 168.
    auto width = padding, height = padding;

    for (size_t c = 0; c < columnWidths.size(); ++c)
    {
        columnX[c] = width;
        width += columnWidths[c] + padding;
    }

    for (size_t r = 0; r < rowHeights.size(); ++r)
    {
        rowY[r] = height;
        height += rowHeights[r] + captionHeight + padding;
    }

    juce::Image sheet (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true);
    juce::Graphics g (sheet);
    g.fillAll (background);
    g.setFont (juce::Font (12.0f));

    for (size_t i = 0; i < cells.size(); ++i)
    {
        const auto column = i % (size_t) columns;
        const auto row = i / (size_t) columns;
        const auto x = columnX[column];
        const auto y = rowY[row];
        const auto& cell = cells[i];

        // Centres the picture in its cell at its own size; the offsets can't be negative because
        // the first pass made the cell at least as large.
        g.drawImageAt (cell.image, x + (columnWidths[column] - cell.image.getWidth()) / 2,
                       y + (rowHeights[row] - cell.image.getHeight()) / 2);

        g.setColour (background.contrasting (1.0f));
        g.drawFittedText (cell.caption, x, y + rowHeights[row] + 2, columnWidths[column], captionHeight - 2,
                          juce::Justification::centredTop, 1);
    }

    return sheet;
}

} // namespace vantor::test::render
