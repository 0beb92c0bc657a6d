#pragma once

#include "framework/model/ConcurrentListenerList.h"
#include "framework/model/ParamContext.h"
#include "framework/model/PresetStateManager.h"

namespace brevin
{

/** Which MIDI controller drives which parameter. One controller may drive several parameters;
    a parameter has at most one controller.

    Its element ("MIDImapping") holds one attribute per mapped parameter, named by the
    parameter's identifier, with the controller number as a decimal integer, the last parameter
    first. Loading replaces the whole mapping.

    MIDI learn changes the tables on the audio thread while loads and the editors change and read
    them on other threads: a short lock guards both tables, and it is never held while listeners
    run, so a listener may map again from within its call.
*/
class ParamsMidiMapper : public PresetStateManager
{
public:
    static constexpr int noController = -1;

    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** A parameter got a new controller, or lost its controller (controller noController).
            Called on the thread of the change, which during MIDI learn is the audio thread.
        */
        virtual void midiMappingChanged (ParamsMidiMapper* mapper, const juce::String& paramId, int controller) = 0;
    };

    explicit ParamsMidiMapper (ParamContext& context,
                               const juce::String& elementName = "MIDImapping",
                               const juce::String& elementType = {});
    ~ParamsMidiMapper() override;

    /** Maps the parameter to the controller, taking it from its previous controller. Mapping it to
        the controller it already has changes nothing and tells nobody; otherwise the mapper's
        listeners hear midiMappingChanged, then the state listeners stateChanged. A parameter
        that is not MIDI-learnable is never mapped (nothing changes and nobody is told); an
        identifier that names no parameter is mapped as given. noController removes the mapping.
    */
    void setMapping (int controller, const juce::String& paramId);

    /** Removes the parameter's controller; tells midiMappingChanged (noController), then
        stateChanged. Does nothing for a parameter without a controller.
    */
    void removeMapping (const juce::String& paramId);

    /** The parameter's controller, or noController. */
    int getCCForParam (const juce::String& paramId) const;

    /** A copy of the identifiers mapped to the controller, in the order they were mapped. */
    juce::StringArray getParamsForController (int controller) const;

    /** The mapper's part of a control change (the caller has checked the channel): while a
        parameter is being learned, the controller is mapped to it first; then every parameter
        mapped to the controller is set from the value with the source midi. Audio thread; it
        may allocate for the copied identifiers.
    */
    void handleControlChange (int controller, int value);

    using PresetStateManager::addListener;
    using PresetStateManager::removeListener;

    /** No duplicates; removal is safe during a call and from other threads. */
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    void saveState (juce::XmlElement& element) const override;

    /** For every parameter: the attribute named by its identifier, read as a C integer, maps it;
        a missing attribute or -1 removes its controller. Attributes naming no parameter are
        ignored.
    */
    void loadState (const juce::XmlElement& element) override;

    /** The text read as C's atoi reads it (leading blanks, a sign, digits up to the first other
        character; 0 without digits), saturating at the limits of int instead of overflowing.
    */
    static int parseControllerNumber (const juce::String& text) noexcept;

private:
    /** False for a parameter of the set that is not MIDI-learnable; true otherwise. */
    bool acceptsController (const juce::String& paramId) const;

    ParamContext& context;
    ConcurrentListenerList<Listener> mapperListeners;

    mutable juce::SpinLock tableLock;
    juce::HashMap<juce::String, int> ccByParam { 101 };
    juce::HashMap<int, juce::StringArray> paramsByController { 101 };

    JUCE_DECLARE_NON_COPYABLE (ParamsMidiMapper)
};

} // namespace brevin
