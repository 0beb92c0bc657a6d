/*
 * Checks what the processor tells a host: tail length, about text, AAX identifiers, channel
 * counts, MIDI flags and its answer to a request for an editor. It also looks behind these at the
 * four switchable filters and at the engine state that prepareToPlay fills. The fixture supplies
 * the processor, which is read as constructed or after a few loads or prepare calls. The last test
 * destroys the processor itself, so nothing after that point may touch it.
 */
#include <gtest/gtest.h>

#include "support/CorvaleProcessorFixture.h"

#include "plugin/engine/filters/FS1Filter.h"
#include "plugin/engine/filters/VantorHPLPFiltersSerie12dB.h"
#include "plugin/engine/filters/VantorHiPassFilter.h"
#include "plugin/engine/filters/VantorLowPassFilter.h"

namespace
{
using vantor::test::CorvaleProcessorFixture;

class CorvaleAudioProcessorTest : public CorvaleProcessorFixture
{
};
} // namespace

TEST_F (CorvaleAudioProcessorTest, TailIsTwoMinutesWhateverTheSettings)
{
    EXPECT_EQ (processor->getTailLengthSeconds(), 120.0);
    load (P::syncLeft, 0.0);
    load (P::syncRight, 0.0);
    load (P::timeLeft, 0.001);
    load (P::timeRight, 0.001);
    load (P::feedbackLeft, 0.0);
    // Both sides now run free at 1 ms with no left feedback, yet the tail must not shrink, because
    // it does not follow these settings.
    EXPECT_EQ (processor->getTailLengthSeconds(), 120.0);
}

TEST_F (CorvaleAudioProcessorTest, AboutTextNamesVersionAndWrapper)
{
    EXPECT_EQ (processor->getAboutText(), juce::String ("v1.5.0 - Undefined"));
    EXPECT_EQ (processor->getName(), juce::String ("vantor"));
}

TEST_F (CorvaleAudioProcessorTest, AaxIdentifiersFollowTheInputLayout)
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    // The input layout decides within each pair: mono input ends in 890 or 682, stereo input in
    // 889 or 681. The last argument selects the pair.
    EXPECT_EQ (processor->getAAXPluginIDForMainBusConfig (mono, stereo, false), 1784897890);
    EXPECT_EQ (processor->getAAXPluginIDForMainBusConfig (stereo, mono, false), 1784897889);
    EXPECT_EQ (processor->getAAXPluginIDForMainBusConfig (mono, mono, true), 1786339682);
    EXPECT_EQ (processor->getAAXPluginIDForMainBusConfig (stereo, stereo, true), 1786339681);
}

TEST_F (CorvaleAudioProcessorTest, EverySwitchableFilterHoldsTheFourKindsInTypeOrder)
{
    for (int f = 0; f < 4; ++f)
    {
        SCOPED_TRACE (f);
        const auto& filter = processor->getSwitchableFilter (f);
        ASSERT_EQ (filter.getNumFilters(), 4);
        // dynamic_cast gives null for an object of an unrelated class, so two swapped slots fail
        // here although the count is still four.
        EXPECT_NE (dynamic_cast<brevin::VantorLowPassFilter*> (filter.getFilter (0)), nullptr);
        EXPECT_NE (dynamic_cast<brevin::FS1Filter*> (filter.getFilter (1)), nullptr);
        EXPECT_NE (dynamic_cast<brevin::VantorHiPassFilter*> (filter.getFilter (2)), nullptr);
        EXPECT_NE (dynamic_cast<brevin::VantorHPLPFiltersSerie12dB*> (filter.getFilter (3)), nullptr);
    }
}

TEST_F (CorvaleAudioProcessorTest, MakesNoEditorUntilTheEditorLayerInstallsItsFactory)
{
    EXPECT_FALSE (processor->hasEditor());
    EXPECT_EQ (processor->createEditorIfNeeded(), nullptr);
}

TEST_F (CorvaleAudioProcessorTest, TakesMidiAndGivesNone)
{
    EXPECT_TRUE (processor->acceptsMidi());
    EXPECT_FALSE (processor->producesMidi());
    EXPECT_EQ (processor->getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor->getTotalNumOutputChannels(), 2);
}

TEST_F (CorvaleAudioProcessorTest, PreparationFixesRateAndCapacity)
{
    EXPECT_FALSE (processor->getEngineState().prepared);
    EXPECT_EQ (processor->getEngineState().sampleRate.load(), -1.0f);

    processor->prepareToPlay (96000.0, 300);
    EXPECT_TRUE (processor->getEngineState().prepared);
    EXPECT_EQ (processor->getEngineState().sampleRate.load(), 96000.0f);
    // The capacity is twice the announced block, so 300 gives 600. A later block of 100 would need
    // only 200, and 600 stands.
    EXPECT_EQ (processor->getEngineState().blockCapacity.load(), 600);

    // A rate of 0 is taken as 44100; a smaller block keeps the capacity.
    processor->prepareToPlay (0.0, 100);
    EXPECT_EQ (processor->getEngineState().sampleRate.load(), 44100.0f);
    EXPECT_EQ (processor->getEngineState().blockCapacity.load(), 600);
}

TEST_F (CorvaleAudioProcessorTest, ReachesNoListenerOnceDestroyed)
{
    auto& mapper = *processor->midiMapper;
    mapper.setMapping (5, "timeLeft");
    EXPECT_EQ (mapper.getCCForParam ("timeSyncedLeft"), 5);
    // mapper refers into the processor and dangles from here on.
    processor.reset(); // must not crash in the unregistering, nor leave a dangling listener
    SUCCEED();
}
