/*
 * Keeps two tables that mirror each other, parameter to controller and controller to parameters,
 * and drives parameters from incoming control changes through them. Learning and loading both
 * change the tables through setMapping and removeMapping, which update the pair under one lock and
 * notify after releasing it. An incoming control change first completes a pending learn, then
 * looks up the mapped identifiers and sets those parameters. Saving and loading go through the
 * context's parameter indices, so identifiers outside that range are neither written nor read.
 */
#include "framework/model/ParamsMidiMapper.h"

#include "framework/model/ParamChangeSource.h"

#include <limits>

namespace brevin
{

ParamsMidiMapper::ParamsMidiMapper (ParamContext& contextToUse, const juce::String& elementName,
                                    const juce::String& elementType)
    : PresetStateManager (elementName, elementType),
      context (contextToUse)
{
}

ParamsMidiMapper::~ParamsMidiMapper() = default;

void ParamsMidiMapper::setMapping (int controller, const juce::String& paramId)
{
    if (controller == noController)
    {
        removeMapping (paramId);
        return;
    }

    // Whoever asks (MIDI learn, a mapping preset, the host's state), a parameter that takes no
    // controller is never mapped, so MIDI can never drive it.
    if (! acceptsController (paramId))
        return;

    {
        // juce::SpinLock is not re-entrant, so nothing in this block may call getCCForParam or
        // another method that takes it.
        const juce::SpinLock::ScopedLockType sl (tableLock);

        // The contains check matters because a missing key reads as 0, which is itself a
        // controller number.
        const auto old = ccByParam.contains (paramId) ? ccByParam[paramId] : noController;
        if (old == controller)
            return;

        if (old != noController)
            paramsByController.getReference (old).removeString (paramId, false); // an emptied list stays

        // Moving a parameter from controller 7 to 10 has taken it out of list 7 by now; both
        // tables must agree before the lock goes.
        paramsByController.getReference (controller).add (paramId);
        ccByParam.set (paramId, controller);
    }

    mapperListeners.call ([this, &paramId, controller] (Listener& l)
                          { l.midiMappingChanged (this, paramId, controller); });
    sendStateChanged();
}

void ParamsMidiMapper::removeMapping (const juce::String& paramId)
{
    {
        const juce::SpinLock::ScopedLockType sl (tableLock);

        if (! ccByParam.contains (paramId))
            return;

        // The list is found through ccByParam, so this must come before the entry is removed
        // below.
        paramsByController.getReference (ccByParam[paramId]).removeString (paramId, false);
        ccByParam.remove (paramId);
    }

    mapperListeners.call ([this, &paramId] (Listener& l)
                          { l.midiMappingChanged (this, paramId, noController); });
    sendStateChanged();
}

bool ParamsMidiMapper::acceptsController (const juce::String& paramId) const
{
    // Identifiers of no framework parameter (host parameters among them) carry no flag.
    const auto* param = context.getParamSet().getParam (paramId);
    return param == nullptr || param->midiLearnable;
}

int ParamsMidiMapper::getCCForParam (const juce::String& paramId) const
{
    const juce::SpinLock::ScopedLockType sl (tableLock);
    return ccByParam.contains (paramId) ? ccByParam[paramId] : noController;
}

juce::StringArray ParamsMidiMapper::getParamsForController (int controller) const
{
    const juce::SpinLock::ScopedLockType sl (tableLock);
    return paramsByController[controller];
}

void ParamsMidiMapper::handleControlChange (int controller, int value)
{
    if (auto* learning = context.midiLearnParam())
        setMapping (controller, learning->id);

    // Read after learning, so the message that teaches a controller also sets the learned
    // parameter. The loop works on a copy without the lock, so mappings may change while values
    // are set.
    const auto paramIds = getParamsForController (controller);
    auto& paramSet = context.getParamSet();

    for (const auto& paramId : paramIds)
        if (auto* param = paramSet.getParam (paramId))
            param->setValueFromMidi (value, ParamChangeSource::midi);
}

void ParamsMidiMapper::addListener (Listener* listener)
{
    mapperListeners.add (listener);
}

void ParamsMidiMapper::removeListener (Listener* listener)
{
    mapperListeners.remove (listener);
}

void ParamsMidiMapper::saveState (juce::XmlElement& element) const
{
    for (int i = context.getNumParamIndices(); --i >= 0;)
    {
        const auto paramId = context.getParamIdentifier (i);
        const auto controller = getCCForParam (paramId);

        if (paramId.isNotEmpty() && controller != noController)
            element.setAttribute (paramId, controller);
    }
}

void ParamsMidiMapper::loadState (const juce::XmlElement& element)
{
    const auto numIndices = context.getNumParamIndices();

    for (int i = 0; i < numIndices; ++i)
    {
        const auto paramId = context.getParamIdentifier (i);
        if (paramId.isEmpty())
            continue;

        const auto controller = element.hasAttribute (paramId)
                                    ? parseControllerNumber (element.getStringAttribute (paramId))
                                    : noController;

        // A parameter that already has this controller keeps its place in the controller's list,
        // because setMapping returns early.
        if (controller != noController)
            setMapping (controller, paramId);
        else
            removeMapping (paramId);
    }
}

int ParamsMidiMapper::parseControllerNumber (const juce::String& text) noexcept
{
    auto p = text.getCharPointer();

    // C's isspace in the "C" locale.
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r')
        ++p;

    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;

    // One more than the largest int, 2147483648, which is the magnitude of the smallest int.
    constexpr auto limit = static_cast<juce::int64> (std::numeric_limits<int>::max()) + 1;
    juce::int64 magnitude = 0;

    // Capping after each digit keeps the next multiplication by ten far inside 64 bits, however
    // long the text is.
    for (auto c = *p; c >= '0' && c <= '9'; c = *++p)
        magnitude = juce::jmin (limit, magnitude * 10 + static_cast<juce::int64> (c - '0'));

    if (negative)
        return static_cast<int> (-magnitude);

    // A positive value has one less to spare: "9999999999" gives 2147483647, while "-9999999999"
    // gives -2147483648 above.
    return static_cast<int> (juce::jmin (magnitude, limit - 1));
}

} // namespace brevin
