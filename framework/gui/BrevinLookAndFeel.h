#pragma once

#include "framework/gui/AboutLookAndFeelMethods.h"
#include "framework/gui/ButtonsListBoxLookAndFeelMethods.h"
#include "framework/gui/ConfirmDialogLookAndFeelMethods.h"
#include "framework/gui/DraggableComponentsSlotLookAndFeelMethods.h"
#include "framework/gui/DraggableLookAndFeelMethods.h"
#include "framework/gui/FilledPathButtonLookAndFeelMethods.h"
#include "framework/gui/FunctionLookAndFeelMethods.h"
#include "framework/gui/MidiCCLearnLookAndFeelMethods.h"
#include "framework/gui/MultiSliderLookAndFeelMethods.h"
#include "framework/gui/PluginFooterLookAndFeelMethods.h"
#include "framework/gui/PluginHeaderLookAndFeelMethods.h"
#include "framework/gui/PluginWidgetLookAndFeelMethods.h"
#include "framework/gui/PopupBubbleLookAndFeelMethods.h"
#include "framework/gui/PreferencesLookAndFeelMethods.h"
#include "framework/gui/PresetInfoLookAndFeelMethods.h"
#include "framework/gui/PresetsBrowserTabbedLookAndFeelMethods.h"
#include "framework/gui/PresetsFreezerLookAndFeelMethods.h"
#include "framework/gui/PresetsManagerLookAndFeelMethods.h"
#include "framework/gui/PresetsTableLookAndFeelMethods.h"
#include "framework/gui/SavePresetLookAndFeelMethods.h"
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
    components in the framework's style.

    It also draws and lays out the framework's own components through their drawing interfaces
    (the BrevinLookAndFeelMethods of each component). A component asks for a hook only when its
    look-and-feel is a BrevinLookAndFeel, and otherwise draws nothing and leaves its children
    where they are. Hooks that need the enclosing editor's size find it through EditorServices.
    Message thread only.
*/
class BrevinLookAndFeel : public juce::LookAndFeel_V3,
                          public PluginFooterLookAndFeelMethods,
                          public PluginHeaderLookAndFeelMethods,
                          public AboutLookAndFeelMethods,
                          public PreferencesLookAndFeelMethods,
                          public SavePresetLookAndFeelMethods,
                          public MidiCCLearnLookAndFeelMethods,
                          public FunctionLookAndFeelMethods,
                          public MultiSliderLookAndFeelMethods,
                          public PresetsManagerLookAndFeelMethods,
                          public PresetsFreezerLookAndFeelMethods,
                          public PresetInfoLookAndFeelMethods,
                          public PresetsBrowserTabbedLookAndFeelMethods,
                          public PresetsTableLookAndFeelMethods,
                          public ButtonsListBoxLookAndFeelMethods,
                          public PluginWidgetLookAndFeelMethods,
                          public ConfirmDialogLookAndFeelMethods,
                          public FilledPathButtonLookAndFeelMethods,
                          public PopupBubbleLookAndFeelMethods,
                          public DraggableLookAndFeelMethods,
                          public DraggableComponentsSlotLookAndFeelMethods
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
    // The framework components' hooks.
    void layoutConfirmDialog (ConfirmDialogComponent& dialog, juce::Label& messageLabel, juce::TextButton& firstButton,
                              juce::TextButton& secondButton) override;

    void drawPluginFooterBackground (juce::Graphics&, juce::Component& footer, juce::Component& midiMenuButton,
                                     juce::Component& midiLearnIndicator) override;
    void layoutPluginFooter (juce::Component& footer, juce::Component& tooltipDisplay, juce::Component& midiToggleButton,
                             juce::Component& midiMenuButton, juce::Component& midiLearnIndicator,
                             juce::Component& freezeButton, juce::Component& preferencesButton) override;

    void drawPluginHeaderBackground (juce::Graphics&, juce::Component& header, juce::Component* leftLogo,
                                     juce::Component* rightLogo, juce::Component* presetNameButton,
                                     juce::Component* previousPresetButton, juce::Component* nextPresetButton,
                                     juce::Component* undoButton, juce::Component* redoButton) override;
    void layoutPluginHeader (juce::Component& header, juce::Component* leftLogo, juce::Component* rightLogo,
                             juce::Component* presetNameButton, juce::Component* previousPresetButton,
                             juce::Component* nextPresetButton, juce::Component* undoButton, juce::Component* redoButton,
                             juce::Component* stateAButton, juce::Component* stateBButton,
                             juce::Component* copyStateButton, juce::Component* randomizeButton) override;

    void layoutAboutComponent (juce::Component& about, juce::Label& titleLabel, juce::Component& otherComponent,
                               juce::Component& firstButton, juce::Component& secondButton, juce::Component& thirdButton,
                               juce::Label& secondLabel) override;
    void layoutPreferencesComponent (juce::Component& preferences, ButtonsListBox& pagesList,
                                     juce::Component* contentPanel) override;

    void layoutSavePresetEditPanel (juce::Component& savePreset, juce::Label& nameLabel, juce::TextEditor& nameEditor,
                                    juce::Label& authorLabel, juce::TextEditor& authorEditor,
                                    juce::Label& descriptionLabel, juce::TextEditor& descriptionEditor,
                                    juce::TextButton& newBankButton, juce::TextButton& saveButton,
                                    juce::TextButton& cancelButton, juce::Label& bankLabel,
                                    juce::Component& banksTree) override;
    void layoutSavePresetReplacePanel (juce::Component& savePreset, juce::Label& firstLabel, juce::Label& secondLabel,
                                       juce::TextButton& firstButton, juce::TextButton& secondButton) override;
    void layoutSavePresetNoBankPanel (juce::Component& savePreset, juce::Label& firstLabel, juce::Label& secondLabel,
                                      juce::Component& button) override;
    int getCreateBankPanelHeight (juce::Component& savePreset) override;

    void layoutMidiCCLearnComponent (juce::Component& learnComponent, juce::Label& label,
                                     juce::Component& clearButton) override;

    void drawFunctionComponentBackground (juce::Graphics&, FunctionComponent&) override;
    void drawFunctionPoint (juce::Graphics&, FunctionComponent&, const BreakpointFunction::Point& point) override;
    void drawFunctionCurve (juce::Graphics&, FunctionComponent&, const BreakpointFunction& function,
                            int numPoints) override;
    int getFunctionPointSize (FunctionComponent&) override;

    void drawMultiSliderBackground (juce::Graphics&, juce::Component& multiSlider) override;
    float getMultiSliderHorizontalSpacing (juce::Component& multiSlider) override;
    float getMultiSliderVerticalSpacing (juce::Component& multiSlider) override;
    float getMultiSliderOutlineThickness (juce::Component& multiSlider) override;

    void drawPluginWidgetMidiLearnOverlay (juce::Graphics&, juce::Component& widget, bool isMouseOver,
                                           bool isLearning) override;
    int getMidiCCLearnCallOutWidth (juce::Component& widget) override;
    int getMidiCCLearnCallOutHeight (juce::Component& widget) override;

    int getPopupBubbleAllowedPlacement (juce::BubbleComponent& bubble) override;

    juce::Rectangle<int> getDraggableComponentContentArea (juce::Component& draggable) override;
    void drawDraggableComponent (juce::Graphics&, juce::Component& draggable, juce::Rectangle<int> area) override;
    void drawDraggableComponentOutline (juce::Graphics&, juce::Component& draggable) override;
    void drawDraggableComponentsSlot (juce::Graphics&, DraggableComponentsSlot& slot) override;

    void layoutPresetsManagerComponent (juce::Component& manager, juce::Component& mainComponent,
                                        juce::Label& firstLabel, juce::Label& secondLabel,
                                        juce::Component& button) override;
    void layoutPresetsFreezerComponent (juce::Component& freezer, juce::Label& explanationLabel,
                                        ButtonsListBox& parametersList, juce::TextButton& rightTopButton,
                                        juce::TextButton& rightBottomButton, juce::Component& leftTopButton,
                                        juce::Component& leftBottomButton) override;

    void drawPresetInfoBackground (juce::Graphics&, juce::Component& infoPanel) override;
    void layoutPresetInfoComponent (juce::Component& infoPanel, juce::Label& nameLabel, juce::Component& nameValue,
                                    juce::Label& bankLabel, juce::Component& bankValue, juce::Label& authorLabel,
                                    juce::Component& authorValue, juce::Label& descriptionLabel,
                                    juce::Component& description) override;

    void layoutPresetsBrowserTabbedComponent (juce::Component& browser, juce::TextEditor& searchEditor,
                                              juce::Component& clearSearchButton, juce::Drawable& searchIcon,
                                              juce::Component& recentTab) override;

    void fillPresetsTableRowBackground (PresetsTable& table, juce::Graphics&, int rowNumber, int width, int height,
                                        bool rowIsSelected) override;
    void setUpPresetsTableHeader (PresetsTable& table, juce::TableHeaderComponent& header) override;

    void drawFilledPathButtonPath (juce::Graphics&, FilledPathButton&, bool isHighlighted, bool isDown,
                                   juce::BorderSize<int> border) override;

    int getButtonsListBoxRowHeight (ButtonsListBox&) override;

    juce::Font getPopupBubbleFont (juce::BubbleComponent& bubble, juce::Component& target) override;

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
