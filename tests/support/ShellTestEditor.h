#pragma once

#include "framework/editor/PluginEditor.h"
#include "support/TestEditorServices.h"

#include <functional>

namespace vantor::test
{

/** A product editor as small as the shell allows: the product's four answers, a learn
    component stand-in for the widgets' call-outs, and a painter of the test's choosing. Built
    on any processor of the framework (the delay's own or the test processor).
*/
class ShellTestEditor : public brevin::PluginEditor
{
public:
    explicit ShellTestEditor (brevin::PluginProcessor& p) : brevin::PluginEditor (p) {}

    ShellTestEditor (brevin::PluginProcessor& p, const brevin::DisplaySource& displays,
                     const brevin::HostActivity& hostActivity)
        : brevin::PluginEditor (p, displays, hostActivity)
    {
    }

    juce::String getReleaseNotesUrl() override { return "https://example.com/releaseNotes/vantor"; }
    juce::String getProductPageUrl() override { return "https://example.com/product/vantor"; }
    SizeLimits getSizeLimits() override { return { 636, 318, 1600, 800 }; }
    double getAspectRatio() override { return 2.0; }

    std::unique_ptr<juce::Component> createMidiLearnComponent (const juce::String& paramId) override
    {
        return std::make_unique<LearnContentStandIn> (paramId);
    }

    void paint (juce::Graphics& g) override
    {
        if (painter)
            painter (g, *this);
    }

    void resized() override
    {
        if (layout)
            layout (*this);
    }

    using brevin::PluginEditor::resetWidgetLookAndFeels;

    std::function<void (juce::Graphics&, ShellTestEditor&)> painter;
    std::function<void (ShellTestEditor&)> layout;
};

} // namespace vantor::test
