#pragma once

#include "framework/gui/BrevinLookAndFeel.h"

namespace brevin
{

/** The one framework look-and-feel that every open editor of the process shares, installed as
    JUCE's default look-and-feel while it exists: components that neither have a look-and-feel
    of their own nor inherit one from a parent draw with it.

    Editors hold it through a juce::SharedResourcePointer, so the first editor to open makes
    and installs it and the last one to close uninstalls and deletes it (the pointer's count and
    instance are guarded by a spin lock). Nothing editor-specific is ever written into it: an
    editor's size and hi-res flag go to look-and-feels of its own. Message thread.
*/
class DefaultLookAndFeelHolder
{
public:
    /** Installs the look-and-feel as JUCE's default. */
    DefaultLookAndFeelHolder();

    /** Uninstalls it (unless something else was installed since), then lets it go. */
    ~DefaultLookAndFeelHolder();

    BrevinLookAndFeel lookAndFeel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DefaultLookAndFeelHolder)
};

} // namespace brevin
