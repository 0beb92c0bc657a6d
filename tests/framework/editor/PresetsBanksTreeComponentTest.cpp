/*
 * Checks the folder tree in which the user picks a bank: what it lists, what its listeners hear,
 * and how it reveals a nested folder. Folders are scanned on a background thread, so tests that
 * look at items first wait with waitUntil() or runMessageLoop(). selectFolder() checks a path and
 * stores it at once, then leaves the selection in the tree to a timer-driven job that opens the
 * parents level by level. Some tests call that job's timerCallback() themselves. Listeners are
 * told when an item becomes selected, not when selectFolder() returns.
 */
#include <gtest/gtest.h>

#include "framework/editor/PresetsBanksTreeComponent.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "support/RenderHarness.h"
#include "support/TestFolders.h"
#include "support/WaitUntil.h"

#include <vector>

namespace
{
using brevin::PresetsBanksTreeComponent;
using namespace vantor::test;

// Keeps the reported folders in order, so a test can check both their number and the latest one.
// The tests declare it after the tree, so it is destroyed first and has to be removed from the
// tree before the test ends.
class RecordingBankListener : public PresetsBanksTreeComponent::Listener
{
public:
    void bankSelected (PresetsBanksTreeComponent*, const juce::File& folder) override { selected.push_back (folder); }
    std::vector<juce::File> selected;
};

class PresetsBanksTreeTest : public ::testing::Test
{
protected:
    // Leftovers of an aborted run are deleted first, because the tests count items and need a root
    // that starts empty.
    void SetUp() override
    {
        root = TestFolders::root().getChildFile ("banks-root");
        root.deleteRecursively();
        root.createDirectory();
    }

    void TearDown() override { root.deleteRecursively(); }

    // Missing parents are created too, so "one/two/three" makes three nested folders.
    juce::File makeFolder (const juce::String& relativePath) const
    {
        auto folder = root.getChildFile (relativePath);
        folder.createDirectory();
        return folder;
    }

    /** The names of the items under an item, once its folder is scanned. */
    static juce::StringArray childNames (juce::TreeViewItem& item)
    {
        juce::StringArray names;

        // The unique name of an item is the full path of its folder, so the text after the last
        // slash is the folder's own name.
        for (int i = 0; i < item.getNumSubItems(); ++i)
            names.add (item.getSubItem (i)->getUniqueName().fromLastOccurrenceOf ("/", false, false));

        return names;
    }

    // Speaks for the list of the root folder only. Each folder below has a list of its own, which
    // is scanned once the item is opened, so this can be true while deeper levels are still on
    // their way.
    static bool scanned (PresetsBanksTreeComponent& tree)
    {
        return ! tree.getFolderList().isStillLoading();
    }

    juce::File root;
};

TEST_F (PresetsBanksTreeTest, StartsWithNoSelectionAndListsVisibleFoldersOnly)
{
    makeFolder ("Ambient");
    makeFolder ("Drums");
    makeFolder (".hidden");
    root.getChildFile ("loose.vnpreset").replaceWithText ("<vantor/>");
    root.getChildFile ("Drums/inside.vnpreset").replaceWithText ("<vantor/>");

    PresetsBanksTreeComponent tree (root.getFullPathName(), 2);
    tree.setSize (200, 200);

    // A finished scan is not enough, because the items are built later from a change message. The
    // two expected items are Ambient and Drums; the hidden folder and the loose preset file must
    // not add a third.
    ASSERT_TRUE (waitUntil ([&]
                            { return scanned (tree) && tree.getFileTree().getRootItem() != nullptr
                                     && tree.getFileTree().getRootItem()->getNumSubItems() == 2; },
                            10000));

    EXPECT_EQ (tree.getFileTree().getNumSelectedItems(), 0);
    EXPECT_EQ (tree.getSelectedFolder(), juce::File());
    EXPECT_EQ (tree.getRootFolderPath(), root.getFullPathName());
    EXPECT_TRUE (tree.getFileTree().isRootItemVisible());
    EXPECT_EQ ((int) tree.getFileTree().getProperties()["iconFolderStyle"], 2);
    EXPECT_EQ (tree.getScanThread().getThreadName(), "Presets Navigator thread");

    // (A report of the scan that is still on its way builds the same items again.)
    EXPECT_TRUE (waitUntil ([&]
                            { return childNames (*tree.getFileTree().getRootItem()) == juce::StringArray ({ "Ambient", "Drums" }); }))
        << childNames (*tree.getFileTree().getRootItem()).joinIntoString (", ");

    // The folder with a preset inside lists no file either, once it is open and scanned (each
    // report of a scan builds the items again, so they are looked up each time).
    tree.getFileTree().getRootItem()->getSubItem (1)->setOpen (true);
    // A wait for "no items" would succeed before the scan had even begun, so this gives the scan a
    // fixed time instead.
    runMessageLoop (300);
    EXPECT_EQ (tree.getFileTree().getRootItem()->getSubItem (1)->getNumSubItems(), 0);
    auto* rootItem = tree.getFileTree().getRootItem();

    // The root folder itself is the top item, and the user may select it.
    RecordingBankListener listener;
    tree.addListener (&listener);
    // The item is selected directly, as a click would do it, because selectFolder() refuses the
    // root itself.
    rootItem->setSelected (true, true);
    ASSERT_EQ (listener.selected.size(), 1u);
    EXPECT_EQ (listener.selected[0], root);
    EXPECT_EQ (tree.getSelectedFolder(), root);
    tree.removeListener (&listener);
}

TEST_F (PresetsBanksTreeTest, RevealsAFolderFiveLevelsDownLevelByLevel)
{
    const auto target = makeFolder ("one/two/three/four/five");
    makeFolder ("other");

    PresetsBanksTreeComponent tree (root.getFullPathName(), 2);
    tree.setSize (200, 60); // too small for the whole tree: the target must be scrolled into view
    RecordingBankListener listener;
    tree.addListener (&listener);
    ASSERT_TRUE (waitUntil ([&]
                            { return scanned (tree); }));

    ASSERT_TRUE (tree.selectFolder (target.getFullPathName()));
    EXPECT_EQ (tree.getSelectedFolder(), target);
    EXPECT_TRUE (listener.selected.empty()); // heard only when the reveal selects the item

    auto* job = tree.getNestedSelector();
    ASSERT_NE (job, nullptr);
    // The job starts with one tick for each part of the path, so deeper targets get more time. The
    // empty text before the leading slash counts as well: /r/one/two splits into "", "r", "one"
    // and "two", which gives 4.
    EXPECT_EQ (job->getTicksLeft(), juce::StringArray::fromTokens (target.getFullPathName(), "/", "").size());

    // One level a tick: the target cannot be selected before its parents were scanned.
    int ticks = 0;
    // The limit of 1000 ends the loop if the job never stops. The job's own timer also fires while
    // the message loop runs, so this counter holds only the calls made here and says nothing exact
    // about the ticks used.
    while (job->isRunning() && ticks < 1000)
    {
        job->timerCallback();
        ++ticks;
        runMessageLoop (30); // lets the scan of the level just opened arrive
    }

    EXPECT_FALSE (job->isRunning());
    EXPECT_EQ (tree.getFileTree().getSelectedFile (0), target);
    ASSERT_FALSE (listener.selected.empty());
    // Only the last report is compared, so a repeated report of the target does not fail the test.
    EXPECT_EQ (listener.selected.back(), target);

    auto* item = tree.getFileTree().getSelectedItem (0);
    ASSERT_NE (item, nullptr);
    // With false the position is relative to the whole content of the tree and not to its visible
    // part. The view area uses the same coordinates, so the two can be compared. Only the top left
    // corner has to be in view, as the row may reach beyond the edge.
    const auto itemArea = item->getItemPosition (false);
    const auto viewed = tree.getFileTree().getViewport()->getViewArea();
    EXPECT_TRUE (viewed.contains (itemArea.getTopLeft())) << itemArea.toString() << " in " << viewed.toString();
    tree.removeListener (&listener);
}

TEST_F (PresetsBanksTreeTest, RevealsWithItsOwnTimer)
{
    const auto target = makeFolder ("a/b/c/d/e");

    PresetsBanksTreeComponent tree (root.getFullPathName(), 3);
    tree.setSize (200, 200);
    ASSERT_TRUE (waitUntil ([&]
                            { return scanned (tree); }));

    ASSERT_TRUE (tree.selectFolder (target.getFullPathName()));

    // Without being driven, the 10 ms ticks open each level as the scans deliver it. The job
    // ticks a fixed number of times, so a slow scan can leave it short; then a second reveal
    // goes on from the levels that are open.
    EXPECT_TRUE (waitUntil ([&]
                            { return ! tree.getNestedSelector()->isRunning(); }));

    if (tree.getFileTree().getSelectedFile (0) != target)
    {
        ASSERT_TRUE (tree.selectFolder (target.getFullPathName()));
        EXPECT_TRUE (waitUntil ([&]
                                { return ! tree.getNestedSelector()->isRunning(); }));
    }

    EXPECT_EQ (tree.getFileTree().getSelectedFile (0), target);
}

TEST_F (PresetsBanksTreeTest, ASecondRevealCancelsTheFirst)
{
    const auto first = makeFolder ("left/deep/er/still/first");
    const auto second = makeFolder ("right/second");

    PresetsBanksTreeComponent tree (root.getFullPathName(), 2);
    tree.setSize (200, 300);
    RecordingBankListener listener;
    tree.addListener (&listener);
    ASSERT_TRUE (waitUntil ([&]
                            { return scanned (tree); }));

    ASSERT_TRUE (tree.selectFolder (first.getFullPathName()));
    EXPECT_EQ (tree.getNestedSelector()->getTarget(), first);
    // No message loop runs between the two calls, so the timer of the first job cannot have fired
    // before this one replaces it.
    ASSERT_TRUE (tree.selectFolder (second.getFullPathName()));
    EXPECT_EQ (tree.getNestedSelector()->getTarget(), second);

    // The loop needs no limit of its own, since a job stops by itself once its ticks are used up.
    // The selector is fetched anew each time, which always gives the job of the latest reveal.
    while (tree.getNestedSelector()->isRunning())
    {
        tree.getNestedSelector()->timerCallback();
        runMessageLoop (30);
    }

    runMessageLoop (200); // the first job, were it alive, would select its target now

    EXPECT_EQ (tree.getFileTree().getSelectedFile (0), second);
    EXPECT_EQ (tree.getSelectedFolder(), second);

    for (const auto& folder : listener.selected)
        EXPECT_NE (folder, first);

    tree.removeListener (&listener);
}

TEST_F (PresetsBanksTreeTest, SelectsOnlyExistingFoldersStrictlyInsideTheRoot)
{
    const auto bank = makeFolder ("Bank");
    // This folder exists, so it can be refused only for lying beside the root, not for being
    // absent.
    const auto sibling = TestFolders::root().getChildFile ("banks-sibling");
    sibling.createDirectory();
    const auto file = root.getChildFile ("file.vnpreset");
    file.replaceWithText ("<vantor/>");

    PresetsBanksTreeComponent tree (root.getFullPathName(), 2);

    struct Case
    {
        juce::String path;
        bool accepted;
    };

    // The two paths with ".." begin with the text of the root's path but lead out of it, so
    // comparing the beginnings alone would let them in. For example, root/Bank/../../banks-sibling
    // climbs from Bank to the root, then to the root's parent, and ends in the sibling.
    const std::vector<Case> cases {
        { "", false },
        { root.getFullPathName(), false },
        { root.getChildFile ("missing").getFullPathName(), false },
        { sibling.getFullPathName(), false },
        { root.getFullPathName() + "/../banks-sibling", false },
        { root.getFullPathName() + "/Bank/../../banks-sibling", false },
        { file.getFullPathName(), false },
        { TestFolders::root().getFullPathName(), false },
        { bank.getFullPathName(), true },
    };

    // The answers are expected without any wait for the scan, so they must not depend on which
    // items the tree has built so far.
    for (const auto& c : cases)
        EXPECT_EQ (tree.selectFolder (c.path), c.accepted) << c.path;

    EXPECT_EQ (tree.getSelectedFolder(), bank);
    sibling.deleteRecursively();
}

TEST_F (PresetsBanksTreeTest, AFolderGoneBeforeTheSelectionReportsNothing)
{
    const auto kept = makeFolder ("Kept");
    const auto gone = makeFolder ("Gone");

    PresetsBanksTreeComponent tree (root.getFullPathName(), 2);
    tree.setSize (200, 200);
    RecordingBankListener listener;
    tree.addListener (&listener);
    ASSERT_TRUE (waitUntil ([&]
                            { return scanned (tree) && tree.getFileTree().getRootItem() != nullptr
                                     && tree.getFileTree().getRootItem()->getNumSubItems() == 2; },
                            10000));

    tree.getFileTree().setSelectedFile (kept);
    ASSERT_EQ (listener.selected.size(), 1u);
    EXPECT_EQ (tree.getSelectedFolder(), kept);

    gone.deleteRecursively();
    // The tree still has an item for the deleted folder, so the selection itself can go through.
    // What stops the report has to be a look at the disk at the moment of selection, and the
    // folder stored before must stay.
    tree.getFileTree().setSelectedFile (gone); // its item is still listed
    EXPECT_EQ (listener.selected.size(), 1u);
    EXPECT_EQ (tree.getSelectedFolder(), kept);
    tree.removeListener (&listener);
}

TEST_F (PresetsBanksTreeTest, AMissingRootLeavesTheTreeEmpty)
{
    // An empty path and a path to a folder that does not exist are treated alike: the root path
    // stays empty, and then even an existing folder is refused.
    for (const auto& path : { juce::String(), root.getChildFile ("nowhere").getFullPathName() })
    {
        PresetsBanksTreeComponent tree (path, 2);
        EXPECT_TRUE (tree.getRootFolderPath().isEmpty());
        EXPECT_FALSE (tree.selectFolder (root.getFullPathName()));
        runMessageLoop (20);
        EXPECT_EQ (tree.getFileTree().getNumSelectedItems(), 0);
    }
}

TEST_F (PresetsBanksTreeTest, OpaqueWithAnOpaqueTreeBackgroundAndAnOutline)
{
    makeFolder ("Ambient");
    brevin::BrevinLookAndFeel lf;

    {
        PresetsBanksTreeComponent tree (root.getFullPathName(), 2);
        tree.setLookAndFeel (&lf);
        tree.setColour (juce::TreeView::backgroundColourId, juce::Colours::white);
        tree.setColour (juce::TextEditor::outlineColourId, juce::Colours::red);
        EXPECT_TRUE (tree.isOpaque());
        tree.setSize (120, 80);
        // The outline takes one pixel on each side, which leaves 120 - 2 = 118 by 80 - 2 = 78 for
        // the tree, starting at (1, 1).
        EXPECT_EQ (tree.getFileTree().getBounds(), juce::Rectangle<int> (1, 1, 118, 78));

        const auto image = render::snapshot (tree);
        // Column 0 is the left edge, and row 79 is the last row of a component 80 pixels high, so
        // both points lie on the outline.
        EXPECT_TRUE (render::pixelIs (image, 0, 40, juce::Colours::red));
        EXPECT_TRUE (render::pixelIs (image, 60, 79, juce::Colours::red));

        // An opaque component promises to fill its whole area. With a see-through background it
        // cannot, so changing the colour has to withdraw the promise, or the parent would not be
        // painted behind it.
        tree.setColour (juce::TreeView::backgroundColourId, juce::Colours::transparentBlack);
        EXPECT_FALSE (tree.isOpaque());
        tree.setLookAndFeel (nullptr);
    }
}

} // namespace

namespace
{
TEST_F (PresetsBanksTreeTest, ARevealThatCannotFindItsTargetGivesUpAndOneWithoutTreeStops)
{
    makeFolder ("Bank");
    const auto elsewhere = TestFolders::root().getChildFile ("not-in-the-tree");
    PresetsBanksTreeComponent tree (root.getFullPathName(), 2);
    ASSERT_TRUE (waitUntil ([&]
                            { return ! tree.getFolderList().isStillLoading(); }));

    using Job = brevin::FileTreeFileSelector::SelectDeeplyNestedFile;
    // The job is built directly, because selectFolder() would refuse a target outside the root and
    // never start one.
    Job job (&tree.getFileTree(), elsewhere);
    const int tokens = juce::StringArray::fromTokens (elsewhere.getFullPathName(), "/", "").size();

    int ticks = 0;
    // No message loop runs here, so the job's own timer cannot fire and the counter sees every
    // tick. That is what allows the exact comparison below.
    while (job.isRunning() && ticks < 10000)
    {
        job.timerCallback();
        ++ticks;
    }

    // The budget is one tick for each part of the path plus the extra ones: a target /r/x has 3
    // parts and would give up after 3 + maxExtraTicks.
    EXPECT_EQ (ticks, tokens + Job::maxExtraTicks);
    EXPECT_EQ (tree.getFileTree().getNumSelectedItems(), 0);

    // A second tree component on the same folder list can be destroyed without touching the one
    // that belongs to the browser's tree.
    auto fileTree = std::make_unique<juce::FileTreeComponent> (tree.getFolderList());
    Job orphan (fileTree.get(), root.getChildFile ("Bank"));
    // The job outlives the tree it was given. Its next tick has to notice that and stop, so it
    // must not rely on a plain pointer to the tree.
    fileTree.reset();
    orphan.timerCallback();
    EXPECT_FALSE (orphan.isRunning());
}
} // namespace
