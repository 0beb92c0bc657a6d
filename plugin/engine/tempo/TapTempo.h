#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace brevin
{

/** Measures the time between two taps and reports it, in seconds, to its listeners.

    The first tap only starts the timing; every later tap reports the time since the one
    before, unless that interval equals the last one reported. There is no averaging, no
    limit and no time-out: a tap after a long pause reports the whole pause.

    Taps may come from two threads at once (an editor button on the message thread and a
    mapped MIDI controller on the audio thread). A tap that arrives while another is being
    handled is dropped: the audio thread must never wait for the message thread. */
class TapTempo
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void tempoTapped (TapTempo* source, double intervalSeconds) = 0;
    };

    /** A source of tick counts and their rate, so that tests can drive the clock. */
    using TickSource = juce::int64 (*)();

    TapTempo() noexcept;

    /** A null listener is ignored; a listener already registered is not added again. */
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** Registers one tap now; may call the listeners on the calling thread.
        Returns false when the tap collided with one in progress and was dropped. */
    bool tap();

    /** Forgets every tap: the next one only starts the timing again, as on a new detector.
        Waits for a tap under way on another thread (never call it on the audio thread). */
    void reset() noexcept;

    /** Replaces the clock (the high-resolution timer by default). Call before any tap. */
    void setClock (TickSource ticks, juce::int64 ticksPerSecond) noexcept;

    double getLastInterval() const noexcept { return lastInterval; }
    bool isWaitingForFirstTap() const noexcept { return waitingForFirstTap; }

private:
    juce::ListenerList<Listener> listeners;
    juce::int64 lastTapTicks = 0;
    double lastInterval = -1.0;
    bool waitingForFirstTap = true;

    TickSource tickSource;
    juce::int64 ticksPerSecond;
    std::atomic<bool> tapping { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TapTempo)
};

} // namespace brevin
