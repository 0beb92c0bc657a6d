/*
 * Names the numbers under which the framework's components and look-and-feels file their colours.
 * A colour set under an id is found again by the same number, so two ids with one number would
 * share a colour. The values are spelled out, not counted up, so a new id can be put in anywhere
 * without shifting the others.
 */
#pragma once

namespace brevin
{

/** The framework's own colour ids, beside JUCE's (0x0100xxxx).

    Components read them with findColour (their own colour first, then their look-and-feel's
    table); the look-and-feels and the themes set them with setColour. The defaults live in
    BrevinLookAndFeel's colour table; the four widget ids at the end of the list get theirs from
    the flat look-and-feel.
*/
enum BrevinColourIds : int
{
    textButtonTextOverColourId = 0x0C322ADA,
    popupMenuSectionHeaderBackgroundColourId = 0x0C323DEA,
    // The flat look-and-feel uses it for the filled part of a slider's track, the thumb's dot and
    // the tick box's dot. It is one of the ids that setAccentColour changes.
    widgetValueColourId = 0x0CDAA210,

    presetsBrowserFactoryTabColourId = 0x0C9ACBE0,
    presetsBrowserUserTabColourId = 0x0CD3EAD3,
    presetsBrowserRecentTabColourId = 0x0CD2EFD3,

    confirmDialogBackgroundColourId = 0x0CEF0210,
    confirmDialogTextColourId = 0x0CEF14A0,

    presetsTableBackgroundColourId = 0x0C9366FE,
    presetsTableSelectedRowColourId = 0x0C9A43FE,
    presetsTableEvenRowColourId = 0x0C326600,
    presetsTableOddRowColourId = 0x0CD2E3D3,
    presetsTableSelectedCellColourId = 0x0C9BBAFE,
    presetsTableOddRowTextColourId = 0x0C326320,
    presetsTableEvenRowTextColourId = 0x0CDDEED3,
    presetsTableOddRowSelectedTextColourId = 0x0C326322,
    presetsTableEvenRowSelectedTextColourId = 0x0CDDEED5,

    presetInfoBackgroundColourId = 0x0C8EFC40,
    presetInfoLabelColourId = 0x0C9147E0,
    presetInfoTextColourId = 0x0C9A2BE0,

    updateChangeLogBackgroundColourId = 0x00C89320,
    midiCCLearnTextColourId = 0x00C837F0,
    midiCCLearnClearButtonColourId = 0x00C8EEA0,
    midiCCLearnClearButtonOverColourId = 0x00C8CBA0,
    midiCCLearnClearButtonDownColourId = 0x00C1AAE0,

    barBackgroundColourId = 0x0C9A2F31,
    // Also outlines the down image of the buttons made by createAnimatedDrawableButtonFromPath.
    barSeparatorColourId = 0x0C9A3EF1,
    headerLogoColourId = 0x0CFE3380,
    barIconOverColourId = 0x0CD12612,
    // Fills the down image of the animated drawable buttons, which also serves as their "on"
    // image, and follows setAccentColour.
    barAccentColourId = 0x0CD19812,
    presetArrowColourId = 0x0CD124E2,
    barTextColourId = 0x0CD1241A,
    barIconColourId = 0x0CD123F2,
    // Follows setAccentColour, though the flat look-and-feel's own table has no entry for it.
    midiLearnIndicatorOnColourId = 0x0CED29C2,
    pluginWindowBackgroundColourId = 0x0CD70E33,

    tooltipDisplayBackgroundColourId = 0x0C32AADA,
    tooltipDisplayTextColourId = 0x0C32AADE,
    tooltipDisplayEmptyTextColourId = 0x0C32AADF,
    tooltipDisplayBoldTextColourId = 0x0C32AADD,

    buttonsListBoxBackgroundColourId = 0x0C988C21,

    midiLearnOverlayActiveColourId = 0x0C6B0101,
    midiLearnOverlayColourId = 0x0CE42EB0,

    savePresetBackgroundColourId = 0x0C9A2EB0,
    savePresetTextColourId = 0x0C010101,

    functionBackgroundColourId = 0x0C098CF0,
    functionPointColourId = 0x0C0921F0,
    functionSelectedPointColourId = 0x0C9921F0,
    functionCurveColourId = 0x0CE38CF0,

    multiSliderBackgroundColourId = 0x0C109CF0,
    multiSliderOutlineColourId = 0x0C23EEF0,

    displayTextBackgroundColourId = 0x0CBDEF31,
    displayTextColourId = 0x0CBDEF32,

    filledPathButtonBackgroundDownColourId = 0x01320100,
    filledPathButtonBackgroundColourId = 0x01320101,
    filledPathButtonBackgroundOverColourId = 0x01320102,
    // Used while the button is toggled on as well as while it is held down.
    filledPathButtonPathDownColourId = 0x01320103,
    filledPathButtonPathColourId = 0x01320104,
    filledPathButtonPathOverColourId = 0x01320105,

    // The flat look-and-feel gives this a transparent default.
    buttonsDropDownListButtonColourId = 0x0AE02310,
    buttonsDropDownListTextColourId = 0x0AE0A910,

    draggableComponentsSlotBackgroundColourId = 0x0C72EC21,
    draggableComponentsSlotOutlineColourId = 0x0C72EC23,
    draggableComponentsSlotCellColourId = 0x0C72EC22,
    draggableComponentBackgroundColourId = 0x0C73AC21,
    draggableComponentOutlineColourId = 0x0C729F23,
    draggableComponentOutlineOverColourId = 0x0C729F24,
    draggableComponentIconColourId = 0x0C729F25,
    draggableComponentIconOverColourId = 0x0C729F26,

    // Defaults from the flat look-and-feel.
    widgetBackgroundColourId = 0x0C098126,
    widgetOutlineColourId = 0x0C098127,
    // The disc beneath the dot, both in slider thumbs and in tick boxes. Unlike the dot, it is not
    // faded when the widget is disabled.
    sliderThumbColourId = 0x0C098986,
    // Takes the place of widgetValueColourId while the parameter of the enclosing PluginWidget is
    // frozen.
    widgetFrozenValueColourId = 0x0CDAA211
};

} // namespace brevin
