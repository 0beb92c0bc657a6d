#pragma once

#include "framework/gui/EditorServices.h"

namespace vantor::test
{

/** A stand-in for the framework's editor in toolkit tests: a plain component that offers the
    editor services, so that hooks inside it find "the editor" and read its size.
*/
class TestEditorServices : public juce::Component,
                           public brevin::EditorServices
{
public:
    TestEditorServices (int width, int height) { setSize (width, height); }

    juce::Component& getEditorComponent() noexcept override { return *this; }
};

} // namespace vantor::test
