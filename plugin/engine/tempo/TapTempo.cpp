/*
 * Turns the clock ticks between two accepted taps into seconds and calls the listeners on the
 * tapping thread. The atomic flag guards the tick, interval and first-tap fields: tap() gives up
 * when it is taken, while reset() yields until it is free. Listeners run with the flag still held,
 * so a tap made inside a callback returns false.
 */
#include "plugin/engine/tempo/TapTempo.h"

namespace brevin
{

TapTempo::TapTempo() noexcept
    : tickSource (&juce::Time::getHighResolutionTicks),
      ticksPerSecond (juce::Time::getHighResolutionTicksPerSecond())
{
}

void TapTempo::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void TapTempo::removeListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.remove (listener);
}

bool TapTempo::tap()
{
    if (tapping.exchange (true, std::memory_order_acquire))
        return false;

    const auto now = tickSource();
    // The floor of 1 avoids a division by zero; 5,000,000 ticks at 10,000,000 per second give 0.5.
    const auto interval = (double) (now - lastTapTicks) / (double) juce::jmax ((juce::int64) 1, ticksPerSecond);
    lastTapTicks = now;

    if (waitingForFirstTap)
    {
        waitingForFirstTap = false;
    }
    else if (interval != lastInterval)
    {
        listeners.call ([this, interval] (Listener& l)
                        { l.tempoTapped (this, interval); });
        // Stored after the calls, so a listener that reads getLastInterval() still gets the
        // previous one.
        lastInterval = interval;
    }

    tapping.store (false, std::memory_order_release);
    return true;
}

void TapTempo::reset() noexcept
{
    // Taken as a tap takes it; a tap that comes meanwhile is dropped, as during another tap.
    while (tapping.exchange (true, std::memory_order_acquire))
        juce::Thread::yield();

    lastTapTicks = 0;
    lastInterval = -1.0;
    waitingForFirstTap = true;

    tapping.store (false, std::memory_order_release);
}

void TapTempo::setClock (TickSource ticks, juce::int64 newTicksPerSecond) noexcept
{
    if (ticks != nullptr && newTicksPerSecond > 0)
    {
        tickSource = ticks;
        ticksPerSecond = newTicksPerSecond;
    }
}

} // namespace brevin
