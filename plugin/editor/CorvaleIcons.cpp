#include "plugin/editor/CorvaleIcons.h"

#include <cmath>
#include <vector>

namespace
{
using Points = std::vector<juce::Point<float>>;

constexpr float pi = juce::MathConstants<float>::pi;

/** Twice the signed area: positive when the points turn clockwise on the screen (y down). */
float signedArea (const Points& points)
{
    float area = 0.0f;

    for (size_t i = 0; i < points.size(); ++i)
    {
        const auto& a = points[i];
        const auto& b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }

    return area;
}

/** Every shape goes in with a known turning sense, so that under the non-zero rule shapes that
    overlap stay filled and holes (turning the other way) stay open.
*/
void addPolygon (juce::Path& path, Points points, bool hole = false)
{
    if (points.size() < 3)
        return;

    if ((signedArea (points) < 0.0f) != hole)
        std::reverse (points.begin(), points.end());

    path.startNewSubPath (points.front());

    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo (points[i]);

    path.closeSubPath();
}

Points ellipsePoints (float cx, float cy, float rx, float ry, float rotation = 0.0f, int steps = 48)
{
    Points points;
    const auto c = std::cos (rotation), s = std::sin (rotation);

    for (int i = 0; i < steps; ++i)
    {
        const auto a = 2.0f * pi * (float) i / (float) steps;
        const auto x = rx * std::cos (a), y = ry * std::sin (a);
        points.push_back ({ cx + x * c - y * s, cy + x * s + y * c });
    }

    return points;
}

void addEllipse (juce::Path& path, float cx, float cy, float rx, float ry, float rotation = 0.0f)
{
    addPolygon (path, ellipsePoints (cx, cy, rx, ry, rotation));
}

/** An elliptic ring: the outer ellipse filled, the inner one left open. */
void addRing (juce::Path& path, float cx, float cy, float rx, float ry, float thickness, float rotation = 0.0f)
{
    addPolygon (path, ellipsePoints (cx, cy, rx, ry, rotation));
    addPolygon (path, ellipsePoints (cx, cy, rx - thickness, ry - thickness, rotation), true);
}

void addRectangle (juce::Path& path, float x, float y, float w, float h)
{
    addPolygon (path, { { x, y }, { x + w, y }, { x + w, y + h }, { x, y + h } });
}

/** A line of the given thickness through the points, with square ends. */
void addThickLine (juce::Path& path, const Points& line, float thickness)
{
    if (line.size() < 2)
        return;

    const auto half = 0.5f * thickness;
    Points left, right;

    for (size_t i = 0; i < line.size(); ++i)
    {
        const auto& before = line[i == 0 ? 0 : i - 1];
        const auto& after = line[i + 1 < line.size() ? i + 1 : i];
        auto direction = after - before;
        const auto length = direction.getDistanceFromOrigin();

        if (length <= 0.0f)
            continue;

        direction /= length;
        const juce::Point<float> normal (-direction.y * half, direction.x * half);
        left.push_back (line[i] + normal);
        right.push_back (line[i] - normal);
    }

    Points outline (left.begin(), left.end());
    outline.insert (outline.end(), right.rbegin(), right.rend());
    addPolygon (path, outline);
}

Points arcPoints (float cx, float cy, float rx, float ry, float fromAngle, float toAngle, int steps = 24)
{
    Points points;

    for (int i = 0; i <= steps; ++i)
    {
        const auto a = fromAngle + (toAngle - fromAngle) * (float) i / (float) steps;
        points.push_back ({ cx + rx * std::sin (a), cy - ry * std::cos (a) });
    }

    return points;
}

/** A rounded bar (a stadium) as a ring: the outline filled, its inside open. */
void addChainLink (juce::Path& path, float x, float y, float w, float h, float thickness)
{
    const auto stadium = [] (float left, float top, float width, float height)
    {
        Points points;
        const auto r = 0.5f * height;
        const auto cy = top + r;

        for (int i = 0; i <= 16; ++i)
        {
            const auto a = pi * (float) i / 16.0f;
            points.push_back ({ left + width - r + r * std::sin (a), cy - r * std::cos (a) });
        }

        for (int i = 0; i <= 16; ++i)
        {
            const auto a = pi + pi * (float) i / 16.0f;
            points.push_back ({ left + r + r * std::sin (a), cy - r * std::cos (a) });
        }

        return points;
    };

    addPolygon (path, stadium (x, y, w, h));
    addPolygon (path, stadium (x + thickness, y + thickness, w - 2.0f * thickness, h - 2.0f * thickness), true);
}

/** A small "3" (two bowls), its top-left corner at (x, y), about 5 wide and 7 high. */
void addThree (juce::Path& path, float x, float y)
{
    addThickLine (path, arcPoints (x + 2.3f, y + 1.8f, 2.3f, 1.8f, -1.6f, pi, 12), 0.9f);
    addThickLine (path, arcPoints (x + 2.3f, y + 5.1f, 2.6f, 1.9f, 0.0f, pi + 1.6f, 12), 0.9f);
}

/** The note of one length: 0 = 1/16, 1 = 1/8, 2 = 1/4, 3 = 1/2, 4 = 1/1, 5 = 2/1. */
void addNote (juce::Path& path, int length)
{
    constexpr float headX = 6.0f, headY = 30.0f;

    if (length >= 4)
    {
        // Whole notes and breves: a wide open head, no stem.
        addRing (path, headX, headY, 6.5f, 4.3f, 1.9f, -0.35f);

        if (length == 5)
            for (auto x : { -2.6f, -1.0f, 13.0f, 14.6f })
                addRectangle (path, x, headY - 6.0f, 0.9f, 12.0f);

        return;
    }

    const auto rotation = -0.38f;

    if (length == 3)
        addRing (path, headX, headY, 5.6f, 3.8f, 1.5f, rotation);
    else
        addEllipse (path, headX, headY, 5.6f, 3.8f, rotation);

    // The stem rises from the right of the head.
    constexpr float stemX = headX + 4.3f;
    addRectangle (path, stemX, 2.0f, 1.5f, headY - 2.0f - 1.0f);

    // One flag for an eighth, two for a sixteenth.
    const auto flags = length == 1 ? 1 : length == 0 ? 2
                                                     : 0;

    for (int i = 0; i < flags; ++i)
    {
        const auto top = 2.6f + 5.5f * (float) i;
        addThickLine (path,
                      { { stemX + 0.9f, top }, { stemX + 3.2f, top + 2.8f }, { stemX + 6.0f, top + 5.8f }, { stemX + 6.6f, top + 9.0f }, { stemX + 5.4f, top + 12.0f } },
                      1.6f);
    }
}
} // namespace

//==============================================================================
juce::Path CorvaleIcons::createPhaseIcon()
{
    juce::Path path;
    addRing (path, 10.0f, 10.0f, 7.0f, 7.0f, 1.8f);
    addThickLine (path, { { 2.0f, 18.0f }, { 18.0f, 2.0f } }, 1.8f);
    return path;
}

juce::Path CorvaleIcons::createLinkIcon()
{
    juce::Path path;
    addChainLink (path, 0.0f, 0.0f, 24.0f, 12.0f, 2.6f);
    addChainLink (path, 15.0f, 0.0f, 24.0f, 12.0f, 2.6f);
    return path;
}

juce::Path CorvaleIcons::createFilterOnOffIcon()
{
    juce::Path path;
    addThickLine (path, arcPoints (10.0f, 11.0f, 8.0f, 8.0f, 0.65f, 2.0f * pi - 0.65f, 40), 2.2f);
    addRectangle (path, 8.9f, 0.0f, 2.2f, 10.0f);
    return path;
}

juce::Path CorvaleIcons::createDuckingIcon()
{
    juce::Path path;

    // The level: high, pushed down by the input, then back.
    addThickLine (path,
                  { { 0.0f, 4.0f }, { 7.0f, 4.0f }, { 9.0f, 15.0f }, { 12.0f, 14.5f }, { 16.0f, 10.0f }, { 20.0f, 5.5f }, { 24.0f, 4.0f }, { 28.0f, 4.0f } },
                  2.0f);

    // The arrow that pushes it down.
    addRectangle (path, 7.4f, -6.0f, 1.6f, 4.0f);
    addPolygon (path, { { 5.2f, -2.4f }, { 11.2f, -2.4f }, { 8.2f, 1.4f } });
    return path;
}

juce::Path CorvaleIcons::createFilterOutsideLoopIcon()
{
    juce::Path path;

    // The signal runs left to right; the feedback loop returns over the delay on the left,
    // the filter sits after it, on the way out.
    addRectangle (path, 0.0f, 11.0f, 30.0f, 1.6f);
    addThickLine (path, { { 3.0f, 11.8f }, { 3.0f, 3.0f }, { 15.0f, 3.0f }, { 15.0f, 11.8f } }, 1.6f);
    addRectangle (path, 18.0f, 7.5f, 8.0f, 8.6f);
    return path;
}

juce::Path CorvaleIcons::createFilterInsideLoopIcon()
{
    juce::Path path;

    // The same loop, with the filter on its way back.
    addRectangle (path, 0.0f, 11.0f, 30.0f, 1.6f);
    addThickLine (path, { { 5.0f, 11.8f }, { 5.0f, 3.0f }, { 25.0f, 3.0f }, { 25.0f, 11.8f } }, 1.6f);
    addRectangle (path, 11.0f, -1.3f, 8.0f, 8.6f);
    return path;
}

juce::Path CorvaleIcons::createNoteIcon (int divisionIndex)
{
    juce::Path path;

    if (divisionIndex < 0 || divisionIndex >= numNoteIcons)
        return path;

    // Division order: 1/16, 1/8, 1/4, 1/2, 1/1 and 2/1, each as triplet, plain, dotted.
    const auto length = divisionIndex / 3;
    const auto kind = divisionIndex % 3;

    addNote (path, length);

    if (kind == 0)
        addThree (path, length >= 4 ? 3.5f : 1.5f, length >= 4 ? 16.0f : 15.5f);
    else if (kind == 2)
        addEllipse (path, length == 5 ? 18.5f : 16.0f, 31.0f, 1.6f, 1.6f);

    return path;
}

juce::Path CorvaleIcons::fitIntoSmallBox (juce::Path path)
{
    const auto bounds = path.getBounds();

    if (bounds.getWidth() <= 0.0f || bounds.getHeight() <= 0.0f)
        return path;

    const auto scale = bounds.getHeight() / bounds.getWidth() <= 10.0f / 20.0f ? 20.0f / bounds.getWidth()
                                                                               : 10.0f / bounds.getHeight();

    path.applyTransform (juce::AffineTransform::translation (-bounds.getCentreX(), -bounds.getCentreY())
                             .scaled (scale)
                             .translated (10.0f, 5.0f));
    return path;
}
