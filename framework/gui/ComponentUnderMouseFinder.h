#pragma once

namespace juce
{
class Component;
}

namespace brevin
{

/** Finds the component under the mouse for components that follow the mouse without receiving
    its events (the tooltip strip). getSystemFinder is the real answer: the component under
    JUCE's main mouse source, none while that source is a touch source. Tests give components a
    finder of their own.
*/
class ComponentUnderMouseFinder
{
public:
    virtual ~ComponentUnderMouseFinder() = default;

    virtual juce::Component* findComponentUnderMouse() = 0;

    /** The process-wide finder that asks JUCE's desktop. */
    static ComponentUnderMouseFinder& getSystemFinder();

protected:
    ComponentUnderMouseFinder() = default;
};

} // namespace brevin
