/*
 * Compares what setThemeColours() writes into a look-and-feel with a hand-worked table that has a
 * dark and a light column. Further tests check that any non-zero flag means light, that a repeated
 * call changes nothing, and that ids outside the table and other look-and-feel objects are left
 * alone. One id, the label's background while editing, is written by the light theme but not by
 * the dark one. Its colour in the dark theme therefore depends on what the object held before,
 * which two of the tests follow through.
 */
#include <gtest/gtest.h>

#include "framework/gui/BrevinFlatLookAndFeel.h"
#include "framework/gui/NumberSliderLookAndFeel.h"
#include "plugin/editor/ArrowTextButtonLookAndFeel.h"
#include "plugin/editor/CorvaleLookAndFeel.h"
#include "plugin/editor/CorvaleThemeColours.h"

#include <set>

namespace
{
// Colours are compared as text so that a failure prints readable ARGB. The padding restores
// leading zeros that toHexString() drops: a fully transparent black reads "00000000", not "0".
std::string hex (juce::Colour c)
{
    return juce::String::toHexString ((int) c.getARGB()).paddedLeft ('0', 8).toStdString();
}

// Marks a table entry that its theme leaves unwritten; the dark column has it for 0x01000283, the
// label's editing background. It must differ from all real theme colours, since the tests take it
// to mean "no write".
constexpr juce::uint32 notWritten = 0x12345678;

struct ThemeRow
{
    int id;
    juce::uint32 dark, light;
};

// The two themes' colours as the editor's designers gave them (rules worked out by hand:
// lightgrey 211 darker 0.2 = 211 / 1.2 = 175.8 -> 0xaf; darker 0.35 then brighter 0.15 =
// 156 -> 255 - 99 / 1.15 = 168.9 -> 0xa8; 0xff191919 at brightness 0.1 = 25.5 -> 0x1a, at 0.15 =
// 38.25 -> 0x26; darker 0.3 = 162.3 -> 0xa2; darker 0.1 = 191.8 -> 0xbf; black brighter 0.4 =
// 255 - 255 / 1.4 = 72.9 -> 0x48; darker 0.2 twice = 175 / 1.2 = 145.8 -> 0x91; darker 0.25 =
// 168.8 -> 0xa8; black brighter 0.08 = 18.9 -> 0x12; grey brighter 0.4 = 255 - 127 / 1.4 = 164.3
// -> 0xa4; darkgrey brighter 0.1 = 255 - 170 / 1.1 = 100.5 -> 0x64; grey darker 0.3 = 98.5 -> 0x62).
const ThemeRow themeTable[] = {
    { 0x01000100, 0x00000000, 0x00000000 },
    { 0x01000101, 0x00000000, 0x00000000 },
    { 0x01000102, 0xffafafaf, 0xff222222 },
    { 0x01000103, 0xffa56b2a, 0xffb07200 },
    { 0x01000280, 0x00000000, 0x00000000 },
    { 0x01000281, 0xffa8a8a8, 0xff222222 },
    { 0x01000283, notWritten, 0xff808080 },
    { 0x01000600, 0xffaeaeae, 0xffaeaeae },
    { 0x01000601, 0xff1a1a1a, 0xff262626 },
    { 0x01000700, 0xff1a1a1a, 0xffa2a2a2 },
    { 0x01000800, 0xffa56b2a, 0xffb07200 },
    { 0x01000900, 0xff1a1a1a, 0xff262626 },
    { 0x01000af0, 0xff191919, 0xffbfbfbf },
    { 0x01000af1, 0xff808080, 0xff484848 },
    { 0x01001300, 0xff141414, 0xff353535 },
    { 0x01001311, 0xffa56b2a, 0xffb07200 },
    { 0x01001400, 0xffafafaf, 0xff222222 },
    { 0x01001600, 0xffa56b2a, 0xffb07200 },
    { 0x01001b00, 0xff555555, 0xffbfbfbf },
    { 0x01001c00, 0xffd3d3d3, 0xff000000 },
    { 0x01001c10, 0xff808080, 0xff484848 },
    { 0x01320100, 0x00000000, 0x00000000 },
    { 0x01320101, 0x00000000, 0x00000000 },
    { 0x01320102, 0x00000000, 0x00000000 },
    { 0x01320103, 0xffa56b2a, 0xffb07200 },
    { 0x01320104, 0xffafafaf, 0xff222222 },
    { 0x01320105, 0xffd3d3d3, 0xff555555 },
    { 0x0ae02310, 0x00000000, 0x00000000 },
    { 0x0ae0a910, 0xffafafaf, 0xff222222 },
    { 0x0c098126, 0xff919191, 0xffa8a8a8 },
    { 0x0c09aaa0, 0xff121212, 0xffa4a4a4 },
    { 0x0c25fe87, 0xff303030, 0xff909090 },
    { 0x0c2673e7, 0xff999999, 0xff333333 },
    { 0x0c3298da, 0xff161616, 0xffa2a2a2 },
    { 0x0c6b0101, 0xffa56b2a, 0xffb07200 },
    { 0x0cd19812, 0xffa56b2a, 0xffb07200 },
    { 0x0cdaa107, 0xff222222, 0xff393939 },
    { 0x0cdaa110, 0xffd3d3d3, 0xffd3d3d3 },
    { 0x0cdaa207, 0xff202020, 0xffaaaaaa },
    { 0x0cdaa208, 0xff282828, 0xff444444 },
    { 0x0cdaa561, 0xff8a8a8a, 0xff4a4a4a },
    { 0x0cdaa567, 0xff202020, 0xff404040 },
    { 0x0cdaafff, 0xff646464, 0xff626262 },
    { 0x0ce42eb0, 0xffd3d3d3, 0xff4169dd },
    { 0x0cdaa211, 0xff337cae, 0xff337cae },
};

/** Every id a table may hold here: the framework's, the flat style's and the themes'. */
std::set<int> allIds()
{
    // A set, because the three sources may share ids and each needs checking just once.
    std::set<int> ids;

    for (const auto& [id, argb] : brevin::BrevinLookAndFeel::getDefaultColourTable())
        ids.insert (id);

    for (const auto& [id, argb] : brevin::BrevinFlatLookAndFeel::getFlatColourSettings())
        ids.insert (id);

    for (const auto& row : themeTable)
        ids.insert (row.id);

    return ids;
}

// Both checks are needed: JUCE's findColour() answers black for an id it does not hold, so a
// missing id and one set to black would otherwise look alike.
void expectSameTables (const juce::LookAndFeel& a, const juce::LookAndFeel& b)
{
    for (const auto id : allIds())
    {
        EXPECT_EQ (a.isColourSpecified (id), b.isColourSpecified (id)) << std::hex << id;
        EXPECT_EQ (hex (a.findColour (id)), hex (b.findColour (id))) << std::hex << id;
    }
}

/** A bare table: only the ids that were written are specified. */
struct BareLookAndFeel : juce::LookAndFeel_V2
{
};

TEST (CorvaleThemeColours, EachThemeWritesItsColumn)
{
    for (const auto flag : { 0, 1 })
    {
        SCOPED_TRACE (flag);
        brevin::BrevinLookAndFeel lookAndFeel;
        // Plants the marker before the theme is applied. After dark it must still be there, as the
        // row expects; after light it must have become 0xff808080. One comparison thus serves
        // written and unwritten entries.
        lookAndFeel.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colour (notWritten));

        setThemeColours (lookAndFeel, flag);

        for (const auto& row : themeTable)
            EXPECT_EQ (hex (lookAndFeel.findColour (row.id)), hex (juce::Colour (flag == 0 ? row.dark : row.light)))
                << std::hex << row.id;

        EXPECT_EQ (isDarkTheme (lookAndFeel), flag == 0);
    }
}

TEST (CorvaleThemeColours, AnyNonZeroFlagIsTheLightTheme)
{
    // A negative, a small and a large value rule out a test for exactly 1 or for greater than 0.
    for (const auto flag : { 2, -1, 100 })
    {
        SCOPED_TRACE (flag);
        brevin::BrevinLookAndFeel light, other;
        setThemeColours (light, 1);
        setThemeColours (other, flag);
        expectSameTables (light, other);
    }
}

// A theme must set colours from fixed starting values, not from what the table already holds.
// Otherwise a second call would drift: 211 darkened by 0.2 is 175, and darkened again 145.
TEST (CorvaleThemeColours, ApplyingTwiceIsApplyingOnce)
{
    for (const auto flag : { 0, 1 })
    {
        SCOPED_TRACE (flag);
        brevin::BrevinLookAndFeel once, twice;
        setThemeColours (once, flag);
        setThemeColours (twice, flag);
        setThemeColours (twice, flag);
        expectSameTables (once, twice);
    }
}

TEST (CorvaleThemeColours, WritesOnlyTheThemesIdsAndAddsMissingOnes)
{
    std::set<int> themeIds;

    for (const auto& row : themeTable)
        themeIds.insert (row.id);

    for (const auto flag : { 0, 1 })
    {
        SCOPED_TRACE (flag);
        // The reference for ids outside the themes: it is built the same way as the themed one but
        // never gets a theme.
        const BareLookAndFeel untouched;
        BareLookAndFeel themed;
        setThemeColours (themed, flag);

        // The product's own ids are not in JUCE's table: the theme adds them.
        for (const auto& row : themeTable)
        {
            // The dark theme's unwritten row is skipped, since nothing requires that theme to add
            // the id.
            if ((flag == 0 ? row.dark : row.light) != notWritten)
            {
                EXPECT_TRUE (themed.isColourSpecified (row.id)) << std::hex << row.id;
            }
        }

        for (const auto id : allIds())
        {
            // Ids from the framework's and the flat style's tables that no theme row names must
            // read the same as in the untouched object.
            if (themeIds.count (id) == 0)
            {
                EXPECT_EQ (hex (themed.findColour (id)), hex (untouched.findColour (id))) << std::hex << id;
            }
        }
    }
}

TEST (CorvaleThemeColours, DarkAfterLightKeepsTheLabelEditingBackground)
{
    // Construction has already written the light column, so the editing background is 0xff808080
    // before any call here.
    CorvaleLookAndFeel lookAndFeel; // light from construction on
    EXPECT_EQ (hex (lookAndFeel.findColour (juce::Label::backgroundWhenEditingColourId)), "ff808080");

    // Dark writes its own column over the light one but has no entry for this id, so the light
    // grey value stays even though the theme now reports dark.
    setThemeColours (lookAndFeel, 0);
    EXPECT_EQ (hex (lookAndFeel.findColour (juce::Label::backgroundWhenEditingColourId)), "ff808080");
    EXPECT_TRUE (isDarkTheme (lookAndFeel));

    // Dark after light is light's table with the dark column over it.
    CorvaleLookAndFeel fresh;
    setThemeColours (fresh, 0);
    expectSameTables (lookAndFeel, fresh);
}

// The counterpart of the test above: these three look-and-feels go to dark without having been
// light, so the editing background keeps the value each had from construction.
TEST (CorvaleThemeColours, DarkFirstKeepsTheFrameworksLabelEditingBackground)
{
    const brevin::BrevinLookAndFeel framework;
    const auto frameworkValue = framework.findColour (juce::Label::backgroundWhenEditingColourId);

    ArrowTextButtonLookAndFeel arrow;
    brevin::NumberSliderLookAndFeel numberSliders;
    brevin::BrevinFlatLookAndFeel flat;
    // The number sliders are measured against a new instance of their own class, not against the
    // framework's base value as the other two are.
    const brevin::NumberSliderLookAndFeel freshNumberSliders;

    setThemeColours (arrow, 0);
    setThemeColours (numberSliders, 0);
    setThemeColours (flat, 0);

    EXPECT_EQ (hex (arrow.findColour (juce::Label::backgroundWhenEditingColourId)), hex (frameworkValue));
    EXPECT_EQ (hex (numberSliders.findColour (juce::Label::backgroundWhenEditingColourId)),
               hex (freshNumberSliders.findColour (juce::Label::backgroundWhenEditingColourId)));
    EXPECT_EQ (hex (flat.findColour (juce::Label::backgroundWhenEditingColourId)), hex (frameworkValue));

    // Once light is applied, the grey is written here too, and from then on a switch to dark would
    // leave it in place.
    setThemeColours (arrow, 1);
    setThemeColours (numberSliders, 1);
    EXPECT_EQ (hex (arrow.findColour (juce::Label::backgroundWhenEditingColourId)), "ff808080");
    EXPECT_EQ (hex (numberSliders.findColour (juce::Label::backgroundWhenEditingColourId)), "ff808080");
}

// The theme is state of the single object: b keeps the light colours of its construction after a
// turns dark. Colours or a flag shared between instances would break this.
TEST (CorvaleThemeColours, AThemeLeavesTheOtherLookAndFeelsAlone)
{
    CorvaleLookAndFeel a, b;
    setThemeColours (a, 0);
    EXPECT_TRUE (isDarkTheme (a));
    EXPECT_FALSE (isDarkTheme (b));
}
} // namespace
