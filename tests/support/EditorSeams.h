#pragma once

#include "framework/gui/DisplaySource.h"
#include "framework/gui/HostActivity.h"

namespace vantor::test
{

/** Displays of the test's choosing (none at all, as in a host without a screen). */
class FakeDisplays : public brevin::DisplaySource
{
public:
    FakeDisplays() = default;

    /** One display whose total and user areas are given, at that scale. */
    FakeDisplays (juce::Rectangle<int> totalArea, juce::Rectangle<int> userArea, double scale = 1.0)
    {
        add (totalArea, userArea, scale);
    }

    juce::Array<Display> getDisplays() const override { return displays; }

    FakeDisplays& add (juce::Rectangle<int> totalArea, juce::Rectangle<int> userArea, double scale = 1.0)
    {
        displays.add (make (totalArea, userArea, scale));
        return *this;
    }

    static Display make (juce::Rectangle<int> totalArea, juce::Rectangle<int> userArea, double scale = 1.0)
    {
        Display display;
        display.totalArea = totalArea;
        display.userArea = userArea;
        display.scale = scale;
        display.isMain = false;
        return display;
    }

    juce::Array<Display> displays;
};

/** A host that is in front until the test says otherwise. */
class FakeHostActivity : public brevin::HostActivity
{
public:
    bool isHostInForeground() const override { return inForeground; }

    bool inForeground = true;
};

} // namespace vantor::test
