#include "framework/model/PluginProcessor.h"

#include "framework/model/EditorSetup.h"
#include "framework/model/FrozenPresetStateManager.h"
#include "framework/model/HostParameter.h"
#include "framework/model/MidiProgramTable.h"
#include "framework/model/ParamChangeSource.h"
#include "framework/model/ParamsMidiMapper.h"
#include "framework/model/PluginPreferences.h"
#include "framework/model/PreferencesStateManager.h"
#include "framework/model/PresetFileManager.h"
#include "framework/model/PresetFolders.h"
#include "framework/model/ProcessorParamsSet.h"
#include "framework/model/XmlReader.h"

#include <cmath>
#include <limits>
#include <optional>

namespace brevin
{

namespace
{
constexpr int binaryXmlMagic = 0x21324356; // "VC2!" read as a little-endian int
constexpr juce::int64 versionCheckIntervalMs = 86400000;

const char* const wrapperTypeNames[] = { "Undefined", "VST", "VST3", "AU", "AUv3", "AAX", "Standalone", "Unity", "LV2" };

/** A whole decimal number: optional blanks, an optional sign, digits, optional blanks; nothing
    else, and within the range of int.
*/
std::optional<int> parseInteger (const juce::String& text)
{
    const auto trimmed = text.trim();
    const bool negative = trimmed.startsWithChar ('-');
    const auto digits = (negative || trimmed.startsWithChar ('+')) ? trimmed.substring (1) : trimmed;

    if (digits.isEmpty() || ! digits.containsOnly ("0123456789"))
        return std::nullopt;

    juce::int64 value = 0;

    for (const auto c : digits)
    {
        value = value * 10 + (c - '0');

        if (value > (juce::int64) std::numeric_limits<int>::max() + 1)
            return std::nullopt;
    }

    value = negative ? -value : value;

    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;

    return static_cast<int> (value);
}

/** JUCE's reading of a stored boolean: true when the first non-blank character is 1, t, T, y
    or Y; false when the attribute is missing.
*/
bool readBool (const juce::XmlElement& element, const char* name)
{
    return element.getBoolAttribute (name, false);
}
} // namespace

//==============================================================================
/** The root attributes of a saved state, checked before anything is applied. */
struct PluginProcessor::StateAttributes
{
    std::optional<int> editorWidth, editorHeight; // unset: keep the current size
    bool midiEnabled = false;
    bool programChangeEnabled = false;
    std::optional<int> midiChannel; // unset: keep the current channel

    explicit StateAttributes (const juce::XmlElement& root)
    {
        readEditorSize (root);
        midiEnabled = readBool (root, "isMidiEnabled");
        programChangeEnabled = readBool (root, "isMidiProgramChangeEnabled");

        if (! root.hasAttribute ("ccMidiChan"))
            midiChannel = 0;
        else if (const auto channel = parseInteger (root.getStringAttribute ("ccMidiChan")))
            midiChannel = juce::jlimit (0, 16, *channel);
    }

private:
    // An editor size is a positive width and height, or absent (missing or -1); anything else
    // keeps the current size.
    void readEditorSize (const juce::XmlElement& root)
    {
        const auto width = readDimension (root, "pluginEditorWidth");
        const auto height = readDimension (root, "pluginEditorHeight");

        if (! width.has_value() || ! height.has_value())
            return;

        if ((*width > 0) == (*height > 0))
        {
            editorWidth = *width;
            editorHeight = *height;
        }
    }

    // -1 for absent, a positive size, or nothing for a value that is neither.
    static std::optional<int> readDimension (const juce::XmlElement& root, const char* name)
    {
        if (! root.hasAttribute (name))
            return -1;

        const auto value = parseInteger (root.getStringAttribute (name));

        if (! value.has_value() || (*value <= 0 && *value != -1))
            return std::nullopt;

        return value;
    }
};

//==============================================================================
PluginProcessor::PluginProcessor (const juce::String& nameOfProcessor, Clock clockToUse)
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      paramSet ("PARAMS"),
      processorName (nameOfProcessor),
      clock (clockToUse != nullptr ? std::move (clockToUse) : Clock (&PluginProcessor::wallClock)),
      creationTime (clock())
{
    selfReference = this;
    midiProgramTable = MidiProgramTable::join();

    // The preferences file lies where the support folders say, so that every file this
    // constructor touches follows the one place that decides folders.
    preferences = std::make_unique<PluginPreferences> (makeProductIdentifier (processorName));
    midiMapper = std::make_unique<ParamsMidiMapper> (*this);
    instancePrefs = std::make_unique<PreferencesStateManager> ("instancePrefs", juce::String());
    // No value-tree state: this framework registers no JUCE parameter state of its own, and an idle
    // one would still run JUCE's timer on the message thread, which races with a host that
    // destroys the instance on another thread.
    processorParamsSet = std::make_unique<ProcessorParamsSet> ("PARAMS", juce::String(), *this, nullptr);
}

PluginProcessor::~PluginProcessor()
{
    // A program selection still posted to the message thread finds no processor.
    masterReference.clear();
    cancelPendingUpdate();

    // Recorded actions refer to the managers and parameters: they go first.
    undoManager.clearUndoHistory();

    pendingProgram.store (-1);
    MidiProgramTable::leave();
    midiProgramTable = nullptr;

    instancePrefs.reset();
    frozenManager.reset();
    midiPresetsManager.reset();
    midiMapper.reset();
    presetsManager.reset();
    preferences.reset();
    processorParamsSet.reset();
}

juce::int64 PluginProcessor::wallClock()
{
    return juce::Time::currentTimeMillis();
}

//==============================================================================
void PluginProcessor::initialisePresetSystem()
{
    const auto product = getProductIdentifier();

    // The host's wrappers see each parameter through a JUCE parameter object of the bridge.
    for (int i = 0; i < paramSet.params.size(); ++i)
        addParameter (new HostParameter (*this, i, *paramSet.params.getUnchecked (i)));

    frozenManager = std::make_unique<FrozenPresetStateManager> (*this);
    processorParamsSet->isFrozen = [manager = frozenManager.get()] (const juce::String& id)
    { return manager->isFrozen (id); };

    // Every folder comes from the one place that decides folders, each created when missing.
    const auto factoryFolder = PresetFolders::factoryPresetsFolder (PresetFolders::makerName, product);
    const auto designersFolder = PresetFolders::designersPresetsFolder (PresetFolders::makerName, product);
    const auto userFolder = PresetFolders::userPresetsFolder (PresetFolders::makerName, product);

    PresetStateManager* presetState = paramSet.params.isEmpty() ? static_cast<PresetStateManager*> (processorParamsSet.get())
                                                                : static_cast<PresetStateManager*> (&paramSet);

    presetsManager = std::make_unique<PresetFileManager> (*this, presetState, factoryFolder, designersFolder, userFolder,
                                                          presetExtension, preferences.get());

    const auto factoryMidiFolder = PresetFolders::factoryMidiFolder (PresetFolders::makerName, product);
    const auto userMidiFolder = PresetFolders::userMidiFolder (PresetFolders::makerName, product);

    midiPresetsManager = std::make_unique<PresetFileManager> (*this, midiMapper.get(), factoryMidiFolder, juce::File(), userMidiFolder,
                                                              presetExtension, preferences.get());

    const auto midiProgramsFolder = PresetFolders::midiProgramsFolder (PresetFolders::makerName, product);

    if (midiProgramTable != nullptr)
    {
        auto* manager = presetsManager.get();
        midiProgramTable->fill (midiProgramsFolder, presetExtension,
                                [manager] (const juce::File& file)
                                { return manager->isValidPresetFile (file); });
    }

    frozenManager->recallFrozenDefault (*preferences);

    initialiseParamTexts();
}

//==============================================================================
void PluginProcessor::processMidi (juce::MidiBuffer& midi)
{
    // Read once per block: the message thread may change them at any time.
    const auto channel = midiChannel.load (std::memory_order_relaxed);
    const auto programChangeEnabled = midiProgramChangeEnabled.load (std::memory_order_relaxed);

    for (const auto event : midi)
    {
        const auto* bytes = event.data;
        const auto kind = bytes[0] & 0xf0;

        if (kind == 0xb0 && event.numBytes >= 3)
        {
            const auto eventChannel = (bytes[0] & 0x0f) + 1;

            if ((channel == 0 || channel == eventChannel) && midiMapper != nullptr)
                midiMapper->handleControlChange (bytes[1], bytes[2]);
        }
        else if (kind == 0xc0 && event.numBytes >= 2 && programChangeEnabled)
        {
            // Each valid number replaces the one before, so the last of the block is loaded;
            // a number beyond the table changes nothing.
            queueMidiProgram (bytes[1]);
        }
    }
}

juce::String PluginProcessor::getAboutText()
{
    const auto type = static_cast<int> (wrapperType);
    const juce::String typeName = juce::isPositiveAndBelow (type, (int) std::size (wrapperTypeNames)) ? wrapperTypeNames[type] : "";

    return getName() + " - " + typeName + " \n\n" + TRANS ("version") + " " + getVersionString()
           + "  (" + juce::String (__DATE__) + ")";
}

juce::String PluginProcessor::getVersionString() const
{
    return BREVIN_PRODUCT_VERSION;
}

juce::String PluginProcessor::getCreditsText()
{
    return getName() + " by " + PresetFolders::makerName;
}

std::unique_ptr<juce::XmlElement> PluginProcessor::createPresetRootElement() const
{
    auto root = std::make_unique<juce::XmlElement> (getProductIdentifier());
    root->setAttribute ("company", PresetFolders::makerName);
    root->setAttribute ("version", getVersionString());
    return root;
}

void PluginProcessor::paramChanged (Param* param, int source, double value, double normalisedValue)
{
    notifyHostOfParamChange (param, source, static_cast<float> (normalisedValue));
    paramValueChanged (param, source, value, normalisedValue);
}

//==============================================================================
void PluginProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // Saves the caller's floating-point mode and restores it on the way out, also when the
    // render throws.
    const juce::ScopedNoDenormals noDenormals;

    if (midiEnabled.load (std::memory_order_relaxed))
        processMidi (midi);

    // An empty block has nothing to render: it passes as it is.
    if (buffer.getNumSamples() <= 0 || buffer.getNumChannels() <= 0)
        return;

    processAudio (buffer, midi);
}

void PluginProcessor::processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
}

//==============================================================================
juce::AudioProcessorEditor* PluginProcessor::createEditor()
{
    if (! hasEditor())
        return nullptr;

    auto* editor = createPluginEditor();

    if (editor == nullptr)
        return nullptr;

    editor->setUpdateCheckAddress (juce::URL (editor->getReleaseNotesUrl()));

    if (editor->shouldCheckVersionOnStartup() && now() - editor->getLastVersionCheck() >= versionCheckIntervalMs)
        editor->startUpdateCheck();

    editor->setProductPageAddress (editor->getProductPageUrl());
    editor->applySizeLimits (editor->getSizeLimits(), editor->getAspectRatio());

    return &editor->getProcessorEditor();
}

//==============================================================================
juce::StringArray PluginProcessor::getProgramList() const
{
    juce::StringArray list;

    if (presetsManager != nullptr)
    {
        const juce::ScopedLock guard (presetsManager->getLock());
        list.addArray (presetsManager->userPresets());
        list.addArray (presetsManager->factoryPresets());
        list.addArray (presetsManager->designersPresets());
    }

    return list;
}

int PluginProcessor::getNumPrograms()
{
    return getProgramList().size();
}

const juce::String PluginProcessor::getProgramName (int index)
{
    const auto list = getProgramList();

    if (! juce::isPositiveAndBelow (index, list.size()))
        return {};

    return juce::File (list[index]).getFileNameWithoutExtension();
}

void PluginProcessor::changeProgramName (int, const juce::String&)
{
}

int PluginProcessor::getCurrentProgram()
{
    if (presetsManager == nullptr)
        return 0;

    // The host asks from a thread of its own while the message thread may load a preset: the
    // current file and the lists are read under the manager's guard, as one.
    const juce::ScopedLock guard (presetsManager->getLock());
    const auto current = presetsManager->currentFile();

    if (current == juce::File())
        return 0;

    return juce::jmax (0, getProgramList().indexOf (current.getFullPathName(), true));
}

void PluginProcessor::setCurrentProgram (int index)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        loadProgram (index);
        return;
    }

    // The posted call finds no processor once this one is gone.
    juce::MessageManager::callAsync ([weakThis = selfReference, index]
                                     {
        if (auto* processor = weakThis.get())
            processor->loadProgram (index); });
}

void PluginProcessor::loadProgram (int index)
{
    if (now() - creationTime < programSelectionDelayMs || index == programIndex.load())
        return;

    programIndex.store (index);

    if (presetsManager == nullptr)
        return;

    const auto list = getProgramList();
    const auto file = juce::isPositiveAndBelow (index, list.size()) ? juce::File (list[index]) : juce::File();
    presetsManager->loadPresetFile (file, nullptr);
}

//==============================================================================
bool PluginProcessor::queueMidiProgram (int n) noexcept
{
    if (midiProgramTable == nullptr || ! midiProgramTable->isLoaded()
        || midiProgramTable->getElement (n) == nullptr)
        return false;

    pendingProgram.store (n);
    triggerAsyncUpdate();
    return true;
}

void PluginProcessor::handleAsyncUpdate()
{
    const auto n = pendingProgram.load();

    if (midiProgramTable == nullptr || presetsManager == nullptr)
        return;

    if (const auto* state = midiProgramTable->getElement (n))
        presetsManager->restoreState (*state, juce::File (midiProgramTable->getPath (n)));
}

//==============================================================================
void PluginProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement root (getProductIdentifier());
    const auto size = editorSize.load();
    root.setAttribute ("pluginEditorWidth", widthOf (size));
    root.setAttribute ("pluginEditorHeight", heightOf (size));
    root.setAttribute ("isMidiEnabled", isMidiEnabled() ? 1 : 0);
    root.setAttribute ("isMidiProgramChangeEnabled", isMidiProgramChangeEnabled() ? 1 : 0);
    root.setAttribute ("ccMidiChan", ccMidiChan());

    if (instancePrefs != nullptr)
        instancePrefs->writeStateElement (root);

    if (frozenManager != nullptr)
        frozenManager->writeStateElement (root);

    if (presetsManager != nullptr)
        presetsManager->writeLastPresetElement (root);

    if (midiPresetsManager != nullptr)
        midiPresetsManager->writeLastPresetElement (root);

    copyXmlToBinary (root, destData);
}

std::unique_ptr<juce::XmlElement> PluginProcessor::readStateBlob (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return nullptr;

    if (static_cast<int> (juce::ByteOrder::littleEndianInt (data)) != binaryXmlMagic)
        return nullptr;

    const auto length = static_cast<int> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));

    if (length <= 0)
        return nullptr;

    const auto text = juce::String::fromUTF8 (static_cast<const char*> (data) + 8, juce::jmin (sizeInBytes - 8, length));
    return XmlReader::parse (text);
}

juce::String PluginProcessor::getLegacyPresetTag() const
{
    // Older versions named the loaded preset in an element after the presets' own state.
    return (presetsManager != nullptr ? presetsManager->getPreferencesKey() : paramSet.name) + "LastLoadedPreset";
}

bool PluginProcessor::isRestorableState (const juce::XmlElement& root) const
{
    if (! root.getTagName().equalsIgnoreCase (getProductIdentifier()))
        return false;

    // A root that holds none of the elements this processor writes is not one of its states.
    juce::StringArray known { paramSet.name, PresetFileManager::lastPresetTag, getLegacyPresetTag() };

    for (const PresetStateManager* manager : { (const PresetStateManager*) instancePrefs.get(),
                                               (const PresetStateManager*) frozenManager.get(),
                                               (const PresetStateManager*) midiMapper.get() })
        if (manager != nullptr)
            known.add (manager->name);

    for (auto* child : root.getChildIterator())
        for (const auto& tag : known)
            if (child->getTagName().equalsIgnoreCase (tag))
                return true;

    return false;
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto root = readStateBlob (data, sizeInBytes);

    if (root == nullptr || ! isRestorableState (*root))
        return;

    applyState (*root);
    reportValuesToHost();
}

void PluginProcessor::applyState (const juce::XmlElement& root)
{
    const StateAttributes attributes (root);

    if (attributes.editorWidth.has_value() && attributes.editorHeight.has_value())
        setPluginEditorSize (*attributes.editorWidth, *attributes.editorHeight);

    setMidiEnabled (attributes.midiEnabled);
    setMidiProgramChangeEnabled (attributes.programChangeEnabled);

    if (attributes.midiChannel.has_value())
        setMidiChannel (*attributes.midiChannel);

    if (frozenManager != nullptr)
        frozenManager->clearAllFrozen();

    const auto legacyTag = getLegacyPresetTag();

    for (auto* child : root.getChildIterator())
    {
        if (child->getTagName().equalsIgnoreCase (legacyTag))
        {
            const auto preset = child->getStringAttribute ("preset");

            if (preset.isNotEmpty())
                programIndex.store (getProgramList().indexOf (preset, true));

            break;
        }
    }

    if (presetsManager != nullptr)
        presetsManager->restoreState (root, juce::File());

    if (midiPresetsManager != nullptr)
        midiPresetsManager->restoreState (root, juce::File());

    if (instancePrefs != nullptr)
        instancePrefs->readStateElement (root);

    if (frozenManager != nullptr)
        frozenManager->readStateElement (root);
}

//==============================================================================
void PluginProcessor::setMidiEnabled (bool shouldBeEnabled)
{
    if (midiEnabled.exchange (shouldBeEnabled) != shouldBeEnabled)
        listeners.call ([this, shouldBeEnabled] (Listener& l)
                        { l.isMidiEnabledChanged (this, shouldBeEnabled); });
}

void PluginProcessor::setMidiProgramChangeEnabled (bool shouldBeEnabled)
{
    if (midiProgramChangeEnabled.exchange (shouldBeEnabled) != shouldBeEnabled)
        listeners.call ([this, shouldBeEnabled] (Listener& l)
                        { l.isMidiProgramChangeEnabledChanged (this, shouldBeEnabled); });
}

void PluginProcessor::setMidiChannel (int channel)
{
    channel = juce::jlimit (0, 16, channel);

    if (midiChannel.exchange (channel) != channel)
        listeners.call ([this, channel] (Listener& l)
                        { l.ccMidiChanChanged (this, channel); });
}

void PluginProcessor::beginMidiLearn (Param* target)
{
    if (learnParam.load() == target)
        return;

    learnParam.store (target);

    if (learnCount.fetch_add (1) == 0)
        listeners.call ([this] (Listener& l)
                        { l.midiLearnChanged (this, true); });
}

void PluginProcessor::endMidiLearn()
{
    if (learnCount.fetch_sub (1) > 1)
        return;

    learnParam.store (nullptr);
    learnCount.store (0);
    listeners.call ([this] (Listener& l)
                    { l.midiLearnChanged (this, false); });
}

void PluginProcessor::forgetProgramAndLearnSelections()
{
    // A program change that the audio thread queues meanwhile may be dropped as well, but a
    // load still pending then finds either its own program or none.
    cancelPendingUpdate();
    pendingProgram.store (-1);
    programIndex.store (-1);

    if (learnCount.load() > 0 || learnParam.load() != nullptr)
    {
        // As if the last call-out closed.
        learnCount.store (1);
        endMidiLearn();
    }
}

//==============================================================================
// The host parameter bridge.

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

Param* PluginProcessor::getBridgedParam (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, paramSet.params.size()) ? paramSet.params.getUnchecked (index) : nullptr;
}

bool PluginProcessor::usesHostParameters() const noexcept
{
    return paramSet.params.isEmpty();
}

int PluginProcessor::getNumParameters()
{
    return usesHostParameters() ? juce::AudioProcessor::getNumParameters() : paramSet.params.size();
}

const juce::String PluginProcessor::getParameterName (int index)
{
    if (usesHostParameters())
        return juce::AudioProcessor::getParameterName (index);

    auto* param = getBridgedParam (index);
    return param != nullptr ? param->name : juce::String();
}

float PluginProcessor::getParameter (int index)
{
    if (usesHostParameters())
        return juce::AudioProcessor::getParameter (index);

    auto* param = getBridgedParam (index);
    return param != nullptr ? static_cast<float> (param->normalise (param->getValue())) : 0.0f;
}

juce::String PluginProcessor::getParameterText (int index, int maximumLength)
{
    if (usesHostParameters())
        return juce::AudioProcessor::getParameterText (index, maximumLength);

    auto* param = getBridgedParam (index);

    if (param == nullptr)
        return {};

    return HostParameter::textOf (*param, param->getValue(), maximumLength);
}

int PluginProcessor::getHostNumSteps (const Param& param) noexcept
{
    if (param.kind == 2)
        return 2;

    const auto continuous = juce::AudioProcessor::getDefaultNumParameterSteps();

    if (! (param.interval > 0.0) || ! std::isfinite (param.span) || param.span < 0.0)
        return continuous;

    // The number of whole intervals in the span; a quotient within rounding error of a whole
    // number is that number (0.3 / 0.1 is 2.9999999999999996, yet 0 to 0.3 in steps of 0.1 has
    // four values).
    const auto ratio = param.span / param.interval;
    const auto nearest = std::round (ratio);
    const auto whole = std::abs (ratio - nearest) <= 1.0e-9 * juce::jmax (1.0, nearest) ? nearest : std::floor (ratio);

    if (! (whole < static_cast<double> (continuous - 1)))
        return continuous;

    return static_cast<int> (whole) + 1;
}

int PluginProcessor::getParameterNumSteps (int index)
{
    if (usesHostParameters())
        return juce::AudioProcessor::getParameterNumSteps (index);

    auto* param = getBridgedParam (index);
    return param != nullptr ? getHostNumSteps (*param) : juce::AudioProcessor::getDefaultNumParameterSteps();
}

float PluginProcessor::getParameterDefaultValue (int index)
{
    if (usesHostParameters())
        return juce::AudioProcessor::getParameterDefaultValue (index);

    auto* param = getBridgedParam (index);
    return param != nullptr ? static_cast<float> (param->normalise (param->defaultValue)) : 0.0f;
}

juce::String PluginProcessor::getParameterLabel (int index) const
{
    if (usesHostParameters())
        return juce::AudioProcessor::getParameterLabel (index);

    auto* param = getBridgedParam (index);
    return param != nullptr ? param->unit : juce::String();
}

bool PluginProcessor::isParameterAutomatable (int index) const
{
    if (usesHostParameters())
        return juce::AudioProcessor::isParameterAutomatable (index);

    auto* param = getBridgedParam (index);
    return param != nullptr && param->automatable;
}

bool PluginProcessor::isMetaParameter (int index) const
{
    if (usesHostParameters())
        return juce::AudioProcessor::isMetaParameter (index);

    auto* param = getBridgedParam (index);
    return param != nullptr && param->meta;
}

bool PluginProcessor::isParameterDiscrete (int index) const
{
    if (usesHostParameters())
        return juce::AudioProcessor::isParameterDiscrete (index);

    auto* param = getBridgedParam (index);
    return param != nullptr && param->kind != Param::floatKind && getHostNumSteps (*param) < juce::AudioProcessor::getDefaultNumParameterSteps();
}

void PluginProcessor::setParameter (int index, float normalisedValue)
{
    if (usesHostParameters())
    {
        juce::AudioProcessor::setParameter (index, normalisedValue);
        return;
    }

    if (hostChangeSource.load() == ParamChangeSource::host)
    {
        auto* param = getBridgedParam (index);

        if (param == nullptr || ! param->automatable)
            return;

        param->setValue (ParamChangeSource::host, &undoManager, param->denormalise (normalisedValue));
    }

    // Either the host's own write, now applied, or the echo of a report, which sets nothing.
    hostChangeSource.exchange (ParamChangeSource::host);
}

void PluginProcessor::notifyHostOfParamChange (Param* param, int source, float normalisedValue)
{
    if (source == ParamChangeSource::host)
        return;

    hostChangeSource.exchange (source);

    const auto index = paramSet.params.indexOf (param);

    if (index < 0)
    {
        hostChangeSource.exchange (ParamChangeSource::host);
        return;
    }

    // As JUCE's setParameterNotifyingHost does: the write (here only the echo, which clears the
    // guard), then every audio-processor listener, the host's wrapper among them.
    setParameter (index, normalisedValue);
    sendParamChangeMessageToListeners (index, normalisedValue);
}

void PluginProcessor::reportValuesToHost()
{
    if (wrapperType != wrapperType_LV2)
        return;

    // Through each parameter object, as setValueNotifyingHost reports: its listeners, then the
    // processor's (the wrapper among them), with the value the parameter holds now.
    for (auto* parameter : getParameters())
        parameter->sendValueChangedMessageToListeners (parameter->getValue());
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

} // namespace brevin
