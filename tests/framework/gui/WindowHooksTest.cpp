#include <gtest/gtest.h>

#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/gui/ButtonsListBox.h"
#include "framework/gui/ConfirmDialogComponent.h"
#include "framework/gui/DraggableComponentsSlot.h"
#include "framework/gui/FilledPathButton.h"
#include "framework/gui/FunctionComponent.h"
#include "framework/gui/PresetsBrowserPage.h"
#include "support/RenderHarness.h"
#include "support/TestEditorServices.h"

#include <type_traits>

namespace
{
using brevin::BrevinLookAndFeel;
using namespace vantor::test;
using juce::Rectangle;

//==============================================================================
// The interfaces: the framework look-and-feel is every one of them, and the toolkit's own
// components reach theirs under their nested name.

static_assert (std::is_base_of_v<brevin::PluginFooterLookAndFeelMethods, BrevinLookAndFeel>);
static_assert (std::is_base_of_v<brevin::PluginHeaderLookAndFeelMethods, BrevinLookAndFeel>);
static_assert (std::is_base_of_v<brevin::AboutLookAndFeelMethods, BrevinLookAndFeel>);
static_assert (std::is_base_of_v<brevin::PreferencesLookAndFeelMethods, BrevinLookAndFeel>);
static_assert (std::is_base_of_v<brevin::SavePresetLookAndFeelMethods, BrevinLookAndFeel>);
static_assert (std::is_base_of_v<brevin::MidiCCLearnLookAndFeelMethods, BrevinLookAndFeel>);
static_assert (std::is_base_of_v<brevin::FunctionLookAndFeelMethods, BrevinLookAndFeel>);
static_assert (std::is_base_of_v<brevin::MultiSliderLookAndFeelMethods, BrevinLookAndFeel>);
static_assert (std::is_base_of_v<brevin::PresetsManagerLookAndFeelMethods, BrevinLookAndFeel>);
static_assert (std::is_base_of_v<brevin::PresetsFreezerLookAndFeelMethods, BrevinLookAndFeel>);
static_assert (std::is_base_of_v<brevin::PresetInfoLookAndFeelMethods, BrevinLookAndFeel>);
static_assert (std::is_base_of_v<brevin::PresetsBrowserTabbedLookAndFeelMethods, BrevinLookAndFeel>);
static_assert (std::is_base_of_v<brevin::PresetsTableLookAndFeelMethods, BrevinLookAndFeel>);
static_assert (std::is_base_of_v<brevin::ButtonsListBoxLookAndFeelMethods, BrevinLookAndFeel>);
static_assert (std::is_base_of_v<brevin::PluginWidgetLookAndFeelMethods, BrevinLookAndFeel>);
static_assert (std::is_base_of_v<brevin::ConfirmDialogLookAndFeelMethods, BrevinLookAndFeel>);
static_assert (std::is_base_of_v<brevin::FilledPathButtonLookAndFeelMethods, BrevinLookAndFeel>);
static_assert (std::is_base_of_v<brevin::PopupBubbleLookAndFeelMethods, BrevinLookAndFeel>);
static_assert (std::is_base_of_v<brevin::DraggableLookAndFeelMethods, BrevinLookAndFeel>);
static_assert (std::is_base_of_v<brevin::DraggableComponentsSlotLookAndFeelMethods, BrevinLookAndFeel>);

static_assert (std::is_same_v<brevin::ButtonsListBox::BrevinLookAndFeelMethods, brevin::ButtonsListBoxLookAndFeelMethods>);
static_assert (std::is_same_v<brevin::ConfirmDialogComponent::BrevinLookAndFeelMethods,
                              brevin::ConfirmDialogLookAndFeelMethods>);
static_assert (std::is_same_v<brevin::FilledPathButton::BrevinLookAndFeelMethods,
                              brevin::FilledPathButtonLookAndFeelMethods>);
static_assert (std::is_same_v<brevin::FunctionComponent::BrevinLookAndFeelMethods, brevin::FunctionLookAndFeelMethods>);
static_assert (std::is_same_v<brevin::DraggableComponentsSlot::BrevinLookAndFeelMethods,
                              brevin::DraggableComponentsSlotLookAndFeelMethods>);

/** A label whose font is set plainly, for reading back the height a hook gave it. */
float fontHeightOf (const juce::Label& label)
{
    return label.getFont().getHeight();
}

//==============================================================================
// Confirm dialog

TEST (ConfirmDialogLayoutHook, At400By120)
{
    BrevinLookAndFeel lnf;
    brevin::ConfirmDialogComponent dialog ("Update midi preset with current mapping?", "cancel", "ok");
    dialog.setLookAndFeel (&lnf);
    dialog.setSize (400, 120);

    // m = 8, iw = 384, label height trunc(112 / 3) = 37, d = 30 (font 22.5); gap = trunc(25.7) =
    // 25; y = 74 - 15 = 59. The buttons' widths are their best widths at height 30; the pair is
    // centred on trunc(0.5 * 384) = 192.
    auto& first = dialog.getFirstButton();
    auto& second = dialog.getSecondButton();
    const auto w1 = first.getBestWidthForHeight (30);
    const auto w2 = second.getBestWidthForHeight (30);
    const auto x1 = 192 - juce::roundToInt (0.5 * (w1 + 25 + w2));

    EXPECT_EQ (dialog.getMessageLabel().getBounds(), Rectangle<int> (8, 8, 384, 37));
    EXPECT_FLOAT_EQ (fontHeightOf (dialog.getMessageLabel()), 22.5f);
    EXPECT_EQ (first.getBounds(), Rectangle<int> (x1, 59, w1, 30));
    EXPECT_EQ (second.getBounds(), Rectangle<int> (x1 + w1 + 25, 59, w2, 30));
    EXPECT_GT (w1, 30);
    EXPECT_GT (w2, 30);

    dialog.setLookAndFeel (nullptr);
}

//==============================================================================
// About and preferences (no component of this system calls them)

TEST (AboutLayoutHook, TitleButtonsAndSecondLabel)
{
    BrevinLookAndFeel lnf;
    juce::Component about, other, first, second, third;
    juce::Label title, secondLabel;
    about.setSize (700, 500);
    other.setBounds (1, 2, 3, 4);

    lnf.layoutAboutComponent (about, title, other, first, second, third, secondLabel);

    // m = round(20.02) = 20, iw = 660; t = 40, a = 420, b = 120. Title (20, 40, 660, 300), font
    // 120 / 3 = 40. s = 25 at (20, 435), font round(22.5) = 22. bh = 50; g0 = min(10, 95) = 10;
    // y = 40 + 300 + 10 = 350 (95 - 10 >= 50: not moved up). Row x = 20 + (660 - 200) / 2 = 250:
    // third argument (250), gap 25, first (325), gap 25, second (400).
    EXPECT_EQ (title.getBounds(), Rectangle<int> (20, 40, 660, 300));
    EXPECT_FLOAT_EQ (fontHeightOf (title), 40.0f);
    EXPECT_EQ (secondLabel.getBounds(), Rectangle<int> (20, 435, 660, 25));
    EXPECT_FLOAT_EQ (fontHeightOf (secondLabel), 22.0f);
    EXPECT_EQ (third.getBounds(), Rectangle<int> (250, 350, 50, 50));
    EXPECT_EQ (first.getBounds(), Rectangle<int> (325, 350, 50, 50));
    EXPECT_EQ (second.getBounds(), Rectangle<int> (400, 350, 50, 50));
    EXPECT_EQ (other.getBounds(), Rectangle<int> (1, 2, 3, 4));
}

TEST (PreferencesLayoutHook, PagesListAtTheLeftContentAtTheRight)
{
    BrevinLookAndFeel lnf;
    juce::Component preferences, content;
    brevin::ButtonsListBox pages;
    pages.setLookAndFeel (&lnf);
    preferences.setSize (600, 400);

    for (auto name : { "General", "Display", "MIDI", "Tips", "About" })
        pages.addItem (name);

    // c = 180; five rows of round(38.4) = 38; moved to (0, 48). Content (180, 0, 420, 400).
    lnf.layoutPreferencesComponent (preferences, pages, &content);
    EXPECT_EQ (pages.getBounds(), Rectangle<int> (0, 48, 180, 190));
    EXPECT_EQ (content.getBounds(), Rectangle<int> (180, 0, 420, 400));

    lnf.layoutPreferencesComponent (preferences, pages, nullptr);
    EXPECT_EQ (pages.getBounds(), Rectangle<int> (0, 48, 180, 190));

    pages.setLookAndFeel (nullptr);
}

//==============================================================================
// Save-preset dialog

/** A banks tree as the editor shell builds it: a component holding a file tree. */
class BanksTreeStandIn : public juce::Component
{
public:
    BanksTreeStandIn() { addAndMakeVisible (tree); }
    void resized() override { tree.setBounds (getLocalBounds().reduced (1)); }

    juce::TimeSliceThread thread { "banks tree test" };
    juce::DirectoryContentsList folders { nullptr, thread };
    juce::FileTreeComponent tree { folders };
};

TEST (SavePresetLayoutHooks, EditPanelAt450By315)
{
    BrevinLookAndFeel lnf;
    juce::Component savePreset;
    juce::Label nameLabel, authorLabel, descriptionLabel, bankLabel;
    juce::TextEditor nameEditor, authorEditor, descriptionEditor;
    juce::TextButton newBank ("new bank..."), save ("save"), cancel ("cancel");
    BanksTreeStandIn banks;

    for (auto* c : std::initializer_list<juce::Component*> { &nameLabel, &authorLabel, &descriptionLabel, &bankLabel,
                                                             &nameEditor, &authorEditor, &descriptionEditor, &newBank,
                                                             &save, &cancel, &banks })
        c->setLookAndFeel (&lnf);

    savePreset.setSize (450, 315);
    lnf.layoutSavePresetEditPanel (savePreset, nameLabel, nameEditor, authorLabel, authorEditor, descriptionLabel,
                                   descriptionEditor, newBank, save, cancel, bankLabel, banks);

    // o = round(8.01) = 8, half = 225, u = round(5.26) = 5, r = 15, xl = round(4.95) = 5,
    // t = round(8.41) = 8, column width 209, editors round(23.0) = 23 high; y3 = 23 + 16 + 30 + 1 =
    // 70; lower height 315 - 70 - 40 = 205.
    EXPECT_EQ (nameLabel.getBounds(), Rectangle<int> (5, 8, 209, 15));
    EXPECT_EQ (nameEditor.getBounds(), Rectangle<int> (8, 24, 209, 23));
    EXPECT_EQ (bankLabel.getBounds(), Rectangle<int> (5, 54, 209, 15));
    EXPECT_EQ (banks.getBounds(), Rectangle<int> (8, 70, 209, 205));
    EXPECT_EQ (authorLabel.getBounds(), Rectangle<int> (230, 8, 209, 15));
    EXPECT_EQ (authorEditor.getBounds(), Rectangle<int> (233, 24, 209, 23));
    EXPECT_EQ (descriptionLabel.getBounds(), Rectangle<int> (230, 54, 209, 15));
    EXPECT_EQ (descriptionEditor.getBounds(), Rectangle<int> (233, 70, 209, 205));

    for (auto* label : { &nameLabel, &authorLabel, &descriptionLabel, &bankLabel })
        EXPECT_FLOAT_EQ (fontHeightOf (*label), 15.0f);

    EXPECT_FLOAT_EQ (nameEditor.getFont().getHeight(), 15.0f);

    // The tree's indent and its rows: round(22.5) = 22.
    EXPECT_EQ (banks.tree.getIndentSize(), 22);
    EXPECT_EQ (banks.tree.getItemHeight(), 22);

    // Buttons at y = 275 + 8 = 283, 315 - 275 - 16 = 24 high, each at its best width for height
    // round(27.4) = 27. Space 434: save at the right edge (8 + 434 - w), cancel right-aligned in
    // what is left after save and a gap of 8 / 2, new bank at x = 8.
    const auto saveWidth = save.getBestWidthForHeight (27);
    const auto cancelWidth = cancel.getBestWidthForHeight (27);
    const auto newBankWidth = newBank.getBestWidthForHeight (27);
    const auto left = 434 - saveWidth - 4;

    EXPECT_EQ (save.getBounds(), Rectangle<int> (442 - saveWidth, 283, saveWidth, 24));
    EXPECT_EQ (cancel.getBounds(), Rectangle<int> (8 + left - cancelWidth, 283, cancelWidth, 24));
    EXPECT_EQ (newBank.getBounds(), Rectangle<int> (8, 283, newBankWidth, 24));
    EXPECT_EQ (save.getRight(), 442);
    EXPECT_LT (newBank.getRight(), cancel.getX());

    for (auto* c : std::initializer_list<juce::Component*> { &nameLabel, &authorLabel, &descriptionLabel, &bankLabel,
                                                             &nameEditor, &authorEditor, &descriptionEditor, &newBank,
                                                             &save, &cancel, &banks })
        c->setLookAndFeel (nullptr);
}

TEST (SavePresetLayoutHooks, ButtonsShrinkToTheSpaceLeft)
{
    BrevinLookAndFeel lnf;
    juce::Component savePreset;
    juce::Label l1, l2, l3, l4;
    juce::TextEditor e1, e2, e3;
    juce::TextButton newBank ("a very long text on the new bank button of a narrow dialog"),
        save ("a very long text on the save button of a narrow dialog"),
        cancel ("a very long text on the cancel button of a narrow dialog");
    juce::TreeView tree; // a tree view passed directly works too

    for (auto* b : { &newBank, &save, &cancel })
        b->setLookAndFeel (&lnf);

    // o = round(3.56) = 4: 192 to share. Save wants more than all of it and takes it; cancel and
    // new bank get nothing.
    savePreset.setSize (200, 315);
    ASSERT_GT (save.getBestWidthForHeight (27), 192);
    lnf.layoutSavePresetEditPanel (savePreset, l1, e1, l2, e2, l3, e3, newBank, save, cancel, l4, tree);

    EXPECT_EQ (save.getX(), 4);
    EXPECT_EQ (save.getWidth(), 192);
    EXPECT_EQ (cancel.getWidth(), 0);
    EXPECT_EQ (newBank.getWidth(), 0);
    EXPECT_EQ (tree.getIndentSize(), 22);

    for (auto* b : { &newBank, &save, &cancel })
        b->setLookAndFeel (nullptr);
}

TEST (SavePresetLayoutHooks, ReplaceAndNoBankPanelsAndTheCreateBankHeight)
{
    BrevinLookAndFeel lnf;
    juce::Component savePreset;
    savePreset.setSize (450, 315);

    juce::Label exists, question;
    juce::TextButton cancel ("cancel"), replace ("replace");
    cancel.setLookAndFeel (&lnf);
    replace.setLookAndFeel (&lnf);
    lnf.layoutSavePresetReplacePanel (savePreset, exists, question, cancel, replace);

    // c = round(25.2) = 25: labels (0, 50, 450, 25) and (0, round(84.1) = 84, 450, 25), font
    // 22.5. Buttons 26 high at y = round(157.5) = 158 (halves to even), sized to their texts at
    // that height, round(8.01) = 8 each side of x = 225.
    EXPECT_EQ (exists.getBounds(), Rectangle<int> (0, 50, 450, 25));
    EXPECT_EQ (question.getBounds(), Rectangle<int> (0, 84, 450, 25));
    EXPECT_FLOAT_EQ (fontHeightOf (exists), 22.5f);
    EXPECT_FLOAT_EQ (fontHeightOf (question), 22.5f);

    const auto cancelWidth = cancel.getBestWidthForHeight (26);
    const auto replaceWidth = replace.getBestWidthForHeight (26);
    EXPECT_EQ (cancel.getBounds(), Rectangle<int> (225 - 8 - cancelWidth, 158, cancelWidth, 26));
    EXPECT_EQ (replace.getBounds(), Rectangle<int> (233, 158, replaceWidth, 26));

    juce::Label noBank, hint;
    juce::Component ok;
    lnf.layoutSavePresetNoBankPanel (savePreset, noBank, hint, ok);

    // c = 25, d = round(9.9) = 10, e = round(16.7) = 17: first label (10, 50, 440, 17), font
    // 15.3; hint (40, 84, 370, 34), font 30.6; OK (225 - 30, round(220.5) = 220, 60, 25).
    EXPECT_EQ (noBank.getBounds(), Rectangle<int> (10, 50, 440, 17));
    EXPECT_NEAR (fontHeightOf (noBank), 15.3f, 1.0e-4f);
    EXPECT_EQ (hint.getBounds(), Rectangle<int> (40, 84, 370, 34));
    EXPECT_NEAR (fontHeightOf (hint), 30.6f, 1.0e-4f);
    EXPECT_EQ (ok.getBounds(), Rectangle<int> (195, 220, 60, 25));

    // round(40.005) = 40.
    EXPECT_EQ (lnf.getCreateBankPanelHeight (savePreset), 40);

    cancel.setLookAndFeel (nullptr);
    replace.setLookAndFeel (nullptr);
}

//==============================================================================
// MIDI-learn call-out

TEST (MidiCCLearnLayoutHook, LabelFillsTheCallOutAndTheClearButtonSitsAtItsRight)
{
    BrevinLookAndFeel lnf;

    struct Case
    {
        int w, h;
        Rectangle<int> clear;
    };

    // 120 x 30: c = 15, x = 120 - round(22.5) = 98 (halves to even), y = round(8.0) = 8.
    // 80 x 20: c = 10, x = 80 - 15 = 65, y = round(5.5) = 6 (halves to even).
    for (const auto& c : { Case { 120, 30, { 98, 8, 15, 15 } }, Case { 80, 20, { 65, 6, 10, 10 } } })
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        juce::Component learn, clear;
        juce::Label label;
        learn.setSize (c.w, c.h);

        lnf.layoutMidiCCLearnComponent (learn, label, clear);
        EXPECT_EQ (label.getBounds(), Rectangle<int> (0, 0, c.w, c.h));
        EXPECT_FLOAT_EQ (fontHeightOf (label), (float) c.h);
        EXPECT_EQ (clear.getBounds(), c.clear);
    }
}

TEST (MidiCCLearnCallOutSize, FollowsTheWidthOfTheEditorAroundTheWidget)
{
    BrevinLookAndFeel lnf;

    struct Case
    {
        int editorWidth; // 0: no editor
        int width, height;
    };

    // 1200: max(80, 120), max(20, 30). 600: max(80, 60), max(20, round(15)). None: 80 and 20.
    for (const auto& c : { Case { 1200, 120, 30 }, Case { 600, 80, 20 }, Case { 0, 80, 20 } })
    {
        SCOPED_TRACE (c.editorWidth);
        TestEditorServices editor (c.editorWidth, 450);
        juce::Component panel, widget;
        panel.addAndMakeVisible (widget);

        if (c.editorWidth > 0)
            editor.addAndMakeVisible (panel);

        EXPECT_EQ (lnf.getMidiCCLearnCallOutWidth (widget), c.width);
        EXPECT_EQ (lnf.getMidiCCLearnCallOutHeight (widget), c.height);
    }
}

//==============================================================================
// Value bubble

class BubbleForTest : public juce::BubbleComponent
{
public:
    void getContentSize (int& w, int& h) override { w = h = 10; }
    void paintContent (juce::Graphics&, int, int) override {}
};

TEST (PopupBubbleHooks, FontFollowsTheEditorHeightAndEveryPlacementIsAllowed)
{
    BrevinLookAndFeel lnf;
    BubbleForTest bubble;

    struct Case
    {
        int editorHeight; // 0: no editor
        float fontHeight;
    };

    // 700 / 35 = 20; no editor: 20; 200 / 35 = 5.7 gives 11.
    for (const auto& c : { Case { 700, 20.0f }, Case { 0, 20.0f }, Case { 200, 11.0f } })
    {
        SCOPED_TRACE (c.editorHeight);
        TestEditorServices editor (1400, c.editorHeight);
        juce::Component target;

        if (c.editorHeight > 0)
            editor.addAndMakeVisible (target);

        const auto font = lnf.getPopupBubbleFont (bubble, target);
        EXPECT_FLOAT_EQ (font.getHeight(), c.fontHeight);
        EXPECT_EQ (font.getTypefaceName(), lnf.monospacedFont.getTypefaceName());
    }

    EXPECT_EQ (lnf.getPopupBubbleAllowedPlacement (bubble), 15);
}

//==============================================================================
// Presets manager and freezer

TEST (PresetsManagerLayoutHook, MainChildAndTheBottomRow)
{
    BrevinLookAndFeel lnf;
    juce::Component manager, main, button;
    juce::Label first, second;
    manager.setSize (600, 400);

    lnf.layoutPresetsManagerComponent (manager, main, first, second, button);

    // m = round(6.68) = 7; main (7, 7, 586, min(393, 386)). f = round(10.02) = 10, g = round(13.2)
    // = 13, y = 361: labels (7, 361, 140, 26) and (147, 361, 600 - 204, 26), font 23.4; button
    // (500, 361, 60, 35).
    EXPECT_EQ (main.getBounds(), Rectangle<int> (7, 7, 586, 386));
    EXPECT_EQ (first.getBounds(), Rectangle<int> (7, 361, 140, 26));
    EXPECT_EQ (second.getBounds(), Rectangle<int> (147, 361, 396, 26));
    EXPECT_NEAR (fontHeightOf (first), 23.4f, 1.0e-4f);
    EXPECT_NEAR (fontHeightOf (second), 23.4f, 1.0e-4f);
    EXPECT_EQ (button.getBounds(), Rectangle<int> (500, 361, 60, 35));
}

TEST (PresetsFreezerLayoutHook, ListUnderTheExplanationAndTwoRowsOfButtons)
{
    BrevinLookAndFeel lnf;
    juce::Component freezer;
    juce::Label explanation;
    brevin::ButtonsListBox list;
    juce::TextButton saveAsDefault ("Save As Default"), recallDefault ("Recall Default"), clearAll ("Clear all"),
        close ("Close");

    for (auto* c : std::initializer_list<juce::Component*> { &list, &saveAsDefault, &recallDefault, &clearAll, &close })
        c->setLookAndFeel (&lnf);

    list.setMultipleSelectionEnabled (true);

    for (int i = 0; i < 50; ++i)
        list.addItem ("Parameter " + juce::String (i + 1));

    freezer.setSize (270, 248);
    lnf.layoutPresetsFreezerComponent (freezer, explanation, list, saveAsDefault, recallDefault, clearAll, close);

    // d = round(8.18) = 8, top = 32 (font 12); m = round(3.22) = 3, bh = round(18.1) = 18, rest =
    // 216, band = min(216, 12 + 36) = 48, iw = 254. List (11, 32, 251, 168) with rows of 2d = 16,
    // laid out again: 50 rows share 168 / 50 = 3, so they keep 16.
    EXPECT_EQ (explanation.getBounds(), Rectangle<int> (0, 0, 270, 32));
    EXPECT_FLOAT_EQ (fontHeightOf (explanation), 12.0f);
    EXPECT_EQ (list.getBounds(), Rectangle<int> (11, 32, 251, 168));
    EXPECT_EQ (list.getRowHeight(), 16);
    EXPECT_EQ (list.getList().getRowHeight(), 16);

    // Rows at 200 + min(6, 48) = 206 and 206 + 18 + 3 = 227. The right column is as wide as the
    // wider right button at height 18, at least (254 - 3) / 2 = 125, right-aligned at 8 + 254.
    const auto best = juce::jmax (saveAsDefault.getBestWidthForHeight (18), recallDefault.getBestWidthForHeight (18));
    const auto rightWidth = juce::jmin (254, juce::jmax (best, 125));
    const auto leftWidth = juce::jmax (0, 254 - rightWidth - 3);

    EXPECT_EQ (saveAsDefault.getBounds(), Rectangle<int> (262 - rightWidth, 206, rightWidth, 18));
    EXPECT_EQ (recallDefault.getBounds(), Rectangle<int> (262 - rightWidth, 227, rightWidth, 18));
    EXPECT_EQ (clearAll.getBounds(), Rectangle<int> (8, 206, leftWidth, 18));
    EXPECT_EQ (close.getBounds(), Rectangle<int> (8, 227, leftWidth, 18));

    // A taller freezer with few rows: the rows share the list's height.
    brevin::ButtonsListBox shortList;
    shortList.setLookAndFeel (&lnf);
    shortList.addItem ("One");
    shortList.addItem ("Two");
    freezer.setSize (270, 248);
    lnf.layoutPresetsFreezerComponent (freezer, explanation, shortList, saveAsDefault, recallDefault, clearAll, close);
    EXPECT_EQ (shortList.getList().getRowHeight(), 84);

    for (auto* c : std::initializer_list<juce::Component*> { &list, &shortList, &saveAsDefault, &recallDefault,
                                                             &clearAll, &close })
        c->setLookAndFeel (nullptr);
}

//==============================================================================
// Preset info panel

TEST (PresetInfoLayoutHook, ThreeRowsAtTheLeftTheDescriptionAtTheRight)
{
    BrevinLookAndFeel lnf;
    juce::Component panel, name, bank, author, description;
    juce::Label nameLabel ({}, "Name:"), bankLabel ({}, "Bank:"), authorLabel ({}, "Author:"),
        descriptionLabel ({}, "Description:");

    for (auto* label : { &nameLabel, &bankLabel, &authorLabel, &descriptionLabel })
    {
        label->setLookAndFeel (&lnf);
        label->setFont (juce::Font (13.0f));
    }

    // The caption column: 20 more than the widest caption in the font it is drawn in.
    const auto drawnWidth = [&lnf] (juce::Label& label)
    { return (int) std::ceil (lnf.getLabelFont (label).getStringWidthFloat (label.getText())); };
    const auto captionWidth = 20 + juce::jmax (drawnWidth (nameLabel), drawnWidth (bankLabel), drawnWidth (authorLabel));
    ASSERT_LT (captionWidth, 200);

    // 400 x 100: half = 200, rows of 20 at y = 2, 24, 46, the description caption at 68; the
    // description (202, 2, 198, 96).
    panel.setSize (400, 100);
    lnf.layoutPresetInfoComponent (panel, nameLabel, name, bankLabel, bank, authorLabel, author, descriptionLabel,
                                   description);
    EXPECT_EQ (nameLabel.getBounds(), Rectangle<int> (0, 2, captionWidth, 20));
    EXPECT_EQ (name.getBounds(), Rectangle<int> (captionWidth, 2, 200 - captionWidth, 20));
    EXPECT_EQ (bankLabel.getBounds(), Rectangle<int> (0, 24, captionWidth, 20));
    EXPECT_EQ (bank.getBounds(), Rectangle<int> (captionWidth, 24, 200 - captionWidth, 20));
    EXPECT_EQ (authorLabel.getBounds(), Rectangle<int> (0, 46, captionWidth, 20));
    EXPECT_EQ (author.getBounds(), Rectangle<int> (captionWidth, 46, 200 - captionWidth, 20));
    EXPECT_EQ (descriptionLabel.getBounds(), Rectangle<int> (0, 68, 200, 20));
    EXPECT_EQ (description.getBounds(), Rectangle<int> (202, 2, 198, 96));

    // 400 x 50: 46 to share: two rows of 20 with gaps of 2, then 2 and nothing.
    panel.setSize (400, 50);
    lnf.layoutPresetInfoComponent (panel, nameLabel, name, bankLabel, bank, authorLabel, author, descriptionLabel,
                                   description);
    EXPECT_EQ (authorLabel.getBounds(), Rectangle<int> (0, 46, captionWidth, 2));
    EXPECT_EQ (descriptionLabel.getBounds(), Rectangle<int> (0, 48, 200, 0));
    EXPECT_EQ (description.getBounds(), Rectangle<int> (202, 2, 198, 46));

    // A narrow panel: the captions take the whole half, the values nothing.
    panel.setSize (40, 30);
    lnf.layoutPresetInfoComponent (panel, nameLabel, name, bankLabel, bank, authorLabel, author, descriptionLabel,
                                   description);
    EXPECT_EQ (nameLabel.getBounds(), Rectangle<int> (0, 2, 20, 20));
    EXPECT_EQ (name.getWidth(), 0);
    EXPECT_EQ (description.getBounds(), Rectangle<int> (22, 2, 18, 26));

    for (auto* label : { &nameLabel, &bankLabel, &authorLabel, &descriptionLabel })
        label->setLookAndFeel (nullptr);
}

//==============================================================================
// Tabbed presets browser

/** A browser page as the editor shell builds it, as far as the hook sizes it. */
class PageStandIn : public juce::Component,
                    public brevin::PresetsBrowserPage
{
public:
    explicit PageStandIn (bool withTree)
        : hasTree (withTree)
    {
        treeHolder.addAndMakeVisible (tree);
        addAndMakeVisible (treeHolder);
        addAndMakeVisible (table);
    }

    juce::Component* getBanksTree() override { return hasTree ? &treeHolder : nullptr; }
    juce::ListBox& getPresetsList() override { return table; }
    void setPanelFonts (int height) override { panelFontHeight = height; }

    bool hasTree;
    juce::Component treeHolder;
    juce::TreeView tree;
    juce::TableListBox table;
    int panelFontHeight = -1;
};

class BrowserStandIn : public juce::TabbedComponent
{
public:
    BrowserStandIn()
        : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop)
    {
        addTab ("factory", juce::Colours::grey, &factory, false);
        addTab ("user", juce::Colours::grey, &user, false);
        addTab ("recent", juce::Colours::grey, &recent, false);
        setTabBarDepth (30);
    }

    ~BrowserStandIn() override { clearTabs(); }

    PageStandIn factory { true }, user { true }, recent { false };
};

TEST (PresetsBrowserLayoutHook, SearchFieldAtTheRightOfTheTabsAndEveryPageSizedFromTheHeight)
{
    BrevinLookAndFeel lnf;
    BrowserStandIn browser;
    juce::TextEditor search;
    juce::Component clear;
    juce::DrawablePath icon;
    juce::Path glass;
    glass.addEllipse (0.0f, 0.0f, 10.0f, 10.0f);
    icon.setPath (glass);

    browser.setSize (585, 315);
    browser.setCurrentTabIndex (0); // the recent page is not a child now

    lnf.layoutPresetsBrowserTabbedComponent (browser, search, clear, icon, browser.recent);

    // The pages fill the content area: R = 585 - the outline and indent (JUCE's defaults: 0).
    const auto right = browser.recent.getRight();
    ASSERT_GT (right, 500);

    // e = round(22.05) = 22; search (R - 117, 0, 99, 22), font round(18.77) = 19; clear l =
    // round(16.15) = 16 at (R - 17, round(2.2) = 2); icon into (search x - 30, round(5.51) = 6,
    // 30, round(13.23) = 13).
    EXPECT_EQ (search.getBounds(), Rectangle<int> (right - 117, 0, 99, 22));
    EXPECT_FLOAT_EQ (search.getFont().getHeight(), 19.0f);
    EXPECT_EQ (clear.getBounds(), Rectangle<int> (right - 17, 2, 16, 16));

    const auto iconArea = icon.getDrawableBounds().transformedBy (icon.getTransform());
    EXPECT_NEAR (iconArea.getCentreX(), (float) (search.getX() - 30) + 15.0f, 0.01f);
    EXPECT_NEAR (iconArea.getCentreY(), 6.0f + 6.5f, 0.01f);
    EXPECT_NEAR (iconArea.getHeight(), 13.0f, 0.01f);

    for (auto* page : { &browser.factory, &browser.user })
    {
        EXPECT_EQ (page->tree.getIndentSize(), 22);
        EXPECT_EQ (page->table.getRowHeight(), 22);
        EXPECT_EQ (page->panelFontHeight, 13);
    }

    EXPECT_EQ (browser.recent.table.getRowHeight(), 22);
    EXPECT_EQ (browser.recent.panelFontHeight, 13);

    // A browser a few pixels high still gives the tables rows of at least 1.
    browser.setSize (585, 5);
    lnf.layoutPresetsBrowserTabbedComponent (browser, search, clear, icon, browser.recent);
    EXPECT_EQ (browser.factory.table.getRowHeight(), 1);
}

} // namespace
