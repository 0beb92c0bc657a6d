#pragma once

namespace vantor::test
{

/** Runs the message loop of the calling (message) thread for about milliseconds: every message,
    timer and async update that is due runs meanwhile. JUCE's own runDispatchLoopUntil exists
    only where modal loops are permitted, which they are not in this project; this takes the
    same steps. */
void runMessageLoop (int milliseconds);

} // namespace vantor::test
