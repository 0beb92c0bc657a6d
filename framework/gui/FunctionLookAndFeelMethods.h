#pragma once

#include "framework/gui/BreakpointFunction.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brevin
{

class FunctionComponent;

/** The drawing hooks of a breakpoint-function editor, reachable as
    FunctionComponent::BrevinLookAndFeelMethods; BrevinLookAndFeel implements them.
*/
class FunctionLookAndFeelMethods
{
public:
    virtual ~FunctionLookAndFeelMethods() = default;

    virtual void drawFunctionComponentBackground (juce::Graphics&, FunctionComponent&) = 0;

    /** One breakpoint as a disc, marked when selected and brighter under the mouse. */
    virtual void drawFunctionPoint (juce::Graphics&, FunctionComponent&, const BreakpointFunction::Point& point) = 0;

    /** The curve through the function's first numPoints points; nothing with fewer than two. */
    virtual void drawFunctionCurve (juce::Graphics&, FunctionComponent&, const BreakpointFunction& function,
                                    int numPoints) = 0;

    /** The radius of a drawn point. */
    virtual int getFunctionPointSize (FunctionComponent&) = 0;
};

} // namespace brevin
