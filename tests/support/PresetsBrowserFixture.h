#pragma once

#include "framework/editor/PresetsBrowserComponent.h"
#include "framework/editor/PresetsBrowserTabbedComponent.h"
#include "framework/editor/PresetsTable.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "support/DesktopMouse.h"
#include "support/PresetFileManagerFixture.h"
#include "support/WaitUntil.h"

#include <memory>
#include <ostream>

namespace juce
{
/** Lists print as their items in the browser's tests. */
inline void PrintTo (const StringArray& array, std::ostream* os)
{
    *os << "{ \"" << array.joinIntoString ("\", \"") << "\" }";
}
} // namespace juce

namespace vantor::test
{

/** A presets manager on the temporary folders, with helpers that write preset trees and build
    the browser's pieces drawn by the framework look-and-feel. Components go before the
    look-and-feel.
*/
class PresetsBrowserTest : public PresetFileManagerTest
{
protected:
    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        runMessageLoop (20);
        browser.reset();
        bankBrowser.reset();
        PresetFileManagerTest::TearDown();
    }

    /** A valid preset of the manager at a path relative to a folder. */
    juce::File preset (const juce::File& folder, const juce::String& relativePath, const juce::String& author = {},
                       const juce::String& description = {})
    {
        const auto file = folder.getChildFile (relativePath + ".vnpreset");
        writePreset (file, warmValues);

        if (author.isNotEmpty() || description.isNotEmpty())
        {
            auto root = juce::XmlDocument::parse (file);
            if (author.isNotEmpty())
                root->setAttribute ("author", author);
            if (description.isNotEmpty())
                root->setAttribute ("description", description);
            root->writeTo (file);
        }

        return file;
    }

    brevin::PresetsBrowserTabbedComponent& makeBrowser (int tabFlags = 15, int width = 700, int height = 350)
    {
        browser = std::make_unique<brevin::PresetsBrowserTabbedComponent> (manager.get(), 2, tabFlags);
        browser->setLookAndFeel (&lf);
        browser->setSize (width, height);
        runMessageLoop (10);
        return *browser;
    }

    brevin::PresetsBrowserComponent& makeBankBrowser (const juce::File& root, int width = 600, int height = 300)
    {
        bankBrowser = std::make_unique<brevin::PresetsBrowserComponent> (manager.get(), 2);
        bankBrowser->setLookAndFeel (&lf);
        bankBrowser->banksTree->setRootFolder (root.getFullPathName());
        bankBrowser->setSize (width, height);
        return *bankBrowser;
    }

    /** Selects a folder in a bank browser's tree as the user does (waiting for the scans). */
    static bool chooseFolder (brevin::PresetsBrowserComponent& bank, const juce::File& folder)
    {
        auto& tree = bank.banksTree->getFileTree();

        // A reveal under way would select its own folder again.
        waitUntil ([&bank]
                   { return bank.banksTree->getNestedSelector() == nullptr || ! bank.banksTree->getNestedSelector()->isRunning(); },
                   10000);

        return waitUntil ([&]
                          {
                              if (tree.getSelectedFile (0) != folder)
                                  tree.setSelectedFile (folder);
                              return tree.getSelectedFile (0) == folder && bank.currentBankFolder == folder
                                     && ! bank.banksTree->getFolderList().isStillLoading(); },
                          10000);
    }

    /** The file names (without extension) of a table's rows. */
    static juce::StringArray rowNames (brevin::PresetsTable& table)
    {
        table.getTableListBox().updateContent();
        juce::StringArray names;
        for (const auto& path : table.getModel().filteredPaths)
            names.add (juce::File (path).getFileNameWithoutExtension());
        return names;
    }

    static juce::String selectedPath (brevin::PresetsTable& table)
    {
        return table.getModel().getPathForRow (table.getTableListBox().getSelectedRow (0));
    }

    /** The cell label of a row (the row must be on screen). */
    static brevin::PresetsTableModel::PresetsTableLabel* cell (brevin::PresetsTable& table, int columnId, int row)
    {
        return dynamic_cast<brevin::PresetsTableModel::PresetsTableLabel*> (table.getTableListBox().getCellComponent (columnId, row));
    }

    static juce::StringArray infoTexts (brevin::PresetInfoComponent& info)
    {
        return { info.nameEditor.getText(), info.bankEditor.getText(), info.authorEditor.getText(), info.descriptionEditor.getText() };
    }

    brevin::BrevinLookAndFeel lf;
    std::unique_ptr<brevin::PresetsBrowserTabbedComponent> browser;
    std::unique_ptr<brevin::PresetsBrowserComponent> bankBrowser;
};

} // namespace vantor::test
