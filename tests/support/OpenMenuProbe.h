#pragma once

#include "support/DesktopMouse.h"
#include "support/ProcessorTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

namespace vantor::test
{

/** A real pop-up menu opened over a component on the desktop, which records how it ended (0 when
    it was dismissed).

    A pop-up menu closes itself as soon as no window of the process has the keyboard focus, so the
    component's window takes the focus first; when another test process takes it meanwhile, the
    opening is tried again.
*/
class OpenMenuProbe
{
public:
    /** True once the menu shows. */
    bool open (juce::Component& target)
    {
        for (int attempt = 0; attempt < 6; ++attempt)
        {
            takeFocus (target);
            const auto windowsBefore = juce::Desktop::getInstance().getNumComponents();
            const auto menuShows = [windowsBefore]
            { return juce::Desktop::getInstance().getNumComponents() > windowsBefore; };
            state = std::make_shared<State>();
            juce::PopupMenu menu;
            menu.addItem (1, "One");
            menu.addItem (2, "Two");
            menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target),
                                [s = state, peer = juce::Component::SafePointer<juce::Component> (&target)] (int chosen)
                                {
                                    s->result = chosen;
                                    s->endState << "at end: foreground " << (int) juce::Process::isForegroundProcess()
                                                << ", focused component " << (int) (juce::Component::getCurrentlyFocusedComponent() != nullptr)
                                                << ", window focused "
                                                << (int) (peer != nullptr && peer->getPeer() != nullptr && peer->getPeer()->isFocused());
                                });
            pumpMessagesUntil (menuShows, 1500);
            DesktopMouse::settle (50);

            if (menuShows() && ! state->result.has_value())
                return true;

            log << "attempt " << attempt << ": foreground " << (int) juce::Process::isForegroundProcess()
                << ", menu window " << (int) menuShows() << ", ended with "
                << (state->result.has_value() ? juce::String (*state->result) : juce::String ("nothing")) << " ("
                << state->endState << ")\n";

            juce::PopupMenu::dismissAllActiveMenus();
            pumpMessagesUntil ([s = state]
                               { return s->result.has_value(); },
                               500);

            // Another test process's new window may hold the focus for a moment (the editor
            // then closes its menus as it loses the focus): the next attempt waits for it.
            DesktopMouse::settle (150 * (attempt + 1));
        }

        return false;
    }

    /** Waits until the menu ended; true when it ended by being dismissed. */
    bool wasDismissed()
    {
        pumpMessagesUntil ([s = state]
                           { return s->result.has_value(); },
                           1000);
        return state != nullptr && state->result.has_value() && *state->result == 0;
    }

    /** What went wrong in the attempts that did not open. */
    juce::String log;

    bool hasEnded() const { return state != nullptr && state->result.has_value(); }

    static void takeFocus (juce::Component& target)
    {
        auto* top = target.getTopLevelComponent();
        top->setWantsKeyboardFocus (true);
        top->grabKeyboardFocus();
        pumpMessagesUntil ([]
                           { return juce::Process::isForegroundProcess(); },
                           1500);
    }

private:
    struct State
    {
        std::optional<int> result;
        juce::String endState;
    };

    std::shared_ptr<State> state;
};

} // namespace vantor::test
