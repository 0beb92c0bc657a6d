#pragma once

/** The product's own colour ids, beside JUCE's and the framework's (framework/gui/BrevinColourIds.h).
    The themes write them; the product's look-and-feels and panels read them.
*/
enum CorvaleColourIds
{
    /** Background of the panel's toggles and tabs. */
    togglesBackgroundColourId = 0x0CDAA107,
    /** Text of toggles and tabs under the mouse. */
    togglesTextOverColourId = 0x0CDAA110,

    /** The knob's rim gradient, top and bottom. */
    knobRimTopColourId = 0x0CDAA208,
    knobRimBottomColourId = 0x0CDAA567,

    /** Text of labels that carry the "title" property. */
    titleLabelTextColourId = 0x0C09AAA0,

    /** The signal-flow backdrop: background, module blocks, signal lines, area and title
        separators, LFO marks and caption.
    */
    backdropBackgroundColourId = 0x0C2673E7,
    backdropModuleColourId = 0x0C3298DA,
    backdropSignalLineColourId = 0x0CDAA207,
    backdropAreaSeparatorColourId = 0x0C25FE87,
    backdropTitleSeparatorColourId = 0x0CDAA561,
    backdropLfoColourId = 0x0CDAAFFF,
};
