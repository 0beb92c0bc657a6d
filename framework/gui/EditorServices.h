#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

/** What the toolkit needs of the editor that encloses a component. The framework's editor
    implements it; look-and-feels and widgets find it among a component's parents, so they never
    depend on the editor's own class.
*/
class EditorServices
{
public:
    virtual ~EditorServices() = default;

    /** The editor itself: its size steers the header's proportions, the size of the MIDI-learn
        call-out and the value bubble's font.
    */
    virtual juce::Component& getEditorComponent() noexcept = 0;

    /** The nearest editor among the component's parents (the component itself does not count),
        or null when it is not inside one.
    */
    static EditorServices* findEnclosing (const juce::Component& component)
    {
        return component.findParentComponentOfClass<EditorServices>();
    }

protected:
    EditorServices() = default;
};

} // namespace brevin
