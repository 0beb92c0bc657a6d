#pragma once

namespace brevin
{

class SavePresetComponent;

/** Told when the save-preset dialog is finished: saved, or cancelled. */
class SavePresetComponentListener
{
public:
    virtual ~SavePresetComponentListener() = default;
    virtual void savePresetFinished (SavePresetComponent* component) = 0;
};

} // namespace brevin
