#include "framework/gui/BrevinLookAndFeel.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel_DocumentWindowButton.h"
#include "framework/gui/FilledPathButton.h"
#include "framework/gui/GenericComponentAnimator.h"

#include "BrevinGuiResources.h"

#include <cmath>

namespace brevin
{

namespace
{
using juce::Colour;
namespace Colours = juce::Colours;

// Fixed colours of this look-and-feel's drawings (the themeable ones are colour ids).
const Colour menuSeparatorColour{0x66999999};
const Colour tableHeaderBackground{0xffbfbfbf}; // light grey, darker by 0.1
const Colour tableHeaderTextColour{0xff353535}; // dark grey, darker by 0.6
const Colour tableSortArrowColour{0x99000000};
const Colour callOutFillColour{0xfc242424};

Colour withAlphaByte (Colour c, int alpha)
{
    return c.withAlpha ((juce::uint8) juce::jlimit (0, 255, alpha));
}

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
    static const std::vector<std::pair<int, juce::uint32>> table = []
    {
        const auto argb = [] (Colour c)
        { return c.getARGB(); };
        const auto greyText = argb (Colours::lightgrey.darker (0.65f).brighter (0.3f));
        const auto slotBackground = Colour (0xff111111);

        return std::vector<std::pair<int, juce::uint32>>{
            {textButtonTextOverColourId, 0xffd3d3d3},
            {popupMenuSectionHeaderBackgroundColourId, 0xff555555},
            {widgetValueColourId, 0xffffffff},
            {juce::TextButton::buttonColourId, 0xff808080},
            {juce::TextButton::buttonOnColourId, 0xff808080},
            {juce::TextButton::textColourOffId, greyText},
            {juce::TextButton::textColourOnId, 0xffa56b2a},
            {juce::DrawableButton::backgroundColourId, 0x00000000},
            {juce::DrawableButton::backgroundOnColourId, 0x00000000},
            {juce::TooltipWindow::textColourId, 0xffd3d3d3},
            {juce::TooltipWindow::outlineColourId, 0xff808080},
            {juce::TooltipWindow::backgroundColourId, 0xff000000},
            {juce::BubbleComponent::backgroundColourId, 0xff000000},
            {juce::BubbleComponent::outlineColourId, 0xff808080},
            {juce::Slider::textBoxTextColourId, 0xff808080},
            {juce::Slider::textBoxBackgroundColourId, 0x00000000},
            {juce::Slider::textBoxHighlightColourId, 0xff808080},
            {juce::Slider::textBoxOutlineColourId, 0x00000000},
            {juce::Slider::rotarySliderFillColourId, 0xffa56b2a},
            {juce::Slider::textBoxTextColourId, argb (Colours::lightgrey.darker (0.65f).brighter (0.2f))},
            {juce::Slider::textBoxHighlightColourId, 0xff9babda},
            {juce::Label::backgroundWhenEditingColourId, 0x00000000},
            {juce::TextEditor::focusedOutlineColourId, 0xff9babda},
            {juce::TabbedComponent::backgroundColourId, 0x00000000},
            {juce::TabbedButtonBar::tabTextColourId, 0xff000000},
            {juce::TabbedButtonBar::frontTextColourId, 0xff000000},
            {juce::TabbedButtonBar::tabOutlineColourId, 0xff555555},
            {juce::DirectoryContentsDisplayComponent::highlightColourId, 0xff9babda},
            {0x0CDBD8D3, 0xff555555},
            {0x0C4B7E90, 0x00000000},
            {0x0C9127E0, 0x00000000},
            {presetsBrowserFactoryTabColourId, 0xffd3d3d3},
            {presetsBrowserUserTabColourId, 0xffd3d3d3},
            {presetsBrowserRecentTabColourId, 0xffd3d3d3},
            {confirmDialogBackgroundColourId, 0xffd3d3d3},
            {confirmDialogTextColourId, 0xff000000},
            {presetsTableBackgroundColourId, 0xffd3d3d3},
            {0x0C2296FE, 0xff555555},
            {presetsTableSelectedRowColourId, 0xff9babda},
            {presetsTableEvenRowColourId, argb (Colours::whitesmoke.darker (0.1f))},
            {presetsTableOddRowColourId, argb (Colours::whitesmoke.darker (0.15f))},
            {presetsTableSelectedCellColourId, 0xffb7c3e4},
            {presetsTableOddRowTextColourId, 0xff000000},
            {presetsTableEvenRowTextColourId, 0xff000000},
            {presetsTableOddRowSelectedTextColourId, 0xff000000},
            {presetsTableEvenRowSelectedTextColourId, 0xff000000},
            {juce::DirectoryContentsDisplayComponent::highlightColourId, 0xff9babda},
            {juce::DirectoryContentsDisplayComponent::textColourId, 0xff000000},
            {presetInfoBackgroundColourId, 0xffd3d3d3},
            {presetInfoLabelColourId, 0xff555555},
            {presetInfoTextColourId, 0xff000000},
            {juce::ResizableWindow::backgroundColourId, 0xffd3d3d3},
            {0x0CEF08C0, 0xffd3d3d3},
            {updateChangeLogBackgroundColourId, 0xffd3d3d3},
            {0x00C80060, 0xff000000},
            {midiCCLearnTextColourId, 0xffd3d3d3},
            {midiCCLearnClearButtonColourId, 0xff808080},
            {midiCCLearnClearButtonOverColourId, 0xffd3d3d3},
            {midiCCLearnClearButtonDownColourId, 0xff555555},
            {barBackgroundColourId, 0xff000000},
            {barSeparatorColourId, argb (Colours::black.contrasting (0.2f))},
            {headerLogoColourId, argb (Colours::grey.brighter (0.1f))},
            {barIconOverColourId, argb (Colours::grey.brighter (0.4f))},
            {barAccentColourId, 0xffa56b2a},
            {presetArrowColourId, 0xff808080},
            {barTextColourId, argb (Colours::lightgrey.darker (0.4f))},
            {barIconColourId, 0xff808080},
            {midiLearnIndicatorOnColourId, 0xffa56b2a},
            {pluginWindowBackgroundColourId, 0xffd3d3d3},
            {juce::ResizableWindow::backgroundColourId, 0xffd3d3d3},
            {tooltipDisplayBackgroundColourId, 0x00000000},
            {tooltipDisplayTextColourId, 0xffd3d3d3},
            {tooltipDisplayEmptyTextColourId, 0xffd3d3d3},
            {tooltipDisplayBoldTextColourId, 0xffd3d3d3},
            {buttonsListBoxBackgroundColourId, 0x00000000},
            {0x0CEF67E0, 0xff000000},
            {0x0CE961C0, 0xff555555},
            {juce::PopupMenu::highlightedTextColourId, 0xffa56b2a},
            {midiLearnOverlayActiveColourId, 0xffcd853f},
            {midiLearnOverlayColourId, 0xff9babda},
            {savePresetBackgroundColourId, 0x00ffffff},
            {savePresetTextColourId, 0xff000000},
            {0x0CEF68C0, 0xff808080},
            {0x0CEF67F0, 0xffd3d3d3},
            {functionBackgroundColourId, 0xff000000},
            {functionPointColourId, 0xffa56b2a},
            {functionSelectedPointColourId, 0xff9babda},
            {0x0C9821F0, 0xff9babda},
            {functionCurveColourId, 0xffa56b2a},
            {0x0C098AAB, 0x00000000},
            {0x0C01CEAB, 0x00000000},
            {0x0CCEFEA2, 0xffd3d3d3},
            {multiSliderBackgroundColourId, 0xff000000},
            {0x0C2341F0, 0xb29babda},
            {multiSliderOutlineColourId, 0xff555555},
            {0x0C2391F0, 0xb2a56b2a},
            {0x0C099FAB, 0x00000000},
            {0x0C086FAB, 0x00000000},
            {0x0CC2CDA2, 0xffd3d3d3},
            {displayTextBackgroundColourId, argb (Colours::lightgrey.darker (0.04f))},
            {displayTextColourId, 0xff000000},
            {filledPathButtonBackgroundDownColourId, 0xff555555},
            {filledPathButtonBackgroundColourId, 0xff555555},
            {filledPathButtonBackgroundOverColourId, 0xff555555},
            {filledPathButtonPathDownColourId, 0xffffa500},
            {filledPathButtonPathColourId, 0xffd3d3d3},
            {filledPathButtonPathOverColourId, 0xffadd8e6},
            {buttonsDropDownListButtonColourId, 0xff808080},
            {buttonsDropDownListTextColourId, greyText},
            {draggableComponentsSlotBackgroundColourId, slotBackground.getARGB()},
            {draggableComponentsSlotOutlineColourId, argb (slotBackground.contrasting (0.2f))},
            {draggableComponentsSlotCellColourId, argb (slotBackground.contrasting (0.4f))},
            {draggableComponentBackgroundColourId, 0xff111111},
            {draggableComponentOutlineColourId, 0xff111111},
            {draggableComponentOutlineOverColourId, argb (slotBackground.contrasting (0.25f))},
            {draggableComponentIconColourId, 0xff111111},
            {draggableComponentIconOverColourId, argb (slotBackground.contrasting (0.25f))},
            {juce::AlertWindow::backgroundColourId, 0xffd3d3d3},
            {juce::AlertWindow::textColourId, 0xff000000},
            {juce::ProgressBar::backgroundColourId, argb (Colours::lightgrey.brighter (0.4f))},
            {juce::ProgressBar::foregroundColourId, 0xff555555},
        };
    }();

    return table;
}

//==============================================================================
BrevinLookAndFeel::BrevinLookAndFeel()
{
    sharedFonts = SharedFonts::acquire();

    sharedRegular = sharedFonts->regular;
    sharedBold = sharedFonts->bold;
    sharedMonospaced = sharedFonts->monospaced;

    for (const auto& [id, argb] : getDefaultColourTable())
        setColour (id, Colour (argb));

    folderImages[0] = juce::ImageCache::getFromMemory (BrevinGuiResources::FolderStyle0_png, BrevinGuiResources::FolderStyle0_pngSize);
    folderImages[1] = juce::ImageCache::getFromMemory (BrevinGuiResources::FolderStyle2_png, BrevinGuiResources::FolderStyle2_pngSize);
    folderImages[2] = juce::ImageCache::getFromMemory (BrevinGuiResources::FolderStyle3_png, BrevinGuiResources::FolderStyle3_pngSize);
    folderImages[3] = juce::ImageCache::getFromMemory (BrevinGuiResources::FolderStyle1_png, BrevinGuiResources::FolderStyle1_pngSize);

    regularFont = sharedRegular;
    boldFont = sharedBold;
    monospacedFont = sharedMonospaced;
}

BrevinLookAndFeel::~BrevinLookAndFeel()
{
    // Our references go first, so that the last look-and-feel frees the typefaces themselves.
    regularFont = boldFont = monospacedFont = juce::Font();
    sharedRegular = sharedBold = sharedMonospaced = juce::Font();

    sharedFonts = nullptr;
    SharedFonts::release();

    for (auto& image : folderImages)
        image = juce::Image();
}

const juce::Image& BrevinLookAndFeel::getFolderImage (int iconFolderStyle) const noexcept
{
    return folderImages[(size_t) folderImageIndex (iconFolderStyle)];
}

Colour BrevinLookAndFeel::getOwnColour (int colourId) const
{
    return isColourSpecified (colourId) ? findColour (colourId) : Colours::black;
}

juce::Font BrevinLookAndFeel::withBoldStyle (const juce::Font& font) const
{
    if (!font.isBold() && font.getTypefaceName() == regularFont.getTypefaceName() && font.getTypefaceStyle() == regularFont.getTypefaceStyle())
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
    const auto thickness = !enabled ? 0.4f : (shouldDrawButtonAsHighlighted || shouldDrawButtonAsDown ? 1.2f : 0.7f);
    const auto inset = [thickness] (bool connected)
    { return connected ? 0.1f : thickness * 0.5f; };

    auto base = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f);

    if (shouldDrawButtonAsDown)
        base = base.contrasting (0.2f);
    else if (shouldDrawButtonAsHighlighted)
        base = base.contrasting (0.1f);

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
    return regularFont.withHeight (juce::jmin (15.0f, 0.6f * (float) buttonHeight));
}

void BrevinLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto font = getTextButtonFont (button, button.getHeight());
    g.setFont (font);
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId)
                     .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    const auto yIndent = juce::jmin (4, juce::roundToInt (0.3f * (float) button.getHeight()));
    const auto cornerSize = juce::jmin (button.getWidth(), button.getHeight()) / 2;
    const auto fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
    const auto leftIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const auto rightIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const auto textWidth = button.getWidth() - leftIndent - rightIndent;

    if (textWidth > 0)
        g.drawFittedText (button.getButtonText(), leftIndent, yIndent, textWidth, button.getHeight() - 2 * yIndent,
                          juce::Justification::centred, 2);
}

void BrevinLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                          bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto hover = GenericComponentAnimator::getHoverAmount (button, shouldDrawButtonAsHighlighted);
    const auto scale = 0.95f + 0.05f * hover;
    const auto width = (float) button.getWidth();
    const auto height = (float) button.getHeight();

    if (button.getButtonText().isEmpty())
    {
        const auto size = scale * 0.85f * juce::jmin (width, height);
        drawTickBox (g, button, (width - size) * 0.5f, (height - size) * 0.5f, size, size, button.getToggleState(),
                     button.isEnabled(), shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
        return;
    }

    const auto fontSize = juce::roundToInt (0.5f * height);
    const auto tickWidth = 1.1f * (float) fontSize;
    const auto size = scale * tickWidth;
    drawTickBox (g, button, 4.0f, (height - size) * 0.5f, size, size, button.getToggleState(), button.isEnabled(),
                 shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));

    if (!button.isEnabled())
        g.setOpacity (0.5f);

    g.setFont (regularFont.withHeight ((float) fontSize));

    const auto textX = (int) juce::jmin (tickWidth + 9.0f, width - 2.0f);
    g.drawFittedText (button.getButtonText(), textX, 0, button.getWidth() - textX - 2, button.getHeight(),
                      juce::Justification::centredLeft, 10);
}

void BrevinLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component&, float x, float y, float w, float h,
                                     bool ticked, bool isEnabled, bool, bool shouldDrawButtonAsDown)
{
    const auto toBox = juce::AffineTransform::scale (w / 9.0f, h / 9.0f).translated (x, y);

    juce::Path box;
    box.addRoundedRectangle (0.0f, 1.5f, 6.0f, 6.0f, 1.0f);

    g.setColour (isEnabled ? withAlphaByte (Colours::blue, shouldDrawButtonAsDown ? 0x4c : 0x1a)
                           : withAlphaByte (Colours::lightgrey, 0x1a));
    g.fillPath (box, toBox);

    g.setColour (withAlphaByte (Colours::black, 0x99));
    g.strokePath (box, juce::PathStrokeType (0.9f), toBox);

    if (ticked)
    {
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
    if (bar.getWidth() == bar.getHeight())
    {
        juce::LookAndFeel_V3::drawProgressBar (g, bar, width, height, progress, textToShow);
        return;
    }

    const auto barWidth = (float) bar.getWidth();
    const auto barHeight = (float) bar.getHeight();
    const auto corner = 0.2f * barHeight;
    const auto background = bar.findColour (juce::ProgressBar::backgroundColourId);
    const auto foreground = bar.findColour (juce::ProgressBar::foregroundColourId);

    g.setColour (background);
    g.fillRoundedRectangle (0.0f, 0.0f, barWidth, barHeight, corner);

    if (progress >= 0.0 && progress <= 1.0)
    {
        juce::Path track;
        track.addRoundedRectangle (0.0f, 0.0f, barWidth, barHeight, corner);

        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (track);
        g.setColour (foreground);
        g.fillRoundedRectangle (0.0f, 0.0f, (float) progress * barWidth, barHeight, corner);
    }
    else if (width > 0 && height > 0)
    {
        // Indeterminate: stripes that move a little at every repaint.
        const auto period = 2 * height;
        const auto phase = (int) ((juce::Time::getMillisecondCounter() / 15) % (juce::uint32) period);

        juce::Path stripes;

        for (auto x = (float) -phase; x < (float) (width + period); x += (float) period)
            stripes.addQuadrilateral (x, 0.0f, x + (float) height, 0.0f, x, (float) height, x - (float) height,
                                      (float) height);

        juce::Image fill (juce::Image::ARGB, width, height, true);
        {
            juce::Graphics fillGraphics (fill);
            fillGraphics.setColour (foreground);
            fillGraphics.fillRoundedRectangle (0.0f, 0.0f, barWidth, barHeight, corner);
        }

        g.setTiledImageFill (fill, 0, 0, 1.0f);
        g.fillPath (stripes);
    }

    if (textToShow.isNotEmpty())
    {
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

void BrevinLookAndFeel::MyCaretComponent::setCaretPosition (const juce::Rectangle<int>& characterArea)
{
    juce::CaretComponent::setCaretPosition (characterArea);
    setBounds (characterArea.getX(), characterArea.getY(), 1, characterArea.getHeight());
}

juce::CaretComponent* BrevinLookAndFeel::createCaretComponent (juce::Component* keyFocusOwner)
{
    return new MyCaretComponent (keyFocusOwner);
}

//==============================================================================
void BrevinLookAndFeel::drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File&,
                                            const juce::String& filename, juce::Image* icon,
                                            const juce::String& fileSizeDescription,
                                            const juce::String& fileTimeDescription, bool isDirectory,
                                            bool isItemSelected, int, juce::DirectoryContentsDisplayComponent& list)
{
    auto* listComponent = dynamic_cast<juce::Component*> (&list);
    const auto colourOf = [this, listComponent] (int id)
    { return listComponent != nullptr ? listComponent->findColour (id) : findColour (id); };

    // The selection band leaves two pixels above and below, as the icon does, so that it shows
    // at the row heights the trees use (about 18 to 40 pixels).
    if (isItemSelected && height > 4)
    {
        g.setColour (colourOf (juce::DirectoryContentsDisplayComponent::highlightColourId));
        g.fillRect (0, 2, width, height - 4);
    }

    const auto x = juce::roundToInt (1.5f * (float) height);
    g.setColour (Colours::black);

    const juce::Image* image = icon;

    if (isDirectory)
    {
        const auto style = listComponent != nullptr ? (int) listComponent->getProperties().getWithDefault ("iconFolderStyle", 0) : 0;
        image = &getFolderImage (style);
    }

    constexpr auto placement = juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize;

    if (image != nullptr && image->isValid())
    {
        g.setOpacity (1.0f);

        if (hiResDisplay)
            g.drawImageWithin (*image, 1, 1, x - 2, height - 2, placement, false);
        else
            g.drawImageWithin (*image, 1, 2, x - 2, height - 4, placement, false);
    }
    else if (auto* drawable = isDirectory ? getDefaultFolderImage() : getDefaultDocumentFileImage())
    {
        drawable->drawWithin (g, juce::Rectangle<float> (1.0f, 1.0f, (float) (x - 2), (float) (height - 2)), placement, 1.0f);
    }

    g.setColour (colourOf (juce::DirectoryContentsDisplayComponent::textColourId));
    g.setFont (regularFont.withHeight (0.5f * (float) height));

    if (width >= 451 && !isDirectory)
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

juce::Button* BrevinLookAndFeel::createFileBrowserGoUpButton()
{
    auto* button = new juce::DrawableButton ("up", juce::DrawableButton::ImageOnButtonBackground);

    juce::Path arrow;
    arrow.addArrow ({50.0f, 100.0f, 50.0f, 0.0f}, 40.0f, 100.0f, 50.0f);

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
    if (filenameBox != nullptr && (filenameBox->isReadOnly() || !filenameBox->isEnabled()))
    {
        filenameBox->setCaretVisible (false);
        filenameBox->setPopupMenuEnabled (false);
    }

    auto w = browser.getWidth() - 16;

    if (preview != nullptr)
    {
        const auto previewWidth = w / 3;
        preview->setBounds (8 + w - previewWidth, 0, previewWidth, browser.getHeight());
        w -= previewWidth + 4;
    }

    if (pathBox != nullptr)
        pathBox->setBounds (8, 4, w - 56, 22);

    if (upButton != nullptr)
        upButton->setBounds (8 + w - 50, 4, 50, 22);

    auto y = 30;

    if (auto* listComponent = dynamic_cast<juce::Component*> (list))
    {
        listComponent->setBounds (8, 30, w, browser.getHeight() - 60);
        y = listComponent->getBottom() + 4;
    }

    if (filenameBox != nullptr)
        filenameBox->setBounds (38, y, juce::roundToInt (0.5f * (float) w) - 38, 22);
}

//==============================================================================
void BrevinLookAndFeel::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip,
                                    const juce::Rectangle<float>& body)
{
    juce::Path p;
    p.addBubble (body.reduced (0.5f), body.getUnion ({tip.x, tip.y, 0.1f, 0.1f}), tip, 3.0f,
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
    if (isSeparator)
    {
        g.setColour (menuSeparatorColour);
        g.fillRect (juce::Rectangle<int> (area.getX() + 2, area.getY() + area.getHeight() / 2 - 1,
                                          juce::jmax (0, area.getWidth() - 4), 1)
                        .getIntersection (area));
        return;
    }

    const auto normalColour = textColour != nullptr ? *textColour : getOwnColour (juce::PopupMenu::textColourId);
    const auto highlightedColour = getOwnColour (juce::PopupMenu::highlightedTextColourId);
    const auto r = area.reduced (1);

    if (isHighlighted || isTicked)
    {
        g.setColour (withAlphaByte (getOwnColour (juce::PopupMenu::highlightedBackgroundColourId), isTicked ? 255 : 51));
        g.fillRect (r);
    }

    // The text takes three quarters of the item's height, less when it would not fit across.
    auto font = getPopupMenuFont();
    const auto itemHeight = (float) area.getHeight();
    const auto textWidth = font.withHeight (itemHeight).withHorizontalScale (1.0f).getStringWidthFloat (text);
    auto fontHeight = itemHeight;

    if (textWidth > (float) area.getWidth())
        fontHeight = std::trunc (itemHeight * (float) area.getWidth() / textWidth);

    font = font.withHeight (juce::jmin (fontHeight, 0.75f * itemHeight));

    const auto setTextColour = [&g, isActive] (Colour c)
    {
        g.setColour (c);

        if (!isActive)
            g.setOpacity (0.4f);
    };

    const auto mainColour = isHighlighted || isTicked ? highlightedColour : normalColour;
    setTextColour (mainColour);

    const auto column = juce::jmin (r.getWidth(), r.getHeight());
    const juce::Rectangle<float> iconArea ((float) area.getX() + 4.0f, (float) area.getY() + 4.0f,
                                           (float) (juce::jmax (6, column) - 6),
                                           r.getHeight() > 6 ? (float) (area.getHeight() - 8) : 0.0f);

    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    }
    else if (isTicked && !hasSubMenu)
    {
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

        const auto arrowHeight = 0.6f * getPopupMenuFont().getAscent();
        const auto arrowWidth = juce::jmin (arrowHeight, (float) remaining);
        const auto arrowX = (float) r.getRight() - arrowWidth;
        const auto centreY = (float) r.getCentreY();

        juce::Path arrow;
        arrow.addTriangle (arrowX, centreY - arrowHeight * 0.5f, arrowX, centreY + arrowHeight * 0.5f,
                           arrowX + 0.6f * arrowHeight, centreY);
        g.fillPath (arrow);

        remaining = juce::jmax (0, remaining - (int) std::ceil (arrowWidth));
        setTextColour (mainColour);
    }

    const juce::Rectangle<int> textArea (r.getX() + column, r.getY(), juce::jmax (0, remaining - 3), r.getHeight());
    g.setFont (font);
    g.drawFittedText (text, textArea, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        g.setFont (font.withHeight (font.getHeight() * 0.75f).withHorizontalScale (0.95f));
        g.drawText (shortcutKeyText, textArea, juce::Justification::centredRight, true);
    }
}

void BrevinLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                    const juce::String& sectionName)
{
    const auto d = juce::roundToInt (0.1f * (float) area.getHeight());

    g.setColour (getOwnColour (popupMenuSectionHeaderBackgroundColourId));
    g.fillRect (area.getX(), area.getY() + d, area.getWidth(), juce::jmax (0, area.getHeight() - 2 * d));

    g.setFont (withBoldStyle (getPopupMenuFont()));
    g.setColour (getOwnColour (juce::PopupMenu::headerTextColourId));
    g.drawFittedText (sectionName, area.getX() + 6, area.getY(), juce::jmax (0, area.getWidth() - 12), area.getHeight(),
                      juce::Justification::centredLeft, 1);
}

juce::Font BrevinLookAndFeel::getPopupMenuFont()
{
    return regularFont.withHeight (juce::jmax (11.0f, (float) referenceHeight / 35.0f));
}

void BrevinLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                   int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 2 : 10;
        return;
    }

    auto font = getPopupMenuFont();

    if (standardMenuItemHeight > 0 && font.getHeight() > (float) standardMenuItemHeight / 1.3f)
        font.setHeight ((float) standardMenuItemHeight / 1.3f);

    idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight : juce::roundToInt (1.1f * font.getHeight());
    idealWidth = (int) std::ceil (font.getStringWidthFloat (text));

    if (standardMenuItemHeight > 0)
        idealWidth += (int) (2.5f * (float) idealHeight);
}

//==============================================================================
juce::Font BrevinLookAndFeel::getLabelFont (juce::Label& label)
{
    const auto height = label.getFont().getHeight();

    if (label.findParentComponentOfClass<juce::Slider>() != nullptr)
        return monospacedFont.withHeight (height);

    if ((bool) label.getProperties().getWithDefault ("bold", false))
        return boldFont.withHeight (height);

    return regularFont.withHeight (height);
}

juce::Font BrevinLookAndFeel::getSliderPopupFont (juce::Slider&)
{
    return monospacedFont.withHeight (juce::jmax (11.0f, (float) referenceHeight / 35.0f));
}

//==============================================================================
void BrevinLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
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
    layout.createLayoutWithBalancedLineLengths (string, 400.0f);
    layout.draw (g, {(float) width, (float) height});
}

void BrevinLookAndFeel::drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging)
{
    auto colour = getOwnColour (barBackgroundColourId).contrasting (0.3f);

    if (isMouseOver && !isMouseDragging)
        colour = colour.brighter (0.4f);

    g.setColour (colour);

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
    const auto hoverColour = withAlphaByte (getOwnColour (juce::TextEditor::focusedOutlineColourId), 0x99);
    const auto fw = (float) w;
    const auto fh = (float) h;

    g.setColour (Colours::grey.brighter (0.2f));

    if (w > h)
    {
        g.fillRect (juce::Rectangle<float> (fw * 0.5f - 6.0f, (float) juce::roundToInt (fh * 0.5f), 12.0f,
                                            getHairlineThickness()));

        if (hover)
        {
            g.setColour (hoverColour);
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
        const auto t = forwards ? 0.35f : 0.65f;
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
    if (cachedImage.isNull() && box.getWidth() > 0 && box.getHeight() > 0)
    {
        cachedImage = juce::Image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
        juce::Graphics shadowGraphics (cachedImage);
        juce::DropShadow (withAlphaByte (Colours::grey, 0x33), 8, {0, 2}).drawForPath (shadowGraphics, path);
    }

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
    const auto margin = [] (int size)
    { return juce::jmax (size / 4, juce::jmin (juce::roundToInt (0.3f * (float) size), 3)); };
    const auto w = button.getWidth();
    const auto h = button.getHeight();
    const auto mx = margin (w);
    const auto my = margin (h);

    auto area = juce::Rectangle<float> ((float) (mx + border.getLeft()), (float) (my + border.getTop()),
                                        (float) juce::jmax (0, juce::jmax (0, w - 2 * mx) - border.getLeftAndRight()),
                                        (float) juce::jmax (0, juce::jmax (0, h - 2 * my) - border.getTopAndBottom()));

    if (button.getComponentEffect() != nullptr)
        area = area.reduced (2.0f);

    if (isDown)
        area = area.reduced (0.04f * area.getWidth(), 0.04f * area.getHeight());

    const juce::Path* path = &button.normalPath;
    auto colourId = (int) filledPathButtonPathColourId;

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

    if (area.isEmpty() || path->isEmpty())
        return;

    g.setColour (button.findColour (colourId).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
    g.fillPath (*path, path->getTransformToScaleToFit (area, true));
}

} // namespace brevin
