#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

/** Helpers that select files in a juce::FileTreeComponent whose folders are still being
    scanned.
*/
class FileTreeFileSelector
{
public:
    /** Reveals a folder deep inside a tree level by level: every 10 ms it asks the tree to
        select the target, which opens the levels above it as far as they are scanned, and opens
        the selected item so that the next level is scanned. It ticks once per token of the
        target's full path split at "/" (so an absolute path counts its leading empty token),
        then scrolls the selected item into view and stops. It stops at once when the tree is
        gone. When the target is not selected by then (its folders are still being scanned), it
        goes on ticking for up to maxExtraTicks more. Message thread.
    */
    class SelectDeeplyNestedFile : private juce::Timer
    {
    public:
        static constexpr int tickInterval = 10;
        static constexpr int maxExtraTicks = 200;

        SelectDeeplyNestedFile (juce::FileTreeComponent* tree, const juce::File& target);
        ~SelectDeeplyNestedFile() override;

        const juce::File& getTarget() const noexcept { return target; }
        int getTicksLeft() const noexcept { return ticksLeft; }
        bool isRunning() const noexcept { return isTimerRunning(); }

        /** One step of the reveal; public for tests. */
        void timerCallback() override;

    private:
        juce::Component::SafePointer<juce::FileTreeComponent> tree;
        juce::File target;
        int ticksLeft = 0;
        int extraTicksLeft = maxExtraTicks;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SelectDeeplyNestedFile)
    };

private:
    FileTreeFileSelector() = delete;
};

} // namespace brevin
