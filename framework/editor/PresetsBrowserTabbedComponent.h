#pragma once

#include "framework/editor/PresetsBrowserComponent.h"
#include "framework/editor/RecentPresetsTableComponent.h"
#include "framework/gui/AnimatedTabbedComponent.h"
#include "framework/gui/LatestTextHop.h"
#include "framework/gui/PresetsBrowserTabbedLookAndFeelMethods.h"
#include "framework/model/PresetFileManagerListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

class PresetFileManager;

/** The content of a presets browser window: one tab per preset family that holds presets
    ("factory", "designers", "user", each a PresetsBrowserComponent), then the "recent" tab,
    always last. A search field at the right of the tab bar filters the rows of every tab at
    once; its clear button empties it.

    The browser follows its manager: a load brings it to the tab, folder and row of the preset
    (unless the recent tab is in front); a save, rename or deletion relists the tabs that hold
    the file; a change of the recent list refreshes the recent tab once; a family that gets its
    first presets gets its tab, before "recent". Tab flags tell which tabs may exist: bit 0
    factory, bit 1 designers, bit 2 user, bit 3 recent. The manager may report a load on
    another thread: it reaches the tabs on the message thread.
*/
class PresetsBrowserTabbedComponent : public AnimatedTabbedComponent,
                                      public juce::Button::Listener,
                                      public juce::TextEditor::Listener,
                                      public PresetFileManagerListener,
                                      public PresetsTableListener,
                                      public juce::AsyncUpdater
{
public:
    using BrevinLookAndFeelMethods = PresetsBrowserTabbedLookAndFeelMethods;

    /** Told when the current tab changes. */
    class TabChangeListener
    {
    public:
        virtual ~TabChangeListener() = default;
        virtual void presetsBrowserTabChanged (PresetsBrowserTabbedComponent* browser, int newTabIndex,
                                               const juce::String& newTabName) = 0;
    };

    enum TabFlag
    {
        factoryTab = 1,
        designersTab = 2,
        userTab = 4,
        recentTabFlag = 8
    };

    PresetsBrowserTabbedComponent (PresetFileManager* manager, int folderIconStyle, int tabFlags);
    ~PresetsBrowserTabbedComponent() override;

    /** Adds a bank tab for a folder (before the recent tab) and returns its index; -1, changing
        nothing, when the folder has a tab already.
    */
    int addBankTab (const juce::String& folderPath, const juce::String& tabName, juce::Colour tabColour);

    /** Relists every bank tab that holds the file (after a save, rename or deletion). */
    void selectPresetInAllTabs (const juce::File& file);

    void addTabChangeListener (TabChangeListener* l) { tabListeners.add (l); }
    void removeTabChangeListener (TabChangeListener* l) { tabListeners.remove (l); }

    int getFactoryTabIndex() const noexcept { return factoryTabIndex; }
    int getDesignersTabIndex() const noexcept { return designersTabIndex; }
    int getUserTabIndex() const noexcept { return userTabIndex; }
    int getRecentTabIndex() const noexcept { return recentTabIndex; }

    //==============================================================================
    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override {}
    void resized() override;
    void colourChanged() override;
    void currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName) override;
    void handleAsyncUpdate() override;
    void buttonClicked (juce::Button*) override;
    void textEditorTextChanged (juce::TextEditor&) override;

    void presetSaved (PresetFileManager*, const juce::File& file, const juce::String&) override;
    void presetLoaded (PresetFileManager*, const juce::File& file, const juce::String&) override;
    void factoryFolderChanged (PresetFileManager*, const juce::File& folder) override;
    void designersFolderChanged (PresetFileManager*, const juce::File& folder) override;
    void userFolderChanged (PresetFileManager*, const juce::File& folder) override;
    void factoryPresetsListChanged (PresetFileManager*) override;
    void designersPresetsListChanged (PresetFileManager*) override;
    void userPresetsListChanged (PresetFileManager*) override;
    void presetRenamed (PresetFileManager*, const juce::File& oldFile, const juce::File&) override;
    void presetFileRemoved (PresetFileManager*, const juce::File& file) override;
    void presetDeleted (PresetFileManager*, const juce::File& file, const juce::String&) override;
    void recentPresetsChanged (PresetFileManager*, const juce::StringArray&) override;
    void bankCreated (PresetFileManager*, const juce::File&) override {}
    void presetDirtyChanged (PresetFileManager*, const juce::File&, bool) override {}

    void cellDoubleClicked (const juce::MouseEvent&, PresetsTable*, const juce::String&) override {}
    void cellClicked (const juce::MouseEvent&, PresetsTable*, const juce::String&) override {}
    void returnKeyPressed (PresetsTable*, const juce::String&) override {}
    void selectedRowChanged (PresetsTable*, const juce::String& path) override;
    void presetRenamed (PresetsTable*, const juce::String&, const juce::String&) override {}
    void rowHovered (const juce::MouseEvent&, PresetsTable*, const juce::String& path) override;
    void hoverEnded (const juce::MouseEvent&, PresetsTable*, const juce::String&) override;

    //==============================================================================
    juce::ListenerList<TabChangeListener> tabListeners;
    juce::OwnedArray<PresetsBrowserComponent> bankBrowsers;
    juce::DrawableButton clearSearchButton { "clearSearch", juce::DrawableButton::ImageFitted };
    juce::TextEditor searchEditor;
    juce::DrawablePath searchIcon;
    juce::StringArray bankFolders;
    juce::StringArray bankTabNames;
    juce::String currentPresetPath;
    PresetFileManager* const presetManager;
    RecentPresetsTableComponent recentTab;

private:
    enum Family
    {
        factoryFamily = 0,
        designersFamily = 1,
        userFamily = 2
    };

    juce::File familyFolder (int family) const;
    juce::String familyTabName (int family) const;
    juce::Colour familyTabColour (int family) const;
    int& familyTabIndex (int family);
    void addFamilyTabIfItHasPresets (int family);
    void familyFolderChanged (int family, const juce::File& folder);
    void rootTree (PresetsBrowserComponent& browser, const juce::String& folderPath);

    void followLoadedPreset (const juce::String& path);
    void relistTabsHolding (const juce::String& path);
    void updateSearchIconColour();
    void refreshRecentTab();

    int tabFlags;
    int factoryTabIndex = -1;
    int designersTabIndex = -1;
    int userTabIndex = -1;
    int recentTabIndex = -1;
    const int folderIconStyle;

    LatestTextHop loadedHop;
    LatestTextHop relistHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsBrowserTabbedComponent)
};

} // namespace brevin
