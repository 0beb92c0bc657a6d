#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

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

    /** The content of a parameter widget's MIDI-learn call-out for the parameter with this
        identifier: the editor's learn component, which shows the parameter's controller and
        follows the MIDI mapper while it is open. The caller owns it (the call-out box, once
        launched). Null when the editor has none to offer; the widget then opens nothing.

        If the content is a MidiCCLearnContent, the widget shows the parameter's current
        controller in it before it opens.
    */
    virtual std::unique_ptr<juce::Component> createMidiLearnComponent (const juce::String& paramId)
    {
        juce::ignoreUnused (paramId);
        return nullptr;
    }

    /** The component that the MIDI-learn call-out box is a child of, or null to open the box on
        the desktop. The editor by default.
    */
    virtual juce::Component* getMidiLearnCallOutParent() { return &getEditorComponent(); }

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
