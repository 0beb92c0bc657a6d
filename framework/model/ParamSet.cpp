#include "framework/model/ParamSet.h"
#include "framework/model/NumberText.h"
#include "framework/model/SinglePrecision.h"

#include <charconv>
#include <limits>

namespace brevin
{

namespace
{
/** The value as it is written: the shortest decimal that reads back as the same
        single-precision number. A load reads values through single precision, so this is all a
        stored value keeps; writing more (0.3300000131130219 for a 0.33 that was loaded) would
        make a state that was restored save differently from the state it came from.
    */
double asWritten (double x) noexcept
{
    const auto single = toSinglePrecision (x);
    char text[32];
    const auto written = std::to_chars (text, text + sizeof (text), single);

    if (written.ec != std::errc())
        return x;

    double shortest = x;
    std::from_chars (text, written.ptr, shortest);
    return shortest;
}
} // namespace

ParamSet::ParamSet (const juce::String& elementName, const juce::String& elementType)
    : PresetStateManager (elementName, elementType)
{
}

ParamSet::~ParamSet()
{
    for (auto* param : params)
        param->removeListener (this);

    for (auto i = params.size(); --i >= 0;)
        params.remove (i, true);

    ids.clear();
}

void ParamSet::addParam (Param* param)
{
    jassert (param != nullptr && ! params.contains (param));

    // Owning the same object twice would delete it twice.
    if (param == nullptr || params.contains (param))
        return;

    ids.add (param->id);
    params.add (param);
    param->addListener (this);
}

Param* ParamSet::getParam (const juce::String& id) const
{
    return params[indexOf (id)];
}

int ParamSet::indexOf (const juce::String& id) const
{
    return ids.indexOf (id, false);
}

void ParamSet::saveState (juce::XmlElement& element) const
{
    for (int i = 0; i < params.size(); ++i)
        if (params.getUnchecked (i)->saveable)
            element.setAttribute (ids[i], asWritten (params.getUnchecked (i)->getValue()));
}

void ParamSet::loadState (const juce::XmlElement& element)
{
    loadPass (element, true);
    loadPass (element, false);
}

void ParamSet::loadPass (const juce::XmlElement& element, bool metaPass)
{
    for (int i = 0; i < params.size(); ++i)
    {
        auto* param = params.getUnchecked (i);

        if (param->meta != metaPass || ! param->saveable || param->frozen.load())
            continue;

        double stored;

        if (element.hasAttribute (ids[i]))
            stored = doubleFromText (element.getStringAttribute (ids[i]));
        else if (metaPass)
            stored = -std::numeric_limits<double>::infinity(); // below every bound: the clamp gives the minimum
        else
            stored = param->defaultValue;

        param->setValue (ParamChangeSource::stateLoad, nullptr, (double) toSinglePrecision (stored));
    }
}

void ParamSet::paramChanged (Param*, int, double, double)
{
    sendStateChanged();
}

} // namespace brevin
