#pragma once

#include <juce_core/juce_core.h>

namespace brevin
{

/** A list of listeners that may be called from several threads at once.

    It keeps the behaviour of juce::ListenerList (no duplicates; the most recently added
    listener is called first; a listener removed during a call is not called later in that
    call, and those added before it still are; one added during a call is called from the
    next call on) and adds what juce::ListenerList lacks when calls arrive from the audio
    thread, the host's threads and the message thread together:

    - concurrent calls from different threads are safe;
    - once remove() returns, the removed listener is not running on any other thread and will
      not be called again, so its owner may delete it straight away.

    A short lock guards the list while a listener is added or removed and while each call
    picks its next listener. The lock is never held while a listener runs: a listener may
    therefore change other objects whose own lists are being called on another thread (linked
    parameters copying to each other) without any risk of a lock-order deadlock. remove()
    waits only while another thread is inside the listener being removed; a listener that
    removes itself during its own call does not wait for itself.

    Calling allocates nothing. Listeners must not block.
*/
template <class ListenerClass>
class ConcurrentListenerList
{
public:
    ConcurrentListenerList() = default;

    ~ConcurrentListenerList()
    {
        // Destroying a list while one of its calls is running is a bug of the owner.
        jassert (activeCalls == nullptr);
    }

    /** Adds a listener; returns false (and changes nothing) when it is already there. */
    bool add (ListenerClass* listenerToAdd)
    {
        jassert (listenerToAdd != nullptr);

        if (listenerToAdd == nullptr)
            return false;

        const juce::SpinLock::ScopedLockType sl (lock);
        return listeners.addIfNotAlreadyThere (listenerToAdd);
    }

    /** Removes a listener if it is there. When this returns, the listener is not being called on
        any other thread and never will be again (unless it is added anew).
    */
    void remove (ListenerClass* listenerToRemove)
    {
        if (listenerToRemove == nullptr)
            return;

        const auto thisThread = juce::Thread::getCurrentThreadId();

        {
            const juce::SpinLock::ScopedLockType sl (lock);
            const auto index = listeners.removeFirstMatchingValue (listenerToRemove);

            if (index >= 0)
                for (auto* c = activeCalls; c != nullptr; c = c->nextCall)
                    if (index < c->index)
                        --c->index;

            if (! isRunningElsewhere (listenerToRemove, thisThread))
                return;
        }

        // Another thread is inside this listener right now: wait until it has left.
        for (;;)
        {
            juce::Thread::yield();

            const juce::SpinLock::ScopedLockType sl (lock);

            if (! isRunningElsewhere (listenerToRemove, thisThread))
                return;
        }
    }

    bool contains (ListenerClass* listener) const
    {
        const juce::SpinLock::ScopedLockType sl (lock);
        return listeners.contains (listener);
    }

    int size() const
    {
        const juce::SpinLock::ScopedLockType sl (lock);
        return listeners.size();
    }

    bool isEmpty() const { return size() == 0; }

    /** Calls callback (listener) for every listener, the most recently added first, on the
        calling thread.
    */
    template <typename Callback>
    void call (Callback&& callback)
    {
        ActiveCall activeCall (*this);

        while (auto* l = activeCall.advance())
            callback (*l);
    }

private:
    struct ActiveCall
    {
        explicit ActiveCall (ConcurrentListenerList& listToCall)
            : owner (listToCall), thread (juce::Thread::getCurrentThreadId())
        {
            const juce::SpinLock::ScopedLockType sl (owner.lock);
            index = owner.listeners.size();
            nextCall = owner.activeCalls;

            if (nextCall != nullptr)
                nextCall->previousCall = this;

            owner.activeCalls = this;
        }

        ~ActiveCall()
        {
            const juce::SpinLock::ScopedLockType sl (owner.lock);

            if (previousCall != nullptr)
                previousCall->nextCall = nextCall;
            else
                owner.activeCalls = nextCall;

            if (nextCall != nullptr)
                nextCall->previousCall = previousCall;
        }

        /** Leaves the listener just called and picks the next one, or nullptr at the end. */
        ListenerClass* advance()
        {
            const juce::SpinLock::ScopedLockType sl (owner.lock);
            current = nullptr;

            index = juce::jmin (index, owner.listeners.size()) - 1;

            if (index < 0)
            {
                index = 0;
                return nullptr;
            }

            current = owner.listeners.getUnchecked (index);
            return current;
        }

        ConcurrentListenerList& owner;
        const juce::Thread::ThreadID thread;
        int index = 0;                    // position of the listener being called
        ListenerClass* current = nullptr; // the listener running now, if any
        ActiveCall* previousCall = nullptr;
        ActiveCall* nextCall = nullptr;

        JUCE_DECLARE_NON_COPYABLE (ActiveCall)
    };

    // Called with the lock held.
    bool isRunningElsewhere (ListenerClass* listener, juce::Thread::ThreadID thisThread) const noexcept
    {
        for (auto* c = activeCalls; c != nullptr; c = c->nextCall)
            if (c->current == listener && c->thread != thisThread)
                return true;

        return false;
    }

    juce::Array<ListenerClass*> listeners;
    ActiveCall* activeCalls = nullptr;
    mutable juce::SpinLock lock;

    JUCE_DECLARE_NON_COPYABLE (ConcurrentListenerList)
};

} // namespace brevin
