#pragma once

#include <juce_core/juce_core.h>

namespace vantor::test
{

/** The English text of every entry of the framework's translations: each text that the
    framework passes to juce::translate (its editors' labels, tooltips, tips, menu items, messages
    and window titles, the processor's "version") and the other-case twins of its common words. Every language's translation must
    hold each of them, and nothing else. A new translated text of the framework goes here and into
    resources/translations/Brevin*.txt.
*/
inline const juce::StringArray& frameworkTranslatedTexts()
{
    static const juce::StringArray texts {
        "About",
        "about",
        "Presets",
        "presets",
        "Bank",
        "bank",
        "Factory",
        "factory",
        "Designers",
        "designers",
        "User",
        "user",
        "Recent",
        "recent",
        "Author",
        "author",
        "Description",
        "description",
        "Name",
        "name",
        "Save",
        "save",
        "Cancel",
        "cancel",
        "OK",
        "ok",
        "Close",
        "close",
        "Replace",
        "replace",
        "Rename",
        "rename",
        "Browse",
        "browse",
        "Version",
        "version",
        "Switch between A/B states",
        "Copy the active state to the inactive one",
        "Undo",
        "undo",
        "Redo",
        "redo",
        "Copy to clipboard",
        "Paste from clipboard",
        "Save as",
        "Init",
        "Freezer",
        "Update preset with current settings",
        "Save Preset",
        "Enable MIDI",
        "Disable MIDI",
        "Input",
        "input",
        "All Channels",
        "Channel",
        "channel",
        "MIDI Learn",
        "Stop Midi Learn",
        "Update midi preset with current mapping",
        "Freeze Parameters",
        "Preferences",
        "preferences",
        " - Save Preset",
        " - Presets Browser",
        " - Save MIDI Preset",
        " - MIDI Presets Browser",
        "new bank",
        "new preset",
        "A preset with this name already exists!",
        "Do you want to replace it?",
        "No presets bank selected!",
        "Please select an existing one if any, or create a new one with the \"new bank\" button.",
        "create bank",
        "new bank name",
        "The preset could not be saved.",
        "The bank could not be created.",
        "Please type a name.",
        "\".\" and \"..\" cannot be used as names.",
        "A name cannot begin with a dot.",
        "A name cannot contain a slash or a backslash.",
        "This name would point outside its folder.",
        "Presets and banks can only be made in the user presets folder.",
        "Checked parameters will not get changed when loading presets",
        "Save As Default",
        "Recall Default",
        "Clear all",
        "Preset Name",
        "Delete Preset",
        "Set as default Preset",
        "Reveal in the finder",
        "A new version is available",
        "proceed to download page",
        "Language",
        "language",
        "Default theme",
        "Current theme",
        "Dark",
        "Light",
        "Synced times",
        "Ratios",
        "Notes",
        "Hide Tap Tempo buttons",
        "Automatically check for new versions",
        "Tips",
        "tips",
        "The interface is fully resizable (drag the bottom-right corner)",
        "If you need more precision while dragging a knob, press ctrl (win) or cmd (osx)",
        "Double-click a knob to reset it to its default factory value",
        "Right-click on the preset name to copy/paste the current state using the system clipboard",
        "If you want to lock a parameter so that it does not change when you load a preset, check it in the 'freezer' which is accessible through the 'presets' menu",
        "In the presets browser : right click on a preset to show a contextual menu with some options (rename, show, set as default...) renaming is only available for user's presets. Double-clicking on a user's preset name also turns on renaming. press enter to validate the new name or click anywhere to cancel."
    };
    return texts;
}

/** The English text of every entry of the product's translations (English, French and Spanish):
    the controls panel's tooltips, keyed in lower case, and the product's three tips. The ducking
    toggle's tooltip "Ducking on/off" has no entry: it shows as written in every language. A new
    translated text of the product goes here and into resources/translations/Vantor*.txt.
*/
inline const juce::StringArray& productTranslatedTexts()
{
    static const juce::StringArray texts {
        "invert left channel's phase",
        "invert right channel's phase",
        "link left and right delays parameters",
        "link left and right input gains",
        "link left and right feedback",
        "link left and right delay times",
        "link left and right delays modulations",
        "link left and right freq shifts",
        "activate/bypass the filter",
        "set the filter outside the feedback loop",
        "set the filter inside the feedback loop",
        "set freq shifter inside/outside the feedback loop",
        "left tap tempo",
        "right tap tempo",
        "change the filter type...",
        "Delay times can also be set by dragging the displayed values (in free mode) or through menus by clicking the ratios/notes (in sync mode)",
        "When switching from 'sync' to 'free' mode the delay times are conserved.",
        "When the delay modulation rate is 0, then the modulation 'depth' value is added to the delay time."
    };
    return texts;
}

} // namespace vantor::test
