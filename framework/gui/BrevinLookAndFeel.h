#pragma once

#include "framework/gui/FilledPathButtonLookAndFeelMethods.h"
#include "framework/gui/SharedFonts.h"

#include <array>
#include <utility>
#include <vector>

namespace brevin
{

/** The framework's base look-and-feel: every look-and-feel of the framework and of the product
    derives from it, and one instance serves as JUCE's default look-and-feel while an editor is
    open.

    It holds the three embedded fonts (shared by every instance of the process), the framework's
    colour table (each instance has its own copy, so a theme set on one leaves the others alone),
    the folder icons of file lists, the reference size of the editor it serves and the hi-res
    flag, from which font heights and hairline widths follow, and it redraws a set of JUCE
    components in the framework's style. Message thread only.
*/
class BrevinLookAndFeel : public juce::LookAndFeel_V3,
                          public FilledPathButtonLookAndFeelMethods
{
public:
    BrevinLookAndFeel();
    ~BrevinLookAndFeel() override;

    //==============================================================================
    /** The text caret of text editors: JUCE's blinking caret, one pixel wide. */
    class MyCaretComponent : public juce::CaretComponent
    {
    public:
        explicit MyCaretComponent (juce::Component* keyFocusOwner);

        void setCaretPosition (const juce::Rectangle<int>& characterArea) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyCaretComponent)
    };

    //==============================================================================
    /** The default colour table: (id, ARGB) pairs in the order they are applied; an id that
        occurs twice ends with the later row's colour. Built once per process.
    */
    static const std::vector<std::pair<int, juce::uint32>>& getDefaultColourTable();

    /** Outlines and separators: 1 pixel wide, inset by half a pixel; half of both on a hi-res
        display.
    */
    float getHairlineThickness() const noexcept { return hiResDisplay ? 0.5f : 1.0f; }
    float getHairlineInset() const noexcept { return hiResDisplay ? 0.25f : 0.5f; }

    /** The folder icon of a file list's "iconFolderStyle": 1, 2 and 3 choose that style, any
        other value (or none) style 0.
    */
    const juce::Image& getFolderImage (int iconFolderStyle) const noexcept;

    //==============================================================================
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;
    juce::Path getTickShape (float height) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked,
                      bool isEnabled, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawProgressBar (juce::Graphics&, juce::ProgressBar&, int width, int height, double progress,
                          const juce::String& textToShow) override;
    bool isProgressBarOpaque (juce::ProgressBar&) override;

    juce::CaretComponent* createCaretComponent (juce::Component* keyFocusOwner) override;

    void drawFileBrowserRow (juce::Graphics&, int width, int height, const juce::File& file,
                             const juce::String& filename, juce::Image* icon, const juce::String& fileSizeDescription,
                             const juce::String& fileTimeDescription, bool isDirectory, bool isItemSelected,
                             int itemIndex, juce::DirectoryContentsDisplayComponent&) override;
    juce::Button* createFileBrowserGoUpButton() override;
    void layoutFileBrowserComponent (juce::FileBrowserComponent&, juce::DirectoryContentsDisplayComponent*,
                                     juce::FilePreviewComponent*, juce::ComboBox* currentPathBox,
                                     juce::TextEditor* filenameBox, juce::Button* goUpButton) override;

    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    juce::Font getLabelFont (juce::Label&) override;
    juce::Font getSliderPopupFont (juce::Slider&) override;

    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;
    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;
    juce::Button* createDocumentWindowButton (int buttonType) override;
    void drawStretchableLayoutResizerBar (juce::Graphics&, int w, int h, bool isVerticalBar, bool isMouseOver,
                                          bool isMouseDragging) override;
    void drawTableHeaderBackground (juce::Graphics&, juce::TableHeaderComponent&) override;
    void drawTableHeaderColumn (juce::Graphics&, juce::TableHeaderComponent&, const juce::String& columnName,
                                int columnId, int width, int height, bool isMouseOver, bool isMouseDown,
                                int columnFlags) override;
    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path& path,
                                   juce::Image& cachedImage) override;

    //==============================================================================
    void drawFilledPathButtonPath (juce::Graphics&, FilledPathButton&, bool isHighlighted, bool isDown,
                                   juce::BorderSize<int> border) override;

    //==============================================================================
    /** Height and width of the editor this look-and-feel serves (the editor writes them when it
        is resized); pop-up menu, slider pop-up and tooltip fonts follow the height.
    */
    int referenceHeight = 100;
    int referenceWidth = 100;

    /** Set while the editor's display scale is an even integer and hi-res drawing is allowed. */
    bool hiResDisplay = false;

    /** The folder icons of styles 0, 2, 3 and 1, in that order. */
    std::array<juce::Image, 4> folderImages;

protected:
    /** A colour of this look-and-feel's own table, opaque black when the id is missing. */
    juce::Colour getOwnColour (int colourId) const;

    /** The font with the bold style added; the embedded regular font becomes the embedded bold
        one.
    */
    juce::Font withBoldStyle (const juce::Font&) const;

private:
    SharedFonts* sharedFonts = nullptr;
    juce::Font sharedRegular, sharedBold, sharedMonospaced;

public:
    /** The fonts every drawing operation uses, at JUCE's default height. */
    juce::Font regularFont, boldFont, monospacedFont;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrevinLookAndFeel)
};

} // namespace brevin
