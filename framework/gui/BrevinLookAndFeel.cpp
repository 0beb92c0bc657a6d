/*
 * Gives JUCE widgets and the framework's own components their colours, fonts, drawing and child
 * layout. Construction copies the default colour table into this object, takes the shared fonts
 * and loads the folder images; the hooks then read that state, along with the reference height and
 * the high-resolution flag. Drawing hooks take colours either from the component they are handed
 * or from this object through getOwnColour. Layout hooks turn a component's current size into
 * whole-pixel rectangles, so they have to run again after a resize. Destruction drops the font
 * copies before it releases the shared set, and that order must stay.
 */
#include "framework/gui/BrevinLookAndFeel.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel_DocumentWindowButton.h"
#include "framework/gui/ButtonsListBox.h"
#include "framework/gui/ConfirmDialogComponent.h"
#include "framework/gui/DraggableComponentsSlot.h"
#include "framework/gui/EditorServices.h"
#include "framework/gui/FilledPathButton.h"
#include "framework/gui/FunctionComponent.h"
#include "framework/gui/GenericComponentAnimator.h"
#include "framework/gui/PresetsBrowserPage.h"

#include "BrevinGuiResources.h"

#include <cmath>
#include <optional>
#include <utility>

namespace brevin
{

namespace
{
using juce::Colour;
namespace Colours = juce::Colours;

// Fixed colours of this look-and-feel's drawings (the themeable ones are colour ids).
const Colour menuSeparatorColour { 0x66999999 };
const Colour tableHeaderBackground { 0xffbfbfbf }; // light grey, darker by 0.1
const Colour tableHeaderTextColour { 0xff353535 }; // dark grey, darker by 0.6
// Alpha 0x99 is 153 of 255, so the arrow is 60 % black and lets the header's grey show through.
const Colour tableSortArrowColour { 0x99000000 };
// Alpha 0xfc is 252 of 255, so the shadow image drawn beneath the box barely shows through the
// fill.
const Colour callOutFillColour { 0xfc242424 };

// Replaces the colour's alpha and does not multiply it, so a translucent input loses its old
// alpha. The clamp runs before the cast: 300 becomes 255, where a bare cast to a byte would wrap
// it to 44.
Colour withAlphaByte (Colour c, int alpha)
{
    return c.withAlpha ((juce::uint8) juce::jlimit (0, 255, alpha));
}

// Turns a folder style into an index of folderImages. Style 1 gives 3, and a style with no case of
// its own falls back to index 0, so the result lies between 0 and 3 for whatever integer comes in.
// The constructor has to load the images in this same order.
int folderImageIndex (int iconFolderStyle)
{
    // The images are kept in the order of styles 0, 2, 3, 1.
    switch (iconFolderStyle)
    {
        case 2:
            return 1;
        case 3:
            return 2;
        case 1:
            return 3;
        default:
            return 0;
    }
}
} // namespace

//==============================================================================
const std::vector<std::pair<int, juce::uint32>>& BrevinLookAndFeel::getDefaultColourTable()
{
    // Built once, on the first call, and shared by later look-and-feels; the returned reference
    // stays valid for the rest of the program.
    static const std::vector<std::pair<int, juce::uint32>> table = []
    {
        // Derived colours are stored as packed ARGB numbers like the literal ones, so that the
        // constructor can treat the whole table alike.
        const auto argb = [] (Colour c)
        { return c.getARGB(); };
        // Light grey has channels of 211. Darkening by 0.65 divides them by 1.65, to about 128,
        // and brightening by 0.3 then divides the distance to 255 by 1.3, which gives about 156.
        const auto greyText = argb (Colours::lightgrey.darker (0.65f).brighter (0.3f));
        const auto slotBackground = Colour (0xff111111);

        // The order of the entries matters. Some ids occur twice and the constructor applies the
        // list from top to bottom, so the later entry wins: the slider's text box highlight is
        // first 0xff808080 and ends as 0xff9babda. Sorting the list or moving entries can
        // therefore change colours.
        return std::vector<std::pair<int, juce::uint32>> {
            { textButtonTextOverColourId, 0xffd3d3d3 },
            { popupMenuSectionHeaderBackgroundColourId, 0xff555555 },
            { widgetValueColourId, 0xffffffff },
            { juce::TextButton::buttonColourId, 0xff808080 },
            { juce::TextButton::buttonOnColourId, 0xff808080 },
            { juce::TextButton::textColourOffId, greyText },
            { juce::TextButton::textColourOnId, 0xffa56b2a },
            { juce::DrawableButton::backgroundColourId, 0x00000000 },
            { juce::DrawableButton::backgroundOnColourId, 0x00000000 },
            { juce::TooltipWindow::textColourId, 0xffd3d3d3 },
            { juce::TooltipWindow::outlineColourId, 0xff808080 },
            { juce::TooltipWindow::backgroundColourId, 0xff000000 },
            { juce::BubbleComponent::backgroundColourId, 0xff000000 },
            { juce::BubbleComponent::outlineColourId, 0xff808080 },
            { juce::Slider::textBoxTextColourId, 0xff808080 },
            { juce::Slider::textBoxBackgroundColourId, 0x00000000 },
            { juce::Slider::textBoxHighlightColourId, 0xff808080 },
            { juce::Slider::textBoxOutlineColourId, 0x00000000 },
            { juce::Slider::rotarySliderFillColourId, 0xffa56b2a },
            { juce::Slider::textBoxTextColourId, argb (Colours::lightgrey.darker (0.65f).brighter (0.2f)) },
            { juce::Slider::textBoxHighlightColourId, 0xff9babda },
            { juce::Label::backgroundWhenEditingColourId, 0x00000000 },
            { juce::TextEditor::focusedOutlineColourId, 0xff9babda },
            { juce::TabbedComponent::backgroundColourId, 0x00000000 },
            { juce::TabbedButtonBar::tabTextColourId, 0xff000000 },
            { juce::TabbedButtonBar::frontTextColourId, 0xff000000 },
            { juce::TabbedButtonBar::tabOutlineColourId, 0xff555555 },
            { juce::DirectoryContentsDisplayComponent::highlightColourId, 0xff9babda },
            { 0x0CDBD8D3, 0xff555555 },
            { 0x0C4B7E90, 0x00000000 },
            { 0x0C9127E0, 0x00000000 },
            { presetsBrowserFactoryTabColourId, 0xffd3d3d3 },
            { presetsBrowserUserTabColourId, 0xffd3d3d3 },
            { presetsBrowserRecentTabColourId, 0xffd3d3d3 },
            { confirmDialogBackgroundColourId, 0xffd3d3d3 },
            { confirmDialogTextColourId, 0xff000000 },
            { presetsTableBackgroundColourId, 0xffd3d3d3 },
            { 0x0C2296FE, 0xff555555 },
            { presetsTableSelectedRowColourId, 0xff9babda },
            { presetsTableEvenRowColourId, argb (Colours::whitesmoke.darker (0.1f)) },
            { presetsTableOddRowColourId, argb (Colours::whitesmoke.darker (0.15f)) },
            { presetsTableSelectedCellColourId, 0xffb7c3e4 },
            { presetsTableOddRowTextColourId, 0xff000000 },
            { presetsTableEvenRowTextColourId, 0xff000000 },
            { presetsTableOddRowSelectedTextColourId, 0xff000000 },
            { presetsTableEvenRowSelectedTextColourId, 0xff000000 },
            { juce::DirectoryContentsDisplayComponent::highlightColourId, 0xff9babda },
            { juce::DirectoryContentsDisplayComponent::textColourId, 0xff000000 },
            { presetInfoBackgroundColourId, 0xffd3d3d3 },
            { presetInfoLabelColourId, 0xff555555 },
            { presetInfoTextColourId, 0xff000000 },
            { juce::ResizableWindow::backgroundColourId, 0xffd3d3d3 },
            { 0x0CEF08C0, 0xffd3d3d3 },
            { updateChangeLogBackgroundColourId, 0xffd3d3d3 },
            { 0x00C80060, 0xff000000 },
            { midiCCLearnTextColourId, 0xffd3d3d3 },
            { midiCCLearnClearButtonColourId, 0xff808080 },
            { midiCCLearnClearButtonOverColourId, 0xffd3d3d3 },
            { midiCCLearnClearButtonDownColourId, 0xff555555 },
            { barBackgroundColourId, 0xff000000 },
            { barSeparatorColourId, argb (Colours::black.contrasting (0.2f)) },
            { headerLogoColourId, argb (Colours::grey.brighter (0.1f)) },
            { barIconOverColourId, argb (Colours::grey.brighter (0.4f)) },
            { barAccentColourId, 0xffa56b2a },
            { presetArrowColourId, 0xff808080 },
            { barTextColourId, argb (Colours::lightgrey.darker (0.4f)) },
            { barIconColourId, 0xff808080 },
            { midiLearnIndicatorOnColourId, 0xffa56b2a },
            { pluginWindowBackgroundColourId, 0xffd3d3d3 },
            { juce::ResizableWindow::backgroundColourId, 0xffd3d3d3 },
            { tooltipDisplayBackgroundColourId, 0x00000000 },
            { tooltipDisplayTextColourId, 0xffd3d3d3 },
            { tooltipDisplayEmptyTextColourId, 0xffd3d3d3 },
            { tooltipDisplayBoldTextColourId, 0xffd3d3d3 },
            { buttonsListBoxBackgroundColourId, 0x00000000 },
            { 0x0CEF67E0, 0xff000000 },
            { 0x0CE961C0, 0xff555555 },
            { juce::PopupMenu::highlightedTextColourId, 0xffa56b2a },
            { midiLearnOverlayActiveColourId, 0xffcd853f },
            { midiLearnOverlayColourId, 0xff9babda },
            { savePresetBackgroundColourId, 0x00ffffff },
            { savePresetTextColourId, 0xff000000 },
            { 0x0CEF68C0, 0xff808080 },
            { 0x0CEF67F0, 0xffd3d3d3 },
            { functionBackgroundColourId, 0xff000000 },
            { functionPointColourId, 0xffa56b2a },
            { functionSelectedPointColourId, 0xff9babda },
            { 0x0C9821F0, 0xff9babda },
            { functionCurveColourId, 0xffa56b2a },
            { 0x0C098AAB, 0x00000000 },
            { 0x0C01CEAB, 0x00000000 },
            { 0x0CCEFEA2, 0xffd3d3d3 },
            { multiSliderBackgroundColourId, 0xff000000 },
            { 0x0C2341F0, 0xb29babda },
            { multiSliderOutlineColourId, 0xff555555 },
            { 0x0C2391F0, 0xb2a56b2a },
            { 0x0C099FAB, 0x00000000 },
            { 0x0C086FAB, 0x00000000 },
            { 0x0CC2CDA2, 0xffd3d3d3 },
            { displayTextBackgroundColourId, argb (Colours::lightgrey.darker (0.04f)) },
            { displayTextColourId, 0xff000000 },
            { filledPathButtonBackgroundDownColourId, 0xff555555 },
            { filledPathButtonBackgroundColourId, 0xff555555 },
            { filledPathButtonBackgroundOverColourId, 0xff555555 },
            { filledPathButtonPathDownColourId, 0xffffa500 },
            { filledPathButtonPathColourId, 0xffd3d3d3 },
            { filledPathButtonPathOverColourId, 0xffadd8e6 },
            { buttonsDropDownListButtonColourId, 0xff808080 },
            { buttonsDropDownListTextColourId, greyText },
            { draggableComponentsSlotBackgroundColourId, slotBackground.getARGB() },
            { draggableComponentsSlotOutlineColourId, argb (slotBackground.contrasting (0.2f)) },
            { draggableComponentsSlotCellColourId, argb (slotBackground.contrasting (0.4f)) },
            { draggableComponentBackgroundColourId, 0xff111111 },
            { draggableComponentOutlineColourId, 0xff111111 },
            { draggableComponentOutlineOverColourId, argb (slotBackground.contrasting (0.25f)) },
            { draggableComponentIconColourId, 0xff111111 },
            { draggableComponentIconOverColourId, argb (slotBackground.contrasting (0.25f)) },
            { juce::AlertWindow::backgroundColourId, 0xffd3d3d3 },
            { juce::AlertWindow::textColourId, 0xff000000 },
            { juce::ProgressBar::backgroundColourId, argb (Colours::lightgrey.brighter (0.4f)) },
            { juce::ProgressBar::foregroundColourId, 0xff555555 },
        };
    }();

    return table;
}

//==============================================================================
BrevinLookAndFeel::BrevinLookAndFeel()
{
    // Must come before the font copies below, which read from it. The release() call in the
    // destructor is the counterpart of this acquire(), one for each look-and-feel.
    sharedFonts = SharedFonts::acquire();

    sharedRegular = sharedFonts->regular;
    sharedBold = sharedFonts->bold;
    sharedMonospaced = sharedFonts->monospaced;

    // Applied in table order, so that a repeated id ends with its last value.
    for (const auto& [id, argb] : getDefaultColourTable())
        setColour (id, Colour (argb));

    // Slots follow folderImageIndex: styles 0, 2, 3, 1 go to slots 0, 1, 2, 3. Changing one side
    // alone would show the wrong folder for a style. The image cache lets several look-and-feels
    // share the decoded pixels.
    folderImages[0] = juce::ImageCache::getFromMemory (BrevinGuiResources::FolderStyle0_png, BrevinGuiResources::FolderStyle0_pngSize);
    folderImages[1] = juce::ImageCache::getFromMemory (BrevinGuiResources::FolderStyle2_png, BrevinGuiResources::FolderStyle2_pngSize);
    folderImages[2] = juce::ImageCache::getFromMemory (BrevinGuiResources::FolderStyle3_png, BrevinGuiResources::FolderStyle3_pngSize);
    folderImages[3] = juce::ImageCache::getFromMemory (BrevinGuiResources::FolderStyle1_png, BrevinGuiResources::FolderStyle1_pngSize);

    // The hooks read these three fonts and not the shared copies above, so a change of face for
    // the drawings belongs here.
    regularFont = sharedRegular;
    boldFont = sharedBold;
    monospacedFont = sharedMonospaced;
}

// Takes the constructor's steps back. Assigning a default Font makes each member let go of its
// shared typeface; then the pointer to the shared set is cleared, and release() comes last. With
// release() first, this object's fonts would still hold the typefaces while the set is being given
// up.
BrevinLookAndFeel::~BrevinLookAndFeel()
{
    // Our references go first, so that the last look-and-feel frees the typefaces themselves.
    regularFont = boldFont = monospacedFont = juce::Font();
    sharedRegular = sharedBold = sharedMonospaced = juce::Font();

    sharedFonts = nullptr;
    SharedFonts::release();

    // Images are reference-counted, so this gives up this object's hold on the pixels; other
    // holders keep theirs.
    for (auto& image : folderImages)
        image = juce::Image();
}

// The reference points into this object and must not outlive it. The image can be null when its
// data could not be decoded, which is why drawFileBrowserRow tests isValid() before it draws.
const juce::Image& BrevinLookAndFeel::getFolderImage (int iconFolderStyle) const noexcept
{
    return folderImages[(size_t) folderImageIndex (iconFolderStyle)];
}

// Looks in this look-and-feel alone, so a colour set on a single component has no effect on hooks
// that use it. The check comes first because JUCE's findColour asserts on an id that was never
// set; here such an id quietly gives black.
Colour BrevinLookAndFeel::getOwnColour (int colourId) const
{
    return isColourSpecified (colourId) ? findColour (colourId) : Colours::black;
}

// The bold face is a typeface of its own, so a font that matches regularFont in name and style is
// swapped for boldFont, carrying over its height and horizontal scale and nothing else. Other
// fonts, and those already bold, go through JUCE's boldened(), which asks for the bold style of
// their own family.
juce::Font BrevinLookAndFeel::withBoldStyle (const juce::Font& font) const
{
    if (! font.isBold() && font.getTypefaceName() == regularFont.getTypefaceName() && font.getTypefaceStyle() == regularFont.getTypefaceStyle())
        return boldFont.withHeight (font.getHeight()).withHorizontalScale (font.getHorizontalScale());

    return font.boldened();
}

//==============================================================================
juce::Typeface::Ptr BrevinLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    // The system's own sans-serif face, whatever default typeface a look-and-feel was given.
    // The placeholder name is resolved first: not every platform's typeface factory knows it.
    if (font.getTypefaceName() == juce::Font::getDefaultSansSerifFontName())
        return juce::Font::getDefaultTypefaceForFont (font);

    return juce::LookAndFeel_V3::getTypefaceForFont (font);
}

// The points are in an arbitrary grid and their scale does not matter, because the last step fits
// the outline to a box without keeping its proportions. For a height of 20 that box starts at (2,
// 3) and is 16 wide and 14 high. drawPopupMenuItem asks for a height of 1 and scales the result
// again.
juce::Path BrevinLookAndFeel::getTickShape (float height)
{
    juce::Path tick;
    tick.startNewSubPath (6.338f, 4.647f);
    tick.lineTo (7.749f, 3.942f);
    tick.lineTo (9.72f, 7.884f);
    tick.lineTo (8.309f, 7.884f);
    tick.lineTo (12.25f, 0.0f);
    tick.lineTo (13.66f, 0.7052f);
    tick.lineTo (9.014f, 10.0f);
    tick.closeSubPath();
    // The outline crosses itself near the foot of the tick and covers a small triangle twice.
    // Non-zero winding fills that triangle; the even-odd rule would leave a hole in it.
    tick.setUsingNonZeroWinding (true);

    tick.scaleToFit (0.1f * height, 0.15f * height, 0.8f * height, 0.7f * height, false);
    return tick;
}

//==============================================================================
void BrevinLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                              const Colour& backgroundColour, bool shouldDrawButtonAsHighlighted,
                                              bool shouldDrawButtonAsDown)
{
    const auto enabled = button.isEnabled();
    // The disabled state is tested first, so a disabled button keeps the thin 0.4 line even under
    // the mouse.
    const auto thickness = ! enabled ? 0.4f : (shouldDrawButtonAsHighlighted || shouldDrawButtonAsDown ? 1.2f : 0.7f);
    // A stroke is centred on its path, so a free side moves in by half the thickness to keep the
    // line inside the button: 1.2 gives 0.6. A side joined to a neighbour moves in by 0.1, which
    // brings the two buttons' edges together into what looks like one line.
    const auto inset = [thickness] (bool connected)
    { return connected ? 0.1f : thickness * 0.5f; };

    // Keyboard focus, on the button or a child of it, shows as stronger saturation. A grey
    // background has no saturation to multiply, so focus does not change it.
    auto base = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f);

    // Pressed is tested before highlighted, because a pressed button is normally under the mouse
    // as well. contrasting() moves towards black on a light colour and towards white on a dark
    // one, so the feedback shows on both.
    if (shouldDrawButtonAsDown)
        base = base.contrasting (0.2f);
    else if (shouldDrawButtonAsHighlighted)
        base = base.contrasting (0.1f);

    // A disabled button keeps its colour at half its alpha: 255 becomes 128.
    base = withAlphaByte (base, juce::roundToInt ((float) base.getAlpha() * (enabled ? 1.0f : 0.5f)));
    g.fillAll (base);

    const auto area = juce::Rectangle<float>::leftTopRightBottom (inset (button.isConnectedOnLeft()),
                                                                  inset (button.isConnectedOnTop()),
                                                                  (float) button.getWidth() - inset (button.isConnectedOnRight()),
                                                                  (float) button.getHeight() - inset (button.isConnectedOnBottom()));
    juce::Path outline;
    outline.addRectangle (area);

    // The outline is black whatever colour the caller left in the context.
    g.setColour (Colours::black);
    g.strokePath (outline, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered));
}

juce::Font BrevinLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // The font takes 60 % of the button's height and stops growing at 15, which is reached at a
    // height of 25.
    return regularFont.withHeight (juce::jmin (15.0f, 0.6f * (float) buttonHeight));
}

void BrevinLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto font = getTextButtonFont (button, button.getHeight());
    g.setFont (font);
    // The alpha is multiplied, so a translucent text colour keeps its share and is halved again
    // when the button is disabled.
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId)
                     .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    // Leaves 30 % of the height free above and below, at most 4 pixels: a button 10 high gets 3,
    // one 20 high gets 4.
    const auto yIndent = juce::jmin (4, juce::roundToInt (0.3f * (float) button.getHeight()));
    const auto cornerSize = juce::jmin (button.getWidth(), button.getHeight()) / 2;
    const auto fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
    // The side margins grow with the button's smaller side but stay within 60 % of the font
    // height. For 80 by 24 the font is 14.4 high, the limit is 9, and cornerSize is 12: a free
    // side gets 2 + 12 / 2 = 8 and a connected one 2 + 12 / 4 = 5. With both sides free the text
    // has 64 pixels.
    const auto leftIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const auto rightIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const auto textWidth = button.getWidth() - leftIndent - rightIndent;

    // On a very narrow button the margins can use up the whole width; the text is then left out.
    if (textWidth > 0)
        g.drawFittedText (button.getButtonText(), leftIndent, yIndent, textWidth, button.getHeight() - 2 * yIndent,
                          juce::Justification::centred, 2);
}

void BrevinLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                          bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // The hover amount comes from the animator and not straight from the flag, so the box can grow
    // gradually: it is drawn at 95 % of its size for an amount of 0 and at full size for 1.
    const auto hover = GenericComponentAnimator::getHoverAmount (button, shouldDrawButtonAsHighlighted);
    const auto scale = 0.95f + 0.05f * hover;
    const auto width = (float) button.getWidth();
    const auto height = (float) button.getHeight();

    // Without a caption the box is centred in the button and takes 85 % of the smaller side. In a
    // button of 40 by 20 that is 17 pixels under the mouse and 16.15 at rest.
    if (button.getButtonText().isEmpty())
    {
        const auto size = scale * 0.85f * juce::jmin (width, height);
        drawTickBox (g, button, (width - size) * 0.5f, (height - size) * 0.5f, size, size, button.getToggleState(),
                     button.isEnabled(), shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
        return;
    }

    // With a caption, both the text and the box follow the height: 24 gives a font of 12 and a box
    // area 13.2 wide at full size.
    const auto fontSize = juce::roundToInt (0.5f * height);
    const auto tickWidth = 1.1f * (float) fontSize;
    const auto size = scale * tickWidth;
    drawTickBox (g, button, 4.0f, (height - size) * 0.5f, size, size, button.getToggleState(), button.isEnabled(),
                 shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));

    // Must follow setColour, which would reset the opacity. It replaces the colour's alpha and
    // does not multiply it.
    if (! button.isEnabled())
        g.setOpacity (0.5f);

    g.setFont (regularFont.withHeight ((float) fontSize));

    // Uses the unscaled tickWidth, so the caption stays where it is while the box grows under the
    // mouse. For a height of 24 the text starts at 22; in a very narrow button it starts two
    // pixels before the right edge at the latest.
    const auto textX = (int) juce::jmin (tickWidth + 9.0f, width - 2.0f);
    g.drawFittedText (button.getButtonText(), textX, 0, button.getWidth() - textX - 2, button.getHeight(),
                      juce::Justification::centredLeft, 10);
}

void BrevinLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component&, float x, float y, float w, float h,
                                     bool ticked, bool isEnabled, bool, bool shouldDrawButtonAsDown)
{
    // The drawing is made on a grid of 9 by 9 units and mapped onto the given area. The box covers
    // units 0 to 6 across and 1.5 to 7.5 down, so it sits at the left and is centred vertically:
    // an area of 18 by 18 gives a box of 12 by 12, three pixels below the top.
    const auto toBox = juce::AffineTransform::scale (w / 9.0f, h / 9.0f).translated (x, y);

    juce::Path box;
    box.addRoundedRectangle (0.0f, 1.5f, 6.0f, 6.0f, 1.0f);

    // The fill is a faint tint: 0x1a is about a tenth of full alpha and 0x4c, for a pressed box,
    // about three tenths.
    g.setColour (isEnabled ? withAlphaByte (Colours::blue, shouldDrawButtonAsDown ? 0x4c : 0x1a)
                           : withAlphaByte (Colours::lightgrey, 0x1a));
    g.fillPath (box, toBox);

    g.setColour (withAlphaByte (Colours::black, 0x99));
    // The transform moves the points before the stroke is made, so 0.9 is the line's real width
    // and does not grow with the box. The cross below keeps its 2.5 in the same way.
    g.strokePath (box, juce::PathStrokeType (0.9f), toBox);

    if (ticked)
    {
        // Two open lines from corner to corner of the box above; if the box changes, these
        // coordinates have to follow.
        juce::Path cross;
        cross.startNewSubPath (0.0f, 1.5f);
        cross.lineTo (6.0f, 7.5f);
        cross.startNewSubPath (0.0f, 7.5f);
        cross.lineTo (6.0f, 1.5f);

        g.setColour (isEnabled ? Colours::black : Colours::grey);
        g.strokePath (cross, juce::PathStrokeType (2.5f), toBox);
    }
}

//==============================================================================
void BrevinLookAndFeel::drawProgressBar (juce::Graphics& g, juce::ProgressBar& bar, int width, int height,
                                         double progress, const juce::String& textToShow)
{
    // A bar exactly as wide as it is high is left to the base class; the flat track below is meant
    // for long bars.
    if (bar.getWidth() == bar.getHeight())
    {
        juce::LookAndFeel_V3::drawProgressBar (g, bar, width, height, progress, textToShow);
        return;
    }

    const auto barWidth = (float) bar.getWidth();
    const auto barHeight = (float) bar.getHeight();
    // The corner radius is a fifth of the height, and the track, the clip region and the fill
    // share it so that their edges coincide.
    const auto corner = 0.2f * barHeight;
    const auto background = bar.findColour (juce::ProgressBar::backgroundColourId);
    const auto foreground = bar.findColour (juce::ProgressBar::foregroundColourId);

    g.setColour (background);
    g.fillRoundedRectangle (0.0f, 0.0f, barWidth, barHeight, corner);

    // A value from 0 to 1, both ends included, is real progress. Anything else, such as the
    // negative value JUCE uses for an unknown amount, falls through to the moving stripes.
    if (progress >= 0.0 && progress <= 1.0)
    {
        juce::Path track;
        track.addRoundedRectangle (0.0f, 0.0f, barWidth, barHeight, corner);

        // Clips to the track so that a short fill cannot show outside the track's rounded corners.
        // The saved state ends with this block, so the text below is drawn without the clip. At
        // 0.25 in a bar 200 wide the fill is 50 pixels.
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (track);
        g.setColour (foreground);
        g.fillRoundedRectangle (0.0f, 0.0f, (float) progress * barWidth, barHeight, corner);
    }
    else if (width > 0 && height > 0)
    {
        // Indeterminate: stripes that move a little at every repaint.
        const auto period = 2 * height;
        // The clock moves the pattern one pixel every 15 ms and wraps after one period: a height
        // of 20 gives a period of 40, repeated every 600 ms. The height test above keeps the
        // divisor from being zero, and the unsigned cast keeps the remainder from going negative.
        const auto phase = (int) ((juce::Time::getMillisecondCounter() / 15) % (juce::uint32) period);

        juce::Path stripes;

        // Each stripe is as wide as the bar is high and leans to the left by the same amount
        // towards the bottom, with an equal gap before the next. The loop starts up to one period
        // left of the bar and runs one period past its right end, so the slanted edges leave no
        // bare corner at either end.
        for (auto x = (float) -phase; x < (float) (width + period); x += (float) period)
            stripes.addQuadrilateral (x, 0.0f, x + (float) height, 0.0f, x, (float) height, x - (float) height,
                                      (float) height);

        // The stripes are filled from a picture of the complete bar. Its transparent corners give
        // the stripes the bar's rounded ends without a clip. The image needs a width and a height
        // above zero, which the condition above ensures.
        juce::Image fill (juce::Image::ARGB, width, height, true);
        {
            // Lives in a block of its own so that drawing into the image is finished before the
            // image serves as a fill.
            juce::Graphics fillGraphics (fill);
            fillGraphics.setColour (foreground);
            fillGraphics.fillRoundedRectangle (0.0f, 0.0f, barWidth, barHeight, corner);
        }

        g.setTiledImageFill (fill, 0, 0, 1.0f);
        g.fillPath (stripes);
    }

    if (textToShow.isNotEmpty())
    {
        // Picks a colour that stands out from both bar colours, since the text may lie across the
        // edge of the filled part.
        g.setColour (Colour::contrasting (background, foreground));
        g.setFont (regularFont.withHeight (0.6f * (float) height));
        g.drawText (textToShow, 0, 0, width, height, juce::Justification::centred, false);
    }
}

bool BrevinLookAndFeel::isProgressBarOpaque (juce::ProgressBar&)
{
    // The track's rounded corners leave the bar's own corners unpainted; an opaque bar would show
    // there whatever the window held before, as JUCE paints nothing beneath an opaque component.
    return false;
}

//==============================================================================
BrevinLookAndFeel::MyCaretComponent::MyCaretComponent (juce::Component* keyFocusOwner)
    : juce::CaretComponent (keyFocusOwner)
{
}

// The base class goes first because it also sets the bounds, to its own caret width, and looks
// after blinking and visibility. The second call then narrows the caret to one pixel; in the other
// order the base class would widen it again.
void BrevinLookAndFeel::MyCaretComponent::setCaretPosition (const juce::Rectangle<int>& characterArea)
{
    juce::CaretComponent::setCaretPosition (characterArea);
    setBounds (characterArea.getX(), characterArea.getY(), 1, characterArea.getHeight());
}

juce::CaretComponent* BrevinLookAndFeel::createCaretComponent (juce::Component* keyFocusOwner)
{
    // Ownership passes to the caller.
    return new MyCaretComponent (keyFocusOwner);
}

//==============================================================================
void BrevinLookAndFeel::drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File&,
                                            const juce::String& filename, juce::Image* icon,
                                            const juce::String& fileSizeDescription,
                                            const juce::String& fileTimeDescription, bool isDirectory,
                                            bool isItemSelected, int, juce::DirectoryContentsDisplayComponent& list)
{
    // The list interface is not a Component itself, so the cast finds the component behind it.
    // With one, its own colours and properties apply; without one, the row falls back to this
    // object's colours and to folder style 0.
    auto* listComponent = dynamic_cast<juce::Component*> (&list);
    const auto colourOf = [this, listComponent] (int id)
    { return listComponent != nullptr ? listComponent->findColour (id) : findColour (id); };

    // The selection band leaves two pixels above and below, as the icon does, so that it shows
    // at the row heights the trees use (about 18 to 40 pixels).
    if (isItemSelected && height > 4)
    {
        // The height test above leaves out rows of four pixels or less, where the band would have
        // no height.
        g.setColour (colourOf (juce::DirectoryContentsDisplayComponent::highlightColourId));
        g.fillRect (0, 2, width, height - 4);
    }

    // The icon column is one and a half times as wide as the row is high, and the file name starts
    // where it ends: 45 pixels in for a row of 30.
    const auto x = juce::roundToInt (1.5f * (float) height);
    g.setColour (Colours::black);

    const juce::Image* image = icon;

    if (isDirectory)
    {
        // A directory ignores the icon passed in. Its picture is chosen by the list's
        // "iconFolderStyle" property, so each list can show a style of its own; an unset property
        // counts as 0.
        const auto style = listComponent != nullptr ? (int) listComponent->getProperties().getWithDefault ("iconFolderStyle", 0) : 0;
        image = &getFolderImage (style);
    }

    // Images larger than the column are scaled down, while smaller ones keep their size and are
    // centred rather than blurred by enlarging.
    constexpr auto placement = juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize;

    if (image != nullptr && image->isValid())
    {
        // The image is drawn with the context's current opacity, so it is set to full first.
        g.setOpacity (1.0f);

        // The picture leaves one pixel free above and below on a high-resolution display and two
        // otherwise: in a row of 30 it may be 28 or 26 high.
        if (hiResDisplay)
            g.drawImageWithin (*image, 1, 1, x - 2, height - 2, placement, false);
        else
            g.drawImageWithin (*image, 1, 2, x - 2, height - 4, placement, false);
    }
    else if (auto* drawable = isDirectory ? getDefaultFolderImage() : getDefaultDocumentFileImage())
    {
        // Reached when there is no valid image. The stock drawable belongs to the look-and-feel,
        // so it is used here and not deleted.
        drawable->drawWithin (g, juce::Rectangle<float> (1.0f, 1.0f, (float) (x - 2), (float) (height - 2)), placement, 1.0f);
    }

    g.setColour (colourOf (juce::DirectoryContentsDisplayComponent::textColourId));
    g.setFont (regularFont.withHeight (0.5f * (float) height));

    // Files get size and date columns once the row is at least 451 wide; directories and narrower
    // rows give the name all the space after the icon. At 500 the name ends at 350, the size has
    // the 42 pixels from 350 and the date the 92 from 400, with 8 left free after each.
    if (width >= 451 && ! isDirectory)
    {
        const auto sizeX = juce::roundToInt (0.7f * (float) width);
        const auto dateX = juce::roundToInt (0.8f * (float) width);

        g.drawFittedText (filename, x, 0, sizeX - x, height, juce::Justification::centredLeft, 1);

        g.setFont (regularFont.withHeight (0.3f * (float) height));
        g.setColour (Colours::darkgrey);
        g.drawFittedText (fileSizeDescription, sizeX, 0, dateX - sizeX - 8, height, juce::Justification::centredRight, 1);
        g.drawFittedText (fileTimeDescription, dateX, 0, width - dateX - 8, height, juce::Justification::centredRight, 1);
    }
    else
    {
        g.drawFittedText (filename, x, 0, width - x, height, juce::Justification::centredLeft, 1);
    }
}

// The caller receives ownership of the button. setImages() makes copies of the drawables, so the
// three local ones may go out of scope. The fills are read now, so a colour changed later does not
// reach a button that already exists.
juce::Button* BrevinLookAndFeel::createFileBrowserGoUpButton()
{
    auto* button = new juce::DrawableButton ("up", juce::DrawableButton::ImageOnButtonBackground);

    juce::Path arrow;
    // Runs from (50, 100) up to (50, 0), which makes the arrow point upwards. The button scales
    // the drawing, so the 100-unit size has no meaning in pixels.
    arrow.addArrow ({ 50.0f, 100.0f, 50.0f, 0.0f }, 40.0f, 100.0f, 50.0f);

    juce::DrawablePath normal, over, down;
    normal.setPath (arrow);
    normal.setFill (Colours::lightgrey);
    over.setPath (arrow);
    over.setFill (getOwnColour (juce::DirectoryContentsDisplayComponent::highlightColourId));
    down.setPath (arrow);
    down.setFill (getOwnColour (presetArrowColourId));

    button->setImages (&normal, &over, &down);
    return button;
}

void BrevinLookAndFeel::layoutFileBrowserComponent (juce::FileBrowserComponent& browser,
                                                    juce::DirectoryContentsDisplayComponent* list,
                                                    juce::FilePreviewComponent* preview, juce::ComboBox* pathBox,
                                                    juce::TextEditor* filenameBox, juce::Button* upButton)
{
    // A name box that cannot be edited should not look editable, so it loses its caret and its
    // popup menu. The settings are not turned back on here when the box becomes editable later.
    if (filenameBox != nullptr && (filenameBox->isReadOnly() || ! filenameBox->isEnabled()))
    {
        filenameBox->setCaretVisible (false);
        filenameBox->setPopupMenuEnabled (false);
    }

    // Leaves 8 pixels free on the left and on the right.
    auto w = browser.getWidth() - 16;

    if (preview != nullptr)
    {
        // The preview takes the right third and w shrinks to what is left, so this has to come
        // before the other parts are placed. For a browser 616 wide, w is 600, the preview gets
        // 200 from x 408, and 396 remain after the gap of 4.
        const auto previewWidth = w / 3;
        preview->setBounds (8 + w - previewWidth, 0, previewWidth, browser.getHeight());
        w -= previewWidth + 4;
    }

    // The path box stops 6 pixels before the up button: 56 are kept free on the right, and the
    // button takes the last 50 of them.
    if (pathBox != nullptr)
        pathBox->setBounds (8, 4, w - 56, 22);

    if (upButton != nullptr)
        upButton->setBounds (8 + w - 50, 4, 50, 22);

    // Where the name box goes when there is no list to place it under.
    auto y = 30;

    if (auto* listComponent = dynamic_cast<juce::Component*> (list))
    {
        // Keeps 30 pixels above for the path row and 30 below for the name box, which fill as a
        // gap of 4, the box's 22 and 4 left over at the bottom edge.
        listComponent->setBounds (8, 30, w, browser.getHeight() - 60);
        y = listComponent->getBottom() + 4;
    }

    // The width subtracts the box's own offset of 38, so its right edge falls at half the content
    // width: for a w of 400 it runs from 38 to 200.
    if (filenameBox != nullptr)
        filenameBox->setBounds (38, y, juce::roundToInt (0.5f * (float) w) - 38, 22);
}

//==============================================================================
void BrevinLookAndFeel::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip,
                                    const juce::Rectangle<float>& body)
{
    juce::Path p;
    // The body moves in by half a pixel so that the one-pixel outline stays within it. The second
    // rectangle is the area the bubble may use, and it is stretched to take in the tip, because
    // the arrow has to reach there from outside the body. The arrow's base is 5 % of the body's
    // height.
    p.addBubble (body.reduced (0.5f), body.getUnion ({ tip.x, tip.y, 0.1f, 0.1f }), tip, 3.0f,
                 0.05f * body.getHeight());

    g.setColour (bubble.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (p);
    g.setColour (bubble.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (p, juce::PathStrokeType (1.0f));
}

//==============================================================================
void BrevinLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int, int)
{
    g.fillAll (getOwnColour (juce::PopupMenu::backgroundColourId));
}

void BrevinLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                           const juce::String& text, const juce::String& shortcutKeyText,
                                           const juce::Drawable* icon, const Colour* textColour)
{
    // A separator is one pixel high with a margin of 2 at each end. The intersection keeps it
    // inside an item too small to hold it, and the early return skips the text and icon steps.
    if (isSeparator)
    {
        g.setColour (menuSeparatorColour);
        g.fillRect (juce::Rectangle<int> (area.getX() + 2, area.getY() + area.getHeight() / 2 - 1,
                                          juce::jmax (0, area.getWidth() - 4), 1)
                        .getIntersection (area));
        return;
    }

    // The caller's colour replaces the normal text colour alone; a highlighted or ticked item
    // still uses the highlighted one.
    const auto normalColour = textColour != nullptr ? *textColour : getOwnColour (juce::PopupMenu::textColourId);
    const auto highlightedColour = getOwnColour (juce::PopupMenu::highlightedTextColourId);
    const auto r = area.reduced (1);

    if (isHighlighted || isTicked)
    {
        // A ticked item gets the full background colour and one that is merely highlighted a fifth
        // of it (51 of 255), so the ticked item stays recognisable while the mouse moves through
        // the menu.
        g.setColour (withAlphaByte (getOwnColour (juce::PopupMenu::highlightedBackgroundColourId), isTicked ? 255 : 51));
        g.fillRect (r);
    }

    // The text takes three quarters of the item's height, less when it would not fit across.
    auto font = getPopupMenuFont();
    const auto itemHeight = (float) area.getHeight();
    // Measures the text at the full item height and without horizontal scaling, so that the ratio
    // below yields the height at which it fits. For an item 100 wide and 24 high and a text that
    // measures 150, 24 * 100 / 150 gives 16, which is below the limit of 18 and is used; a shorter
    // text gets 18.
    const auto textWidth = font.withHeight (itemHeight).withHorizontalScale (1.0f).getStringWidthFloat (text);
    auto fontHeight = itemHeight;

    if (textWidth > (float) area.getWidth())
        fontHeight = std::trunc (itemHeight * (float) area.getWidth() / textWidth);

    font = font.withHeight (juce::jmin (fontHeight, 0.75f * itemHeight));

    // The opacity has to be set after the colour, because setColour resets it. Inactive items are
    // drawn at 0.4, whatever alpha their colour had.
    const auto setTextColour = [&g, isActive] (Colour c)
    {
        g.setColour (c);

        if (! isActive)
            g.setOpacity (0.4f);
    };

    const auto mainColour = isHighlighted || isTicked ? highlightedColour : normalColour;
    setTextColour (mainColour);

    // A square at the left is kept for the icon or tick whether or not the item has one, so the
    // texts of the menu line up.
    const auto column = juce::jmin (r.getWidth(), r.getHeight());
    // The jmax and the height test keep the size from going negative in very small items. An item
    // of 200 by 24 has an inner height of 22, so the icon area is 16 by 16, four pixels in from
    // the corner.
    const juce::Rectangle<float> iconArea ((float) area.getX() + 4.0f, (float) area.getY() + 4.0f,
                                           (float) (juce::jmax (6, column) - 6),
                                           r.getHeight() > 6 ? (float) (area.getHeight() - 8) : 0.0f);

    // An icon takes the place of the tick, and an item with a submenu shows no tick either. The
    // background and text colour then mark it as ticked.
    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    }
    else if (isTicked && ! hasSubMenu)
    {
        // The size asked for does not matter, because the transform fits the shape into tickArea
        // while keeping its proportions.
        const auto tick = getTickShape (1.0f);
        const juce::Rectangle<float> tickArea (iconArea.getX() + 0.1f * iconArea.getWidth(),
                                               iconArea.getY() + 0.15f * iconArea.getHeight(),
                                               0.8f * iconArea.getWidth(), 0.75f * iconArea.getHeight());
        g.fillPath (tick, tick.getTransformToScaleToFit (tickArea, true));
    }

    auto remaining = juce::jmax (0, r.getWidth() - column);

    if (hasSubMenu)
    {
        // The arrow of a highlighted item keeps the normal colour unless the item is ticked.
        setTextColour (isTicked ? highlightedColour : normalColour);

        // The arrow is sized from the menu font and not from the fitted one, so arrows stay equal
        // even where a long text was shrunk.
        const auto arrowHeight = 0.6f * getPopupMenuFont().getAscent();
        const auto arrowWidth = juce::jmin (arrowHeight, (float) remaining);
        const auto arrowX = (float) r.getRight() - arrowWidth;
        const auto centreY = (float) r.getCentreY();

        juce::Path arrow;
        arrow.addTriangle (arrowX, centreY - arrowHeight * 0.5f, arrowX, centreY + arrowHeight * 0.5f,
                           arrowX + 0.6f * arrowHeight, centreY);
        g.fillPath (arrow);

        // Takes the arrow's space away from the text, rounded up so that the two cannot share a
        // pixel. The colour is then set back for the text, since the arrow may have changed it.
        remaining = juce::jmax (0, remaining - (int) std::ceil (arrowWidth));
        setTextColour (mainColour);
    }

    // What lies between the icon column and the arrow, less 3 pixels at the right. An item of 200
    // by 24 without a submenu gives 198 - 22 - 3 = 173 pixels, starting 23 pixels in.
    const juce::Rectangle<int> textArea (r.getX() + column, r.getY(), juce::jmax (0, remaining - 3), r.getHeight());
    g.setFont (font);
    g.drawFittedText (text, textArea, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        // Based on the fitted font, so the shortcut shrinks together with the text, to three
        // quarters of its height.
        g.setFont (font.withHeight (font.getHeight() * 0.75f).withHorizontalScale (0.95f));
        g.drawText (shortcutKeyText, textArea, juce::Justification::centredRight, true);
    }
}

void BrevinLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                    const juce::String& sectionName)
{
    // The band leaves a tenth of the height bare above and below: a header 30 high gets a band of
    // 24.
    const auto d = juce::roundToInt (0.1f * (float) area.getHeight());

    g.setColour (getOwnColour (popupMenuSectionHeaderBackgroundColourId));
    g.fillRect (area.getX(), area.getY() + d, area.getWidth(), juce::jmax (0, area.getHeight() - 2 * d));

    // The menu font is regularFont at another height, so this yields the separate bold face.
    g.setFont (withBoldStyle (getPopupMenuFont()));
    g.setColour (getOwnColour (juce::PopupMenu::headerTextColourId));
    g.drawFittedText (sectionName, area.getX() + 6, area.getY(), juce::jmax (0, area.getWidth() - 12), area.getHeight(),
                      juce::Justification::centredLeft, 1);
}

juce::Font BrevinLookAndFeel::getPopupMenuFont()
{
    // One thirty-fifth of the reference height, but not below 11: 700 gives 20, and anything up to
    // 385 gives 11. The slider popup and the tooltip use the same rule, so a change here should be
    // made there as well.
    return regularFont.withHeight (juce::jmax (11.0f, (float) referenceHeight / 35.0f));
}

void BrevinLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                   int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    // Separators get a fixed width and half the standard height, or 10 pixels when the menu has no
    // standard height.
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 2 : 10;
        return;
    }

    auto font = getPopupMenuFont();

    // Limits the font so that the item height is at least 1.3 times the font's: a standard height
    // of 26 allows a font of 20. The text is measured afterwards, with the limited font.
    if (standardMenuItemHeight > 0 && font.getHeight() > (float) standardMenuItemHeight / 1.3f)
        font.setHeight ((float) standardMenuItemHeight / 1.3f);

    // Without a standard height the item follows the font: a font of 20 gives 22.
    idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight : juce::roundToInt (1.1f * font.getHeight());
    idealWidth = (int) std::ceil (font.getStringWidthFloat (text));

    // Adds room beside the text for the icon column, submenu arrow and shortcut: two and a half
    // item heights, which is 60 pixels for an item of 24. It applies when the menu has a standard
    // height; otherwise the width is that of the text.
    if (standardMenuItemHeight > 0)
        idealWidth += (int) (2.5f * (float) idealHeight);
}

//==============================================================================
juce::Font BrevinLookAndFeel::getLabelFont (juce::Label& label)
{
    // Only the height of the label's own font survives; the typeface is chosen here. Layout hooks
    // that call setFont with a plain font therefore set the size of such labels and not their
    // face. A label inside a slider is tested first and gets the monospaced face even if its
    // "bold" property is set.
    const auto height = label.getFont().getHeight();

    if (label.findParentComponentOfClass<juce::Slider>() != nullptr)
        return monospacedFont.withHeight (height);

    if ((bool) label.getProperties().getWithDefault ("bold", false))
        return boldFont.withHeight (height);

    return regularFont.withHeight (height);
}

juce::Font BrevinLookAndFeel::getSliderPopupFont (juce::Slider&)
{
    // Shares the height rule of getPopupMenuFont but uses the monospaced face, whose equal digit
    // widths keep a changing value from jittering.
    return monospacedFont.withHeight (juce::jmax (11.0f, (float) referenceHeight / 35.0f));
}

//==============================================================================
void BrevinLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    // Moves in by one pixel so that the outline is not cut off at the edge.
    const juce::Rectangle<float> frame (1.0f, 1.0f, (float) width - 2.0f, (float) height - 2.0f);

    g.setColour (getOwnColour (juce::TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle (frame, 4.0f);
    g.setColour (getOwnColour (juce::TooltipWindow::outlineColourId));
    g.drawRoundedRectangle (frame, 4.0f, 1.0f);

    juce::AttributedString string;
    string.setJustification (juce::Justification::centred);
    string.setWordWrap (juce::AttributedString::byWord);
    string.append (text, juce::Font (juce::jmax (11.0f, (float) referenceHeight / 35.0f)),
                   getOwnColour (juce::TooltipWindow::textColourId));

    juce::TextLayout layout;
    // Wraps at 400 pixels and makes the lines about equally long, so that no short remainder is
    // left at the end. The finished layout is then centred in the tooltip's real size.
    layout.createLayoutWithBalancedLineLengths (string, 400.0f);
    layout.draw (g, { (float) width, (float) height });
}

void BrevinLookAndFeel::drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging)
{
    // Derived from the bar colour by contrast, so the lines show on dark and light bars without a
    // colour id of their own. They brighten while the mouse rests on the corner and return to
    // normal during a drag.
    auto colour = getOwnColour (barBackgroundColourId).contrasting (0.3f);

    if (isMouseOver && ! isMouseDragging)
        colour = colour.brighter (0.4f);

    g.setColour (colour);

    // Draws four diagonals, for i of 0, 0.3, 0.6 and 0.9, each shorter and nearer to the corner.
    // In a corner of 10 by 10 the second runs from (3, 11) to (11, 3); the extra pixel lets the
    // ends run off the component instead of stopping short.
    for (float i = 0.0f; i < 1.0f; i += 0.3f)
        g.drawLine ((float) w * i, (float) h + 1.0f, (float) w + 1.0f, (float) h * i, 1.0f);
}

juce::Button* BrevinLookAndFeel::createDocumentWindowButton (int buttonType)
{
    return BrevinLookAndFeel_DocumentWindowButton::create (buttonType);
}

void BrevinLookAndFeel::drawStretchableLayoutResizerBar (juce::Graphics& g, int w, int h, bool, bool isMouseOver,
                                                         bool isMouseDragging)
{
    // The bar's shape, not the flag, tells its orientation.
    const auto hover = isMouseOver || isMouseDragging;
    // Translucent, so that the mark drawn first still shows through the hover band.
    const auto hoverColour = withAlphaByte (getOwnColour (juce::TextEditor::focusedOutlineColourId), 0x99);
    const auto fw = (float) w;
    const auto fh = (float) h;

    g.setColour (Colours::grey.brighter (0.2f));

    // Wider than high means a horizontal bar; a square one is treated as vertical. Both branches
    // draw a mark 12 pixels long in the middle, along the bar, and a band over the middle half
    // when hovered.
    if (w > h)
    {
        g.fillRect (juce::Rectangle<float> (fw * 0.5f - 6.0f, (float) juce::roundToInt (fh * 0.5f), 12.0f,
                                            getHairlineThickness()));

        if (hover)
        {
            g.setColour (hoverColour);
            // The height is the difference of two rounded edges, so the band ends exactly on the
            // rounded three-quarter line. A bar 5 high gets rows 1 to 3: round(1.25) is 1,
            // round(3.75) is 4.
            g.fillRect (0, juce::roundToInt (fh * 0.25f), w, juce::roundToInt (0.75f * fh) - juce::roundToInt (0.25f * fh));
        }
    }
    else
    {
        g.fillRect (juce::Rectangle<float> ((float) juce::roundToInt (fw * 0.5f), fh * 0.5f - 6.0f,
                                            getHairlineThickness(), 12.0f));

        if (hover)
        {
            g.setColour (hoverColour);
            g.fillRect (juce::roundToInt (fw * 0.25f), 0, juce::roundToInt (0.75f * fw) - juce::roundToInt (0.25f * fw), h);
        }
    }
}

// Separators are placed by adding up the widths of the visible columns, and each takes the last
// pixel of its column: a first column of 100 gives a line at x 99. The last column has none, and
// with no visible column the loop does not run. The final line marks the header's lower edge.
void BrevinLookAndFeel::drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent& header)
{
    g.setColour (tableHeaderBackground);
    g.fillRect (header.getLocalBounds());

    g.setColour (getOwnColour (juce::TextEditor::outlineColourId));

    const auto numVisible = header.getNumColumns (true);
    auto x = 0;

    for (int k = 0; k < numVisible - 1; ++k)
    {
        x += header.getColumnPosition (k).getWidth();
        g.fillRect (x - 1, 0, 1, header.getHeight());
    }

    g.fillRect (0, header.getHeight() - 1, header.getWidth(), 1);
}

void BrevinLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent&,
                                               const juce::String& columnName, int, int width, int height, bool, bool,
                                               int columnFlags)
{
    const auto h = (float) height;
    auto textEnd = (float) width - 4.0f;
    const auto forwards = (columnFlags & juce::TableHeaderComponent::sortedForwards) != 0;
    const auto backwards = (columnFlags & juce::TableHeaderComponent::sortedBackwards) != 0;

    if (forwards || backwards)
    {
        // One formula draws both directions: the base lies at h - t * h and the point at t * h. In
        // a header 20 high, sorting forwards puts the base at 13 and the point at 7, so the arrow
        // points up; backwards swaps the two and it points down.
        const auto t = forwards ? 0.35f : 0.65f;
        // The arrow is half the height wide and ends an eighth of the height before the text
        // margin. For a column of 100 by 20 it runs from 83.5 to 93.5, and the column name then
        // has to stop at 83.5.
        const auto x0 = ((float) width - 4.0f) - 0.625f * h;

        juce::Path arrow;
        arrow.addTriangle (x0, h - t * h, x0 + 0.25f * h, t * h, x0 + 0.5f * h, h - t * h);
        g.setColour (tableSortArrowColour);
        g.fillPath (arrow);

        textEnd = x0;
    }

    g.setColour (tableHeaderTextColour);
    g.setFont (boldFont.withHeight (0.65f * h));
    g.drawFittedText (columnName, 4, 0, (int) textEnd - 4, height, juce::Justification::centredLeft, 1);
}

void BrevinLookAndFeel::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                                  juce::Image& cachedImage)
{
    // The shadow is costly, so it is drawn once into an image that the caller keeps and passes in
    // again. It is rebuilt when that image is null, so the caller must clear it whenever the box
    // or its path changes. The size test avoids creating an empty image.
    if (cachedImage.isNull() && box.getWidth() > 0 && box.getHeight() > 0)
    {
        cachedImage = juce::Image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
        juce::Graphics shadowGraphics (cachedImage);
        juce::DropShadow (withAlphaByte (Colours::grey, 0x33), 8, { 0, 2 }).drawForPath (shadowGraphics, path);
    }

    // The image is drawn with the context's opacity, and an opaque colour sets that to full.
    g.setColour (Colours::black);
    g.drawImageAt (cachedImage, 0, 0);

    g.setColour (callOutFillColour);
    g.fillPath (path);

    g.setColour (withAlphaByte (Colours::lightgrey, 0xcc));
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

//==============================================================================
void BrevinLookAndFeel::drawFilledPathButtonPath (juce::Graphics& g, FilledPathButton& button, bool isHighlighted,
                                                  bool isDown, juce::BorderSize<int> border)
{
    // Takes a quarter of the size, with a floor of up to 3 pixels for small buttons: 24 gives 6,
    // 10 gives 3 and not 2, and 6 gives 2. The floor is itself limited to 30 % of the size, so a
    // tiny button keeps some room for its path.
    const auto margin = [] (int size)
    { return juce::jmax (size / 4, juce::jmin (juce::roundToInt (0.3f * (float) size), 3)); };
    const auto w = button.getWidth();
    const auto h = button.getHeight();
    const auto mx = margin (w);
    const auto my = margin (h);

    // The button's own margins and the caller's border both come off, and each subtraction stops
    // at zero, so a border wider than the button gives an empty area.
    auto area = juce::Rectangle<float> ((float) (mx + border.getLeft()), (float) (my + border.getTop()),
                                        (float) juce::jmax (0, juce::jmax (0, w - 2 * mx) - border.getLeftAndRight()),
                                        (float) juce::jmax (0, juce::jmax (0, h - 2 * my) - border.getTopAndBottom()));

    // A component effect such as a shadow or glow paints around the shape and needs two more
    // pixels on each side.
    if (button.getComponentEffect() != nullptr)
        area = area.reduced (2.0f);

    // While pressed the shape shrinks by 4 % on each side, 8 % across, which looks like being
    // pushed in.
    if (isDown)
        area = area.reduced (0.04f * area.getWidth(), 0.04f * area.getHeight());

    const juce::Path* path = &button.normalPath;
    auto colourId = (int) filledPathButtonPathColourId;

    // Pressed and toggled on share the path and colour, and this test comes before the hover test,
    // so a toggled button does not change under the mouse. The hover look also needs an enabled
    // button.
    if (isDown || button.getToggleState())
    {
        path = &button.downPath;
        colourId = filledPathButtonPathDownColourId;
    }
    else if (button.isEnabled() && isHighlighted)
    {
        path = &button.overPath;
        colourId = filledPathButtonPathOverColourId;
    }

    // A path without extent has no size to scale from, so there is nothing to fit into the area.
    if (area.isEmpty() || path->isEmpty())
        return;

    g.setColour (button.findColour (colourId).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
    g.fillPath (*path, path->getTransformToScaleToFit (area, true));
}

//==============================================================================
// The framework components' hooks. W and H are the size of the component a hook serves.

namespace
{
/** round (f · v), to the nearest integer with halves to even. */
int proportion (double f, int v)
{
    return juce::roundToInt (f * (double) v);
}

/** trunc (f · v). */
int truncatedProportion (double f, int v)
{
    // Differs from proportion by up to one pixel: half of 7 is 3 here and 4 there. Layouts that
    // use both depend on which one is called where.
    return (int) (f * (double) v);
}

/** A plain font of the given height (JUCE's default typeface), no lower than 0.1. */
juce::Font plainFont (float height)
{
    // The floor matters because layouts derive font heights from component sizes, which are zero
    // until the component has been given its bounds.
    return juce::Font (juce::jmax (0.1f, height));
}

/** The tree view of a banks tree: the component itself, or the first tree view inside it. */
juce::TreeView* findTreeView (juce::Component& component)
{
    // Searches depth first and stops at the first match, so a tree nested in a wrapper component
    // is found as well. Without one the result is null.
    if (auto* tree = dynamic_cast<juce::TreeView*> (&component))
        return tree;

    for (auto* child : component.getChildren())
        if (auto* tree = findTreeView (*child))
            return tree;

    return nullptr;
}

/** A banks tree's indent and, for a file tree, its item height: both follow the editor's size. */
void setTreeRowSize (juce::Component& banksTree, int size)
{
    if (auto* tree = findTreeView (banksTree))
    {
        // A file tree also gets its row height, at least 1 so that the rows cannot vanish in an
        // editor that has no size yet. Other tree views get the indent alone, as their items set
        // their own heights.
        tree->setIndentSize (size);

        if (auto* fileTree = dynamic_cast<juce::FileTreeComponent*> (tree))
            fileTree->setItemHeight (juce::jmax (1, size));
    }
}

/** The width and height of the editor around a component, or none. */
EditorServices* enclosingEditor (const juce::Component& component)
{
    // Hands back the editor object itself, from which callers read the width and height. They test
    // for null and fall back to fixed sizes or to the wide layout.
    return EditorServices::findEnclosing (component);
}

/** The separator colour of a bar, its alpha halved while the bar is disabled; null when fully
    transparent.
*/
std::optional<Colour> barSeparatorColour (const juce::Component& bar)
{
    auto colour = bar.findColour (barSeparatorColourId);

    // An empty result lets both bar drawings skip the line with a single test.
    if (colour.isTransparent())
        return std::nullopt;

    if (! bar.isEnabled())
        colour = colour.withMultipliedAlpha (0.5f);

    return colour;
}

/** A grip of six dots in two columns, in a unit square. */
juce::Path gripIcon()
{
    juce::Path grip;

    // The columns start at 0.2 and 0.6 and the rows at 0.1, 0.4 and 0.7, with dots 0.2 across, so
    // the grip covers 0.2 to 0.8 by 0.1 to 0.9. drawDraggableComponent scales it to its place.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            grip.addEllipse (0.2f + 0.4f * (float) column, 0.1f + 0.3f * (float) row, 0.2f, 0.2f);

    return grip;
}
} // namespace

//==============================================================================
void BrevinLookAndFeel::layoutConfirmDialog (ConfirmDialogComponent& dialog, juce::Label& messageLabel,
                                             juce::TextButton& firstButton, juce::TextButton& secondButton)
{
    const auto w = dialog.getWidth();
    const auto h = dialog.getHeight();
    // For a dialog of 400 by 150 the margin is 8, the inner width 384, the label (150 - 8) / 3 =
    // 47 high and the buttons 38. The buttons' top is then 2 * 47 - 19 = 75, and the gap between
    // them is 25.
    const auto m = proportion (0.02, w);
    const auto innerWidth = juce::jmax (0, w - 2 * m);
    const auto labelHeight = juce::jmax (0, h - m) / 3;
    const auto d = proportion (0.25, h);

    messageLabel.setBounds (m, m, innerWidth, labelHeight);
    messageLabel.setFont (plainFont (0.75f * (float) d));

    // Resizes the buttons to their texts at height d. This must come before the widths are read,
    // as the centring below depends on them.
    firstButton.changeWidthToFitText (d);
    secondButton.changeWidthToFitText (d);
    const auto w1 = firstButton.getWidth();
    const auto w2 = secondButton.getWidth();

    // The pair is centred on half the inner width.
    const auto gap = truncatedProportion (0.067, innerWidth);
    const auto y = 2 * labelHeight - d / 2;
    const auto x = truncatedProportion (0.5, innerWidth) - proportion (0.5, w1 + gap + w2);

    firstButton.setBounds (x, y, w1, d);
    secondButton.setBounds (x + w1 + gap, y, w2, d);
}

//==============================================================================
void BrevinLookAndFeel::drawPluginFooterBackground (juce::Graphics& g, juce::Component& footer, juce::Component&,
                                                    juce::Component&)
{
    const auto w = footer.getWidth();
    g.setColour (footer.findColour (barBackgroundColourId));
    g.fillRect (0, 0, w, footer.getHeight());

    // The separator takes the footer's upper edge. layoutPluginFooter starts its parts at y 1,
    // which leaves this line uncovered.
    if (const auto separator = barSeparatorColour (footer); separator && w >= 1)
    {
        g.setColour (*separator);
        g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, (float) w, getHairlineThickness()));
    }
}

void BrevinLookAndFeel::layoutPluginFooter (juce::Component& footer, juce::Component& tooltipDisplay,
                                            juce::Component& midiToggleButton, juce::Component& midiMenuButton,
                                            juce::Component& midiLearnIndicator, juce::Component& freezeButton,
                                            juce::Component& preferencesButton)
{
    const auto w = footer.getWidth();
    const auto h = footer.getHeight();
    // The top pixel row belongs to the separator.
    const auto innerHeight = juce::jmax (0, h - 1);
    const auto tooltipWidth = juce::jmin (w, proportion (0.7, w));
    tooltipDisplay.setBounds (0, 1, tooltipWidth, innerHeight);

    // The squares are filled in from the right end, 27 pixels from the edge.
    const auto x0 = tooltipWidth;
    // The rest of the row hangs on this size. For a footer of 1000 by 40 the tooltip takes 700,
    // side is 26, half is 13 and rest starts at 273. The preferences button lands at x 947, the
    // freeze button at 920 and the MIDI toggle at 881, all at y 7.
    const auto side = proportion (0.65, h);
    const auto half = proportion (0.5, side);
    auto rest = juce::jmax (0, (w - tooltipWidth) - 27);

    // Takes a slice off the right end of the free space and returns its width, by which the caller
    // then reduces rest. When space runs short the slice gets narrower but the button keeps its
    // size and stays centred on it, so buttons overlap rather than shrink.
    const auto placeSquare = [&] (juce::Component& button)
    {
        const auto slice = juce::jmin (rest, side);
        button.setBounds (x0 + rest - slice + (slice - side) / 2, (innerHeight - side) / 2 + 1, side, side);
        return slice;
    };

    rest = juce::jmax (0, rest - placeSquare (preferencesButton) - 1);
    rest = juce::jmax (0, rest - placeSquare (freezeButton) - half);
    rest = juce::jmax (0, rest - placeSquare (midiToggleButton) - half);

    // The MIDI menu button and the learn indicator take turns in one place.
    const auto menuWidth = juce::jmin (rest, proportion (4.5, side));
    const auto q = proportion (0.25, side);
    const juce::Rectangle<int> menuArea (x0 + rest - menuWidth, q + 1, menuWidth, juce::jmax (0, innerHeight - 2 * q));
    midiMenuButton.setBounds (menuArea);
    midiLearnIndicator.setBounds (menuArea);
}

//==============================================================================
void BrevinLookAndFeel::drawPluginHeaderBackground (juce::Graphics& g, juce::Component& header, juce::Component*,
                                                    juce::Component*, juce::Component*, juce::Component*,
                                                    juce::Component*, juce::Component*, juce::Component*)
{
    g.fillAll (header.findColour (barBackgroundColourId));

    const auto w = header.getWidth();

    if (const auto separator = barSeparatorColour (header); separator && w >= 1)
    {
        // The line goes in the last pixel row, half a pixel lower on a high-resolution display so
        // that a thinner line still sits at the very edge: y is 49 or 49.5 in a header 50 high.
        const auto y = (float) (header.getHeight() - 1) + (hiResDisplay ? 0.5f : 0.0f);
        g.setColour (*separator);
        g.fillRect (juce::Rectangle<float> (0.0f, y, (float) w, getHairlineThickness()));
    }
}

void BrevinLookAndFeel::layoutPluginHeader (juce::Component& header, juce::Component* leftLogo,
                                            juce::Component* rightLogo, juce::Component* presetNameButton,
                                            juce::Component* previousPresetButton, juce::Component* nextPresetButton,
                                            juce::Component* undoButton, juce::Component* redoButton,
                                            juce::Component* stateAButton, juce::Component* stateBButton,
                                            juce::Component* copyStateButton, juce::Component* randomizeButton)
{
    using juce::Rectangle;
    const auto w = header.getWidth();
    const auto h = header.getHeight();

    // Taller proportions in an editor that is at least as high as it is wide.
    auto tall = false;

    // A header without an enclosing editor keeps the wide proportions, since tall stays false.
    if (auto* editor = enclosingEditor (header))
    {
        const auto& editorComponent = editor->getEditorComponent();
        tall = editorComponent.getHeight() >= editorComponent.getWidth();
    }

    const auto wide = ! tall;
    const auto c = tall ? 0.35 : 0.3;
    const auto d = tall ? 0.4 : 0.5;

    // Absent parts are skipped, but their rectangles are computed all the same, so the others keep
    // their places whichever parts a header has.
    const auto place = [] (juce::Component* component, Rectangle<int> bounds)
    {
        if (component != nullptr)
            component->setBounds (bounds);
    };

    const auto nameWidth = proportion (0.2, w);
    const auto l = proportion (d, h);
    // The preset name is centred across the header and anchors everything else. In a wide header
    // of 1000 by 60 it is 200 by 30 at (400, 18), with the arrows 4 pixels away: the next one at x
    // 604 and the previous one at 366.
    const Rectangle<int> name (proportion (0.5, w - nameWidth), proportion (c, h), nameWidth, l);
    const Rectangle<int> next (name.getRight() + 4, name.getY(), l, l);
    const Rectangle<int> previous (name.getX() - l - 4, name.getY(), l, l);

    const auto bottom = name.getBottom();
    const auto u = proportion (0.98, l);
    // Three button widths left of the previous arrow: two for undo and redo and one as a gap. A
    // tall editor leaves less space, so the gap shrinks to 0.4 of a width. In the 1000 by 60
    // header u is 29, undo is at 279 and redo at 308.
    const auto v = previous.getX() - proportion (wide ? 3.0 : 2.4, u);
    const Rectangle<int> undo (v, bottom - u, u, u);
    const Rectangle<int> redo (v + u, bottom - u, u, u);

    const auto o = next.getRight() + (wide ? u : u / 2);
    const auto a = proportion (0.9, l);
    const auto b = proportion (0.75, l);
    // The state buttons differ in size but share the name's lower edge, as undo and redo do. In
    // the same header A is at x 663, the copy button at 690 and B at 712, with sides of 27, 22 and
    // 27.
    const Rectangle<int> stateA (o, bottom - a, a, a);
    const Rectangle<int> copy (o + a, bottom - b, b, b);
    const Rectangle<int> stateB (o + a + b, bottom - a, a, a);
    // Starts about one state button's width after B ends and is centred on B's height, as its side
    // l differs from theirs. The 1000 by 60 header puts it at x 765.
    const Rectangle<int> randomize (2 * a + stateB.getX() + (stateB.getWidth() - l) / 2,
                                    stateB.getY() + (stateB.getHeight() - l) / 2, l, l);

    const Rectangle<int> left (16, proportion (0.1, h), proportion (wide ? 0.15 : 0.2, w), proportion (0.8, h));
    // In a wide editor the logo's area ends at the right edge; in a tall one it moves in by 16, to
    // match the left logo's margin.
    const Rectangle<int> right (proportion (0.8, w) - (tall ? 16 : 0), proportion (0.25, h), proportion (0.2, w),
                                proportion (0.6, h));

    place (presetNameButton, name);
    place (nextPresetButton, next);
    place (previousPresetButton, previous);
    place (undoButton, undo);
    place (redoButton, redo);
    place (stateAButton, stateA);
    place (copyStateButton, copy);
    place (stateBButton, stateB);
    place (randomizeButton, randomize);
    place (leftLogo, left);
    place (rightLogo, right);
}

//==============================================================================
void BrevinLookAndFeel::layoutAboutComponent (juce::Component& about, juce::Label& titleLabel, juce::Component&,
                                              juce::Component& firstButton, juce::Component& secondButton,
                                              juce::Component& thirdButton, juce::Label& secondLabel)
{
    const auto w = about.getWidth();
    const auto h = about.getHeight();
    // The inner height is split into the title's part and, below it, a block b for the buttons and
    // the second label. At 700 by 500 the margins are 20 and 40, the title gets 660 by 300, and
    // the block is the 120 pixels from y 340 to 460, with the label in its last 25.
    const auto m = proportion (0.0286, w);
    const auto innerWidth = juce::jmax (0, w - 2 * m);
    const auto t = proportion (0.08, h);
    const auto a = juce::jmax (0, h - 2 * t);
    const auto b = juce::jmin (proportion (0.24, h), a);

    titleLabel.setBounds (m, t, innerWidth, a - b);
    titleLabel.setFont (plainFont ((float) (b / 3)));

    const auto s = juce::jmin (proportion (0.05, h), b);
    secondLabel.setBounds (m, t + a - s, innerWidth, s);
    secondLabel.setFont (plainFont ((float) proportion (0.9, s)));

    // A row of three square buttons, four button heights wide, centred; the third argument
    // comes first.
    const auto bh = proportion (0.1, h);
    const auto g0 = juce::jmin (proportion (0.02, h), b - s);
    auto y = t + a - b + g0;

    // When the space above the second label is lower than a button, the row moves up by half of
    // what is missing, so that it overlaps both neighbours equally.
    if (b - s - g0 < bh)
        y -= (bh - (b - s - g0)) / 2;

    auto x = m + (innerWidth - 4 * bh) / 2;
    // The row's budget is three buttons and two gaps of half a button. Each placement takes its
    // width from it, so rounding cannot push the last button past the end. At 700 by 500 the
    // buttons are 50 wide, at x 250, 325 and 400.
    auto rest = 4 * bh;

    const auto placeNext = [&] (juce::Component& button)
    {
        const auto width = juce::jmin (bh, rest);
        button.setBounds (x, y, width, bh);
        x += width;
        rest -= width;
    };

    const auto skipGap = [&]
    {
        const auto gap = juce::jmin (bh / 2, rest);
        x += gap;
        rest -= gap;
    };

    placeNext (thirdButton);
    skipGap();
    placeNext (firstButton);
    skipGap();
    placeNext (secondButton);
}

void BrevinLookAndFeel::layoutPreferencesComponent (juce::Component& preferences, ButtonsListBox& pagesList,
                                                    juce::Component* contentPanel)
{
    const auto w = preferences.getWidth();
    const auto h = preferences.getHeight();
    const auto c = proportion (0.3, w);

    // The height is the number of pages times a row of 9.6 % of the panel: five pages in a panel
    // 500 high give 5 * 48 = 240. The layout therefore has to run again when pages are added or
    // removed.
    pagesList.setSize (c, proportion (0.096, h) * pagesList.getNumItems());
    pagesList.setTopLeftPosition (0, proportion (0.12, h));

    // No content panel exists until a page has been chosen, so null is an ordinary case here.
    if (contentPanel != nullptr)
        contentPanel->setBounds (c, 0, proportion (0.7, w), h);
}

//==============================================================================
void BrevinLookAndFeel::layoutSavePresetEditPanel (juce::Component& savePreset, juce::Label& nameLabel,
                                                   juce::TextEditor& nameEditor, juce::Label& authorLabel,
                                                   juce::TextEditor& authorEditor, juce::Label& descriptionLabel,
                                                   juce::TextEditor& descriptionEditor,
                                                   juce::TextButton& newBankButton, juce::TextButton& saveButton,
                                                   juce::TextButton& cancelButton, juce::Label& bankLabel,
                                                   juce::Component& banksTree)
{
    const auto w = savePreset.getWidth();
    const auto h = savePreset.getHeight();
    const auto o = proportion (0.0178, w);
    const auto half = proportion (0.5, w);
    // The vertical unit: label rows are three of these, and eight are kept below the tree and the
    // description for the buttons. At 900 by 600, u is 10, r is 30, t is 16 and an editor is 44
    // high.
    const auto u = proportion (0.0167, h);
    const auto r = 3 * u; // a label row
    const auto xl = proportion (0.011, w);
    const auto t = proportion (0.0267, h);
    const auto columnWidth = half - 2 * o;
    const auto editorHeight = proportion (0.073, h);
    // The top of the lower row: two label rows, one editor, two gaps and the one pixel that
    // separates a label from its field. At 900 by 600 that is 44 + 32 + 60 + 1 = 137, and the row
    // is 600 - 137 - 80 = 383 high.
    const auto y3 = editorHeight + 2 * t + 2 * r + 1;
    const auto lowerHeight = h - y3 - 8 * u;

    const auto font = plainFont ((float) r);

    for (auto* label : { &nameLabel, &authorLabel, &descriptionLabel, &bankLabel })
        label->setFont (font);

    // Also restyles the text already typed in; setting the editor's font alone would affect new
    // text only.
    for (auto* editor : { &nameEditor, &authorEditor, &descriptionEditor })
        editor->applyFontToAllText (font);

    nameLabel.setBounds (xl, t, columnWidth, r);
    nameEditor.setBounds (o, r + t + 1, columnWidth, editorHeight);
    bankLabel.setBounds (xl, r + editorHeight + 2 * t, columnWidth, r);
    banksTree.setBounds (o, y3, columnWidth, lowerHeight);
    // Makes the tree's rows half as high again as a label row, so that they grow with the window.
    setTreeRowSize (banksTree, proportion (1.5, r));

    authorLabel.setBounds (xl + half, t, columnWidth, r);
    authorEditor.setBounds (half + o, r + t + 1, columnWidth, editorHeight);
    descriptionLabel.setBounds (xl + half, r + editorHeight + 2 * t, columnWidth, r);
    descriptionEditor.setBounds (half + o, y3, columnWidth, lowerHeight);

    // The button row: save at the right edge, cancel left of it, new bank at the left.
    const auto treeBottom = banksTree.getBottom();
    const auto y = treeBottom + t;
    const auto rowHeight = juce::jmax (0, h - treeBottom - 2 * t);
    // The button widths are worked out for this nominal height, not for rowHeight, which is
    // whatever the tree leaves free. At 900 by 600 the two are 52 and 48.
    const auto bestHeight = proportion (0.087, h);
    // What is still free in the row. Save takes its share first, then cancel, then new bank, so in
    // a narrow window the last ones shrink, down to nothing if need be, instead of overlapping.
    auto available = juce::jmax (0, w - 2 * o);

    const auto saveWidth = juce::jmin (saveButton.getBestWidthForHeight (bestHeight), available);
    saveButton.setBounds (o + available - saveWidth, y, saveWidth, rowHeight);
    available = juce::jmax (0, available - saveWidth - o / 2);

    const auto cancelWidth = juce::jmin (cancelButton.getBestWidthForHeight (bestHeight), available);
    cancelButton.setBounds (o + available - cancelWidth, y, cancelWidth, rowHeight);

    const auto newBankWidth = juce::jmin (newBankButton.getBestWidthForHeight (bestHeight),
                                          juce::jmax (0, available - cancelWidth));
    newBankButton.setBounds (o, y, newBankWidth, rowHeight);
}

void BrevinLookAndFeel::layoutSavePresetReplacePanel (juce::Component& savePreset, juce::Label& firstLabel,
                                                      juce::Label& secondLabel, juce::TextButton& firstButton,
                                                      juce::TextButton& secondButton)
{
    constexpr int buttonHeight = 26;
    const auto w = savePreset.getWidth();
    const auto h = savePreset.getHeight();
    // One text line of the panel. At 500 by 300 it is 24, so the first label runs from y 48 to 72,
    // the second starts at 80, and the buttons are at 150.
    const auto c = proportion (0.08, h);

    firstLabel.setBounds (0, 2 * c, w, c);
    secondLabel.setBounds (0, proportion (0.267, h), w, c);
    firstLabel.setFont (plainFont (0.9f * (float) c));
    secondLabel.setFont (plainFont (0.9f * (float) c));

    // Sized to their texts at the height they get.
    firstButton.changeWidthToFitText (buttonHeight);
    secondButton.changeWidthToFitText (buttonHeight);

    const auto centre = proportion (0.5, w);
    const auto gap = proportion (0.0178, w);
    // The gap goes on both sides of the middle, so the buttons flank the centre line whatever
    // their widths: in a panel 500 wide the first ends at 241 and the second starts at 259.
    firstButton.setBounds (centre - gap - firstButton.getWidth(), proportion (0.5, h), firstButton.getWidth(),
                           buttonHeight);
    secondButton.setBounds (centre + gap, proportion (0.5, h), secondButton.getWidth(), buttonHeight);
}

void BrevinLookAndFeel::layoutSavePresetNoBankPanel (juce::Component& savePreset, juce::Label& firstLabel,
                                                     juce::Label& secondLabel, juce::Component& button)
{
    const auto w = savePreset.getWidth();
    const auto h = savePreset.getHeight();
    const auto c = proportion (0.08, h);
    const auto d = proportion (0.022, w);
    const auto e = proportion (0.053, h);

    firstLabel.setBounds (d, 2 * c, w - d, e);
    firstLabel.setFont (plainFont (0.9f * (float) e));
    // Room for two lines of height e, filled by a font of 1.8 e. At 500 by 300, d is 11 and e is
    // 16, so the label is 412 by 32 at (44, 80).
    secondLabel.setBounds (4 * d, proportion (0.267, h), w - 8 * d, 2 * e);
    secondLabel.setFont (plainFont (1.8f * (float) e));
    // Six units wide and starting three units left of the middle, so it is centred: at 500 wide it
    // runs from 217 to 283.
    button.setBounds (proportion (0.5, w) - 3 * d, proportion (0.7, h), 6 * d, c);
}

int BrevinLookAndFeel::getCreateBankPanelHeight (juce::Component& savePreset)
{
    return proportion (0.127, savePreset.getHeight());
}

//==============================================================================
void BrevinLookAndFeel::layoutMidiCCLearnComponent (juce::Component& learnComponent, juce::Label& label,
                                                    juce::Component& clearButton)
{
    const auto w = learnComponent.getWidth();
    const auto h = learnComponent.getHeight();

    label.setBounds (0, 0, w, h);
    label.setFont (plainFont ((float) h));

    // The button is a square of an eighth of the width, with half its own size left free at the
    // right. In a component of 80 by 20 it is 10 by 10 at (65, 6).
    const auto c = proportion (0.125, w);
    clearButton.setBounds (w - proportion (1.5, c), juce::roundToInt ((double) (h - c + 1) * 0.5), c, c);
}

//==============================================================================
void BrevinLookAndFeel::drawFunctionComponentBackground (juce::Graphics& g, FunctionComponent& function)
{
    g.fillAll (function.findColour (functionBackgroundColourId));
}

void BrevinLookAndFeel::drawFunctionPoint (juce::Graphics& g, FunctionComponent& function,
                                           const BreakpointFunction::Point& point)
{
    // Maps the point's 0 to 1 range onto the area inside the margin and turns y over, because
    // screen y grows downwards: with a height of 100 and a margin of 10, y 1 is drawn at 10 and y
    // 0 at 90.
    const auto margin = (float) function.getInnerMargin();
    const auto cx = margin + point.x * ((float) function.getWidth() - 2.0f * margin);
    const auto cy = margin + (1.0f - point.y) * ((float) function.getHeight() - 2.0f * margin);
    const auto r = (float) getFunctionPointSize (function);

    const auto disc = [&g, cx, cy] (float radius)
    { g.fillEllipse (cx - radius, cy - radius, 2.0f * radius, 2.0f * radius); };

    // A disc in the background colour, one pixel larger, goes first and cuts a gap between the
    // point and the curve beneath it. The point covers it next, and the black dot of a selected
    // point comes last.
    g.setColour (function.findColour (functionBackgroundColourId));
    disc (r + 1.0f);

    const auto selected = function.isPointSelected (point);
    auto colour = function.findColour (selected ? functionSelectedPointColourId : functionPointColourId);

    if (function.isPointUnderMouse (point))
        colour = colour.brighter (0.4f);

    if (! function.isEnabled())
        colour = colour.withMultipliedAlpha (0.5f);

    g.setColour (colour);
    disc (r);

    if (selected)
    {
        g.setColour (Colours::black);
        disc (0.5f * r);
    }
}

void BrevinLookAndFeel::drawFunctionCurve (juce::Graphics& g, FunctionComponent& component,
                                           const BreakpointFunction& function, int numPoints)
{
    // The caller may ask for fewer points than the function has, but not for more. One point has
    // no segment, so fewer than two draw nothing.
    const auto n = juce::jmin (numPoints, function.getNumPoints());

    if (n < 2)
        return;

    const auto margin = (float) component.getInnerMargin();
    const auto spanX = (float) component.getWidth() - 2.0f * margin;
    const auto spanY = (float) component.getHeight() - 2.0f * margin;
    const auto toScreen = [margin, spanX, spanY] (float x, float y)
    { return juce::Point<float> (margin + x * spanX, margin + (1.0f - y) * spanY); };

    // The curve gets a rim a little lighter than the background, so that it stands out where it
    // passes over other drawing.
    const auto under = component.findColour (functionBackgroundColourId).brighter (0.4f);
    auto curveColour = component.findColour (functionCurveColourId);

    if (! component.isEnabled())
        curveColour = curveColour.withMultipliedAlpha (0.5f);

    for (int i = 0; i + 1 < n; ++i)
    {
        const auto left = function.getPoint (i);
        const auto right = function.getPoint (i + 1);
        const auto start = toScreen (left.x, left.y);
        const auto end = toScreen (right.x, right.y);

        juce::Path segment;
        segment.startNewSubPath (start);

        // A straight segment needs just its end point. A curved one is sampled, and the test for a
        // positive span keeps the division below from dividing by zero in a component no wider
        // than its margins.
        if (left.curvature != 0.0f && spanX > 0.0f)
        {
            // One vertex per pixel column, from the curve's own value there.
            for (auto column = std::floor (start.x) + 1.0f; column < end.x; column += 1.0f)
            {
                // Converts the pixel column back into the function's own range: with a margin of
                // 10 and a span of 200, column 60 is 0.25.
                const auto x = (column - margin) / spanX;
                segment.lineTo (toScreen (x, evaluateFunctionCurve (function, x)));
            }
        }

        // Ends exactly on the next point rather than on the last whole column, so neighbouring
        // segments meet.
        segment.lineTo (end);

        g.setColour (under);
        // The rim is 2.5 wide and the curve on top of it 1.5, which leaves half a pixel of rim on
        // either side.
        g.strokePath (segment, juce::PathStrokeType (2.5f));
        g.setColour (curveColour);
        g.strokePath (segment, juce::PathStrokeType (1.5f));
    }
}

int BrevinLookAndFeel::getFunctionPointSize (FunctionComponent& function)
{
    // Serves as a radius in drawFunctionPoint: a component 500 wide gets points of radius 6.
    return proportion (0.012, function.getWidth());
}

//==============================================================================
void BrevinLookAndFeel::drawMultiSliderBackground (juce::Graphics& g, juce::Component& multiSlider)
{
    // The two outlines sit in the slider's own corner, wherever the slider is in its parent.
    const auto w = (float) juce::jmax (0, multiSlider.getWidth() - 2);
    // Two less than the slider's size, to make room for two frames one pixel apart. For 100 wide
    // the value is 98: the lighter frame covers 2 to 100 and the darker one 1 to 99.
    const auto h = (float) juce::jmax (0, multiSlider.getHeight() - 2);
    const auto outline = multiSlider.findColour (multiSliderOutlineColourId);

    g.fillAll (multiSlider.findColour (multiSliderBackgroundColourId));

    // Drawn first, so that the darker frame covers it where they meet; what remains visible looks
    // like a lit edge at the lower right.
    g.setColour (outline.brighter (0.8f));
    g.drawRect (juce::Rectangle<float> (2.0f, 2.0f, w, h), 1.0f);

    g.setColour (outline);
    g.drawRect (juce::Rectangle<float> (1.0f, 1.0f, w, h), getMultiSliderOutlineThickness (multiSlider));
}

float BrevinLookAndFeel::getMultiSliderHorizontalSpacing (juce::Component& multiSlider)
{
    // One percent of the width, held between 1 and 4: 250 gives 2.5, and the limits are reached at
    // 100 and 400.
    return juce::jlimit (1.0f, 4.0f, 0.01f * (float) multiSlider.getWidth());
}

float BrevinLookAndFeel::getMultiSliderVerticalSpacing (juce::Component& multiSlider)
{
    // Two percent of the height, held between 2 and 8: 300 gives 6, and the limits are reached at
    // 100 and 400.
    return juce::jlimit (2.0f, 8.0f, 0.02f * (float) multiSlider.getHeight());
}

float BrevinLookAndFeel::getMultiSliderOutlineThickness (juce::Component&)
{
    return 1.0f;
}

//==============================================================================
void BrevinLookAndFeel::drawPluginWidgetMidiLearnOverlay (juce::Graphics& g, juce::Component& widget,
                                                          bool isMouseOver, bool isLearning)
{
    const auto w = widget.getWidth();
    const auto h = widget.getHeight();
    // The marks are corner brackets whose arms take a tenth of each side: a widget of 100 by 40
    // gets arms 10 wide and 4 high, and its middle stays uncovered.
    const auto a = proportion (0.1, w);
    const auto b = proportion (0.1, h);

    // Whole pixels whatever the display: the marks must stay visible.
    g.setColour (getOwnColour (isMouseOver || isLearning ? midiLearnOverlayActiveColourId : midiLearnOverlayColourId));
    g.fillRect (0, 0, a, 1);
    g.fillRect (0, 0, 1, b);
    g.fillRect (w - a, 0, a, 1);
    g.fillRect (w - 1, 0, 1, b);
    g.fillRect (0, h - b, 1, b);
    g.fillRect (0, h - 1, a, 1);
    g.fillRect (w - 1, h - b, 1, b);
    g.fillRect (w - a, h - 1, a, 1);
}

int BrevinLookAndFeel::getMidiCCLearnCallOutWidth (juce::Component& widget)
{
    // A tenth of the editor's width, but not below 80, so it starts to grow once the editor is
    // wider than 800.
    if (auto* editor = enclosingEditor (widget))
        return juce::jmax (80, proportion (0.1, editor->getEditorComponent().getWidth()));

    return 80;
}

int BrevinLookAndFeel::getMidiCCLearnCallOutHeight (juce::Component& widget)
{
    // Taken from the editor's width, like the call-out's width, so the box keeps its shape of four
    // to one: an editor 1000 wide gives 100 by 25.
    if (auto* editor = enclosingEditor (widget))
        return juce::jmax (20, proportion (0.025, editor->getEditorComponent().getWidth()));

    return 20;
}

//==============================================================================
int BrevinLookAndFeel::getPopupBubbleAllowedPlacement (juce::BubbleComponent&)
{
    // With all four sides allowed, JUCE is free to put the bubble where there is room.
    return juce::BubbleComponent::above | juce::BubbleComponent::below | juce::BubbleComponent::left | juce::BubbleComponent::right;
}

juce::Font BrevinLookAndFeel::getPopupBubbleFont (juce::BubbleComponent&, juce::Component& target)
{
    // Follows the editor around the target and not referenceHeight, so each open editor gets a
    // size that suits it: 700 high gives 20. A target outside an editor gets a fixed 20.
    if (auto* editor = enclosingEditor (target))
        return monospacedFont.withHeight (juce::jmax (11.0f, (float) editor->getEditorComponent().getHeight() / 35.0f));

    return monospacedFont.withHeight (20.0f);
}

//==============================================================================
juce::Rectangle<int> BrevinLookAndFeel::getDraggableComponentContentArea (juce::Component& draggable)
{
    // The upper 6 % is the grip band; drawDraggableComponent takes the band's height from this
    // area's y. Both values are cut down, so a pixel can be left over at the bottom: a height of
    // 30 gives a y of 1 and a content height of 28.
    const auto h = draggable.getHeight();
    return { 0, truncatedProportion (0.06, h), draggable.getWidth(), truncatedProportion (0.94, h) };
}

void BrevinLookAndFeel::drawDraggableComponent (juce::Graphics& g, juce::Component& draggable,
                                                juce::Rectangle<int> area)
{
    const auto w = (float) draggable.getWidth();
    const auto h = (float) draggable.getHeight();
    const auto corner = (float) truncatedProportion (0.02, area.getHeight());

    g.setColour (draggable.findColour (draggableComponentBackgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, corner);

    // A disabled component shows its plain background, with neither band nor grip.
    if (! draggable.isEnabled())
        return;

    // The grip band above the content, rounded at its two top corners only.
    const auto overItself = draggable.isMouseOver (false);
    // The band fills the space above the content area, limited to the component's own height.
    const auto bandHeight = juce::jmin (h, (float) area.getY());
    const auto bandColour = draggable.findColour (overItself ? draggableComponentIconOverColourId
                                                             : draggableComponentIconColourId);
    juce::Path band;
    band.addRoundedRectangle (0.0f, 0.0f, w, bandHeight, corner, corner, true, true, false, false);
    g.setColour (bandColour);
    g.fillPath (band);

    // The first call above looks at the component itself and this one includes its children, so
    // the code below runs just when the mouse is over a child.
    if (overItself || ! draggable.isMouseOver (true))
        return;

    // Over a child: the grip shows at the band's right end.
    const auto m = juce::jmin (w, 0.1f * bandHeight);
    const auto s = juce::jmin (w - m, bandHeight);
    const juce::Rectangle<float> gripArea (w - m - s + 0.2f * s, 0.2f * s, juce::jmax (0.0f, 0.6f * s),
                                           juce::jmax (0.0f, bandHeight - 0.4f * s));

    // In a very small component the margins use up the space, and the scaling below needs a real
    // area.
    if (gripArea.getWidth() <= 0.0f || gripArea.getHeight() <= 0.0f)
        return;

    const auto grip = gripIcon();
    g.setColour (bandColour.contrasting (0.7f));
    g.fillPath (grip, grip.getTransformToScaleToFit (gripArea, true));
}

void BrevinLookAndFeel::drawDraggableComponentOutline (juce::Graphics& g, juce::Component& draggable)
{
    // Moves in so that the thin line, which is centred on its path, is not cut off at the
    // component's edge.
    const auto inset = getHairlineInset();
    const juce::Rectangle<float> frame (inset, inset, juce::jmax (0.0f, (float) draggable.getWidth() - 2.0f * inset),
                                        juce::jmax (0.0f, (float) draggable.getHeight() - 2.0f * inset));

    // Children count as part of the component here, so the outline stays lit while the mouse is
    // over its content.
    g.setColour (draggable.findColour (draggable.isMouseOver (true) ? draggableComponentOutlineOverColourId
                                                                    : draggableComponentOutlineColourId));
    g.drawRoundedRectangle (frame, 6.0f, getHairlineThickness());
}

void BrevinLookAndFeel::drawDraggableComponentsSlot (juce::Graphics& g, DraggableComponentsSlot& slot)
{
    g.setColour (slot.findColour (draggableComponentsSlotBackgroundColourId));
    g.fillRect (0, 0, slot.getWidth(), slot.getHeight());

    const auto cells = slot.getCellBounds();

    g.setColour (slot.findColour (draggableComponentsSlotCellColourId));

    // Fills first and outlines second, in two passes over the same list, so that no cell's fill
    // can paint over a neighbour's outline.
    for (const auto& cell : cells)
        g.fillRoundedRectangle (cell.toFloat(), 6.0f);

    g.setColour (slot.findColour (draggableComponentsSlotOutlineColourId));

    for (const auto& cell : cells)
        g.drawRoundedRectangle (cell.toFloat().reduced (getHairlineInset()), 6.0f, getHairlineThickness());
}

//==============================================================================
void BrevinLookAndFeel::layoutPresetsManagerComponent (juce::Component& manager, juce::Component& mainComponent,
                                                       juce::Label& firstLabel, juce::Label& secondLabel,
                                                       juce::Component& button)
{
    const auto w = manager.getWidth();
    const auto h = manager.getHeight();
    const auto m = proportion (0.0167, h);
    mainComponent.setBounds (m, m, juce::jmax (0, w - 2 * m), juce::jmin (h - m, juce::jmax (0, h - 2 * m)));

    // Column and row units for the strip at the bottom. At 600 by 600, f is 10 and g is 20, so the
    // strip starts at y 540, the first label is 140 by 40, and the button is 60 by 50 at x 500.
    const auto f = proportion (0.0167, w);
    const auto g = proportion (0.033, h);
    const auto y = h - 3 * g;

    firstLabel.setBounds (m, y, 14 * f, 2 * g);
    secondLabel.setBounds (m + 14 * f, y, w - proportion (0.34, w), 2 * g);
    firstLabel.setFont (plainFont (1.8f * (float) g));
    secondLabel.setFont (plainFont (1.8f * (float) g));
    button.setBounds (w - 10 * f, y, 6 * f, 5 * m);
}

void BrevinLookAndFeel::layoutPresetsFreezerComponent (juce::Component& freezer, juce::Label& explanationLabel,
                                                       ButtonsListBox& parametersList, juce::TextButton& rightTopButton,
                                                       juce::TextButton& rightBottomButton,
                                                       juce::Component& leftTopButton,
                                                       juce::Component& leftBottomButton)
{
    const auto w = freezer.getWidth();
    const auto h = freezer.getHeight();
    const auto d = proportion (0.033, h);
    const auto top = juce::jmin (h, 4 * d);

    explanationLabel.setBounds (0, 0, w, top);
    explanationLabel.setFont (plainFont (1.5f * (float) d));

    const auto m = proportion (0.013, h);
    const auto bh = proportion (0.073, h);
    const auto rest = juce::jmax (0, h - top);
    // The button band holds two rows and four margins: two above, one between the rows and one
    // below. At 400 by 600 that is 4 * 8 + 2 * 44 = 120, and the list keeps 400 of the 520 pixels
    // under the label.
    const auto band = juce::jmin (rest, 4 * m + 2 * bh);
    const auto innerWidth = juce::jmax (0, w - 2 * d);

    // Must be placed before the rows below, which start from its bottom edge.
    parametersList.setBounds (d + m, top, juce::jmax (0, innerWidth - m), rest - band);
    parametersList.setRowHeight (2 * d); // lays the list out again when it changes

    // Two rows of two buttons under the list.
    const auto firstRow = parametersList.getBottom() + juce::jmin (2 * m, band);
    const auto secondRow = firstRow + bh + m;
    // Both right-hand buttons get the wider one's best width, or half the row if that is more, and
    // the left column takes the rest. At 400 wide and 600 high with short texts, the columns are
    // 176 each, at x 20 and 204. Long texts widen the right column at the left one's expense.
    const auto bestWidth = juce::jmax (rightTopButton.getBestWidthForHeight (bh),
                                       rightBottomButton.getBestWidthForHeight (bh));
    const auto rightWidth = juce::jmin (innerWidth, juce::jmax (bestWidth, (innerWidth - m) / 2));
    const auto rightX = d + innerWidth - rightWidth;
    const auto leftWidth = juce::jmax (0, innerWidth - rightWidth - m);

    rightTopButton.setBounds (rightX, firstRow, rightWidth, bh);
    rightBottomButton.setBounds (rightX, secondRow, rightWidth, bh);
    leftTopButton.setBounds (d, firstRow, leftWidth, bh);
    leftBottomButton.setBounds (d, secondRow, leftWidth, bh);
}

//==============================================================================
void BrevinLookAndFeel::drawPresetInfoBackground (juce::Graphics& g, juce::Component& infoPanel)
{
    const auto c = getOwnColour (presetInfoBackgroundColourId);
    const auto w = (float) infoPanel.getWidth();
    const auto h = (float) infoPanel.getHeight();
    const auto t = getHairlineThickness();

    g.setColour (c.darker (0.04f));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 4.0f);

    g.setColour (c.darker (0.185f));
    // Moving in by half the line's thickness keeps the stroke inside the panel, and the jmax calls
    // cover a panel thinner than the line.
    g.drawRoundedRectangle (t * 0.5f, t * 0.5f, juce::jmax (0.0f, w - t), juce::jmax (0.0f, h - t), 4.0f, t);
}

void BrevinLookAndFeel::layoutPresetInfoComponent (juce::Component& infoPanel, juce::Label& nameLabel,
                                                   juce::Component& nameValue, juce::Label& bankLabel,
                                                   juce::Component& bankValue, juce::Label& authorLabel,
                                                   juce::Component& authorValue, juce::Label& descriptionLabel,
                                                   juce::Component& description)
{
    const auto w = juce::jmax (0, infoPanel.getWidth());
    const auto h4 = juce::jmax (0, infoPanel.getHeight() - 4);
    const auto half = juce::jmin (truncatedProportion (0.5, infoPanel.getWidth()), w);

    // Captions are measured in the font they are drawn in.
    const auto textWidth = [] (juce::Label& label)
    { return (int) std::ceil (label.getLookAndFeel().getLabelFont (label).getStringWidthFloat (label.getText())); };

    // The widest of the three captions plus 20 pixels sets the column for all of them, so the
    // values line up. It is capped at half the panel, which leaves a value no width but never a
    // negative one.
    const auto captionWidth = juce::jmin (half, 20 + juce::jmax (textWidth (nameLabel), textWidth (bankLabel), textWidth (authorLabel)));

    auto y = 2;
    auto left = h4;

    // Hands out rows of 20 pixels with gaps of 2 until the height is used up: y is 2, 24, 46 and
    // 68. When space runs out, rows get lower and finally have no height, instead of running past
    // the panel.
    const auto nextRow = [&y, &left]
    {
        const auto rowHeight = juce::jmin (20, left);
        const auto rowY = y;
        left -= rowHeight;
        const auto gap = juce::jmin (2, left);
        left -= gap;
        y += rowHeight + gap;
        return std::make_pair (rowY, rowHeight);
    };

    const std::pair<juce::Label*, juce::Component*> rows[] = {
        { &nameLabel, &nameValue }, { &bankLabel, &bankValue }, { &authorLabel, &authorValue }
    };

    for (const auto& [caption, value] : rows)
    {
        const auto [rowY, rowHeight] = nextRow();
        caption->setBounds (0, rowY, captionWidth, rowHeight);
        value->setBounds (captionWidth, rowY, half - captionWidth, rowHeight);
    }

    // The description's caption on a row of its own, its text across the right half.
    const auto [captionY, captionHeight] = nextRow();
    descriptionLabel.setBounds (0, captionY, half, captionHeight);

    // A gap of 2 between the halves, or less if the panel has no room for it. At 400 by 100 the
    // description is 196 high less nothing across: it starts at (202, 2) and measures 198 by 96.
    const auto g = juce::jmin (2, w - half);
    description.setBounds (half + g, 2, w - half - g, h4);
}

//==============================================================================
void BrevinLookAndFeel::layoutPresetsBrowserTabbedComponent (juce::Component& browser, juce::TextEditor& searchEditor,
                                                             juce::Component& clearSearchButton,
                                                             juce::Drawable& searchIcon, juce::Component& recentTab)
{
    const auto w = browser.getWidth();
    const auto h = browser.getHeight();
    const auto e = proportion (0.07, h);
    // The search controls line up with the right edge of this tab, so it must have its bounds
    // before this runs.
    const auto right = recentTab.getRight();

    searchEditor.setBounds (right - proportion (0.2, w), 0, proportion (0.17, w), e);
    searchEditor.applyFontToAllText (plainFont ((float) proportion (0.0596, h)));

    // The clear button fits in the strip that the search box leaves free at the right: for a width
    // of 800 and a right edge of 800, the box covers 640 to 776 and the button 777 to 799.
    const auto l = proportion (0.0276, w);
    clearSearchButton.setBounds (right - l - 1, proportion (0.007, h), l, l);

    const auto m = proportion (0.052, w);
    const auto u = proportion (0.042, h);

    // An icon cannot be fitted into an empty area, so a browser without a size yet leaves its
    // transform alone. At 800 by 500 the icon gets the 42 pixels left of the search box.
    if (m > 0 && u > 0)
        searchIcon.setTransformToFit (juce::Rectangle<float> ((float) (searchEditor.getX() - m),
                                                              (float) proportion (0.0175, h), (float) m, (float) u),
                                      juce::RectanglePlacement::centred);

    const auto sizePage = [e, u] (juce::Component* content)
    {
        // The cast also covers content that is null or of another kind; such tabs are passed over.
        // Trees and lists get the search box's height as their row height, so the browser scales
        // as a whole.
        if (auto* page = dynamic_cast<PresetsBrowserPage*> (content))
        {
            if (auto* tree = page->getBanksTree())
                setTreeRowSize (*tree, e);

            page->getPresetsList().setRowHeight (juce::jmax (1, e));
            page->setPanelFonts (u);
        }
    };

    // Every bank page (a tab's content is not a child while another tab shows), then the
    // recent presets.
    if (auto* tabs = dynamic_cast<juce::TabbedComponent*> (&browser))
        for (int i = 0; i < tabs->getNumTabs(); ++i)
            if (auto* content = tabs->getTabContentComponent (i); content != &recentTab)
                sizePage (content);

    sizePage (&recentTab);
}

//==============================================================================
void BrevinLookAndFeel::fillPresetsTableRowBackground (PresetsTable&, juce::Graphics& g, int rowNumber, int, int,
                                                       bool rowIsSelected)
{
    // Selection comes before the stripes. Rows count from 0, so the first one takes the even
    // colour.
    const auto id = rowIsSelected ? presetsTableSelectedRowColourId
                                  : (rowNumber % 2 != 0 ? presetsTableOddRowColourId : presetsTableEvenRowColourId);
    g.fillAll (getOwnColour (id));
}

void BrevinLookAndFeel::setUpPresetsTableHeader (PresetsTable&, juce::TableHeaderComponent& header)
{
    // Renames a column that is already there and adds it otherwise, so calling this again, for
    // instance after a language change, makes no duplicates and leaves the widths alone. The false
    // argument makes the search include hidden columns.
    const auto setColumn = [&header] (int columnId, const juce::String& name, int width)
    {
        if (header.getIndexOfColumnId (columnId, false) >= 0)
            header.setColumnName (columnId, name);
        else
            header.addColumn (name, columnId, width);
    };

    setColumn (1, TRANS ("Bank"), 100);
    setColumn (2, TRANS ("Preset Name"), 200);

    // A table list sets its header's bounds itself, so the height has to go through the table;
    // setting it on the header would last until the next layout. A header that stands alone is
    // sized directly.
    if (auto* table = dynamic_cast<juce::TableListBox*> (header.getParentComponent()))
        table->setHeaderHeight (22);
    else
        header.setSize (header.getWidth(), 22);

    // Lets the columns share the full width of the table, so the widths given above act as
    // starting proportions.
    header.setStretchToFitActive (true);
}

//==============================================================================
int BrevinLookAndFeel::getButtonsListBoxRowHeight (ButtonsListBox& listBox)
{
    // Keeps the height the list was given, such as the one set by layoutPresetsFreezerComponent,
    // rather than imposing one.
    return listBox.getRowHeight();
}

} // namespace brevin
