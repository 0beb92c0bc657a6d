#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include "fuzz/FuzzEntries.h"

#include <chrono>

// Every committed fuzz input (the seed corpora and the inputs that once crashed or hung a
// fuzzer) goes through the same entry function as in its fuzzer; each must be handled, and
// rejected when it is bad, within a second.

namespace vantor::fuzz
{
// Names the target in gtest's messages.
inline void PrintTo (const FuzzEntries::Target& target, std::ostream* os) { *os << target.name; }
} // namespace vantor::fuzz

namespace
{
using vantor::fuzz::FuzzEntries;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr double secondsPerInput = 5.0; // the sanitizers make everything several times slower
#else
constexpr double secondsPerInput = 1.0;
#endif

juce::File repositoryFolder()
{
    return juce::File (VANTOR_TEST_DATA_DIR).getParentDirectory().getParentDirectory();
}

juce::Array<juce::File> inputsIn (const juce::File& folder)
{
    auto files = folder.findChildFiles (juce::File::findFiles, false, "*");
    files.sort();
    return files;
}

class FuzzInputReplayTest : public ::testing::TestWithParam<FuzzEntries::Target>
{
protected:
    // The entries' long-lived processor would otherwise stay for the tests that follow in the
    // same process (it counts, for one, as a user of the shared MIDI program table).
    static void TearDownTestSuite() { FuzzEntries::releaseEnvironment(); }

    /** Runs every input of the folder through the target's entry; returns how many there were. */
    int replay (const juce::File& folder)
    {
        const auto inputs = inputsIn (folder);

        for (const auto& file : inputs)
        {
            SCOPED_TRACE (file.getFullPathName().toStdString());
            juce::MemoryBlock bytes;
            EXPECT_TRUE (file.loadFileAsData (bytes));

            const auto start = std::chrono::steady_clock::now();
            GetParam().entry (static_cast<const std::uint8_t*> (bytes.getData()), bytes.getSize());
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

            EXPECT_LT (elapsed.count(), secondsPerInput);
        }

        return inputs.size();
    }
};

TEST_P (FuzzInputReplayTest, SeedCorpusIsHandledWithinASecondPerInput)
{
    const auto folder = repositoryFolder().getChildFile ("fuzz/corpus").getChildFile (GetParam().name);

    // Seeds of the files the system writes, plus truncated and corrupted copies.
    EXPECT_GE (replay (folder), 5) << folder.getFullPathName();
}

TEST_P (FuzzInputReplayTest, RegressionInputsAreHandledWithinASecondPerInput)
{
    // A target that never failed has no folder here.
    replay (juce::File (VANTOR_TEST_DATA_DIR).getChildFile ("fuzz-regressions").getChildFile (GetParam().name));
}

TEST_P (FuzzInputReplayTest, EmptyAndTinyInputsAreHandled)
{
    const std::uint8_t bytes[] { 0x56, 0x43, 0x32, 0x21, 0xff, 0xff, 0xff, 0x7f, 0x00 };

    for (std::size_t size = 0; size <= sizeof (bytes); ++size)
        GetParam().entry (size == 0 ? nullptr : bytes, size);
}

std::string targetName (const ::testing::TestParamInfo<FuzzEntries::Target>& info)
{
    return juce::String (info.param.name).removeCharacters ("_").toStdString();
}

INSTANTIATE_TEST_SUITE_P (Targets, FuzzInputReplayTest, ::testing::ValuesIn (FuzzEntries::targets()), targetName);
} // namespace
