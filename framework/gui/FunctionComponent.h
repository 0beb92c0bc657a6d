#pragma once

#include "framework/gui/FunctionLookAndFeelMethods.h"

namespace brevin
{

/** A component that edits a breakpoint function, as far as its look-and-feel reads it: the
    points lie in the component less an inner margin (x to the right, y upwards), and the
    component knows which points are selected and which one is under the mouse. The editor that
    derives from it draws through BrevinLookAndFeelMethods.
*/
class FunctionComponent : public juce::Component
{
public:
    using BrevinLookAndFeelMethods = FunctionLookAndFeelMethods;

    /** The space between the component's edges and the area the points span. */
    virtual int getInnerMargin() const = 0;

    virtual bool isPointSelected (const BreakpointFunction::Point&) const = 0;
    virtual bool isPointUnderMouse (const BreakpointFunction::Point&) const = 0;
};

} // namespace brevin
