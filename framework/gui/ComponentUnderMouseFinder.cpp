/*
 * Answers which component lies under JUCE's main mouse source, or null while that source is a
 * touch, through one shared finder.
 */
#include "framework/gui/ComponentUnderMouseFinder.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

namespace
{
class SystemComponentUnderMouseFinder final : public ComponentUnderMouseFinder
{
public:
    juce::Component* findComponentUnderMouse() override
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();

        if (source.isTouch())
            return nullptr;

        return source.getComponentUnderMouse();
    }
};
} // namespace

ComponentUnderMouseFinder& ComponentUnderMouseFinder::getSystemFinder()
{
    // Built at the first call and kept until the program ends.
    static SystemComponentUnderMouseFinder finder;
    return finder;
}

} // namespace brevin
