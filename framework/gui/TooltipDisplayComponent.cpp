/*
 * Shows the tooltip of whatever component is under the mouse as text inside this component. A
 * timer polls for that component, findTooltip decides whether its tooltip may show, and
 * rebuildText turns the text into styled runs that paint merely draws. Font size and colours are
 * fixed into those runs, so a change of text, height or theme has to go through rebuildText to
 * become visible.
 */
#include "framework/gui/TooltipDisplayComponent.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/ComponentUnderMouseFinder.h"
#include "framework/gui/HostForegroundCheck.h"

namespace brevin
{

namespace
{
// In milliseconds, so the mouse is checked about 25 times a second.
constexpr int pollInterval = 40;
const juce::String boldMarker { "**" };
} // namespace

TooltipDisplayComponent::TooltipDisplayComponent()
    : componentFinder (&ComponentUnderMouseFinder::getSystemFinder()),
      foregroundCheck (&HostForegroundCheck::getSystemCheck())
{
    layout.setJustification (juce::Justification::centredLeft);
    layout.setWordWrap (juce::AttributedString::byWord);
    layout.setLineSpacing (0.0f);

    // Sets the opacity from the start; with no text yet, nothing is laid out.
    colourChanged();
    startTimer (pollInterval);
}

TooltipDisplayComponent::~TooltipDisplayComponent()
{
    stopTimer();
}

void TooltipDisplayComponent::setComponentUnderMouseFinder (ComponentUnderMouseFinder* finder) noexcept
{
    // Null restores the system finder, so the timer can use the pointer unchecked.
    componentFinder = finder != nullptr ? finder : &ComponentUnderMouseFinder::getSystemFinder();
}

void TooltipDisplayComponent::setHostForegroundCheck (HostForegroundCheck* check) noexcept
{
    foregroundCheck = check != nullptr ? check : &HostForegroundCheck::getSystemCheck();
}

// An empty result stands for both no tooltip and one that may not show now; the timer treats them
// alike and clears the display.
juce::String TooltipDisplayComponent::findTooltip (juce::Component* c) const
{
    // In this order: the component, its enabled chain, the host in front, a tooltip client, no
    // modal component in the way.
    if (c == nullptr || ! c->isEnabled())
        return {};

    if (! foregroundCheck->isHostInForeground())
        return {};

    auto* client = dynamic_cast<juce::TooltipClient*> (c);

    if (client == nullptr || c->isCurrentlyBlockedByAnotherModalComponent())
        return {};

    return client->getTooltip();
}

void TooltipDisplayComponent::timerCallback()
{
    auto* c = componentFinder->findComponentUnderMouse();
    const auto tip = findTooltip (c);

    // The same tip on the same component ends here, so a resting mouse causes no repaint. The same
    // tip on another component is laid out again.
    if (tip == lastTip)
    {
        // The stored pointer is only compared, never dereferenced, so it does no harm if that
        // component has since been deleted.
        auto* previous = lastComponent;
        lastComponent = c;

        if (c == previous)
            return;
    }
    else
    {
        lastComponent = c;
        lastTip = tip;
    }

    if (tip.isNotEmpty())
    {
        text = tip;
        rebuildText();
    }
    else if (text.isNotEmpty())
    {
        text.clear();
        rebuildText();
    }
}

void TooltipDisplayComponent::rebuildText()
{
    layout.clear();
    // A component 40 high gets text of height 18.
    font = font.withHeight (0.45f * (float) getHeight());

    if (text.isNotEmpty())
    {
        const auto plainColour = findColour (tooltipDisplayTextColourId);
        const auto boldColour = findColour (tooltipDisplayBoldTextColourId);
        const auto boldFont = font.boldened();
        auto bold = false;
        auto rest = text;

        // Splits the text at the markers: "Press **Alt** now" becomes "Press " plain, "Alt" bold
        // and " now" plain. What follows the last marker is appended plain.
        while (rest.isNotEmpty())
        {
            const auto marker = rest.indexOf (boldMarker);

            if (marker < 0)
            {
                layout.append (rest, font, plainColour);
                break;
            }

            // Each marker ends a run (an empty one too) and switches bold on or off.
            const auto run = rest.substring (0, marker);

            if (bold)
                layout.append (run, boldFont, boldColour);
            else
                layout.append (run, font, plainColour);

            // Skipping the marker itself shortens the rest on every pass, so the loop ends.
            rest = rest.substring (marker + boldMarker.length());
            bold = ! bold;
        }
    }

    repaint();
}

juce::Rectangle<int> TooltipDisplayComponent::getTextArea() const noexcept
{
    // The left margin is a third of the height: at 300 by 60 it is 20, leaving a width of 280.
    // Capping it at the width keeps the area from turning negative.
    const auto m = juce::jmin (getWidth(), getHeight() / 3);
    return { m, 0, getWidth() - m, getHeight() };
}

void TooltipDisplayComponent::paint (juce::Graphics& g)
{
    const auto background = findColour (tooltipDisplayBackgroundColourId);

    if (! background.isTransparent())
        g.fillAll (background);

    if (layout.getText().isNotEmpty())
        layout.draw (g, getTextArea().toFloat());
}

void TooltipDisplayComponent::resized()
{
    rebuildText();
}

void TooltipDisplayComponent::colourChanged()
{
    // JUCE may skip painting what lies behind an opaque component, so this holds only when the
    // fill in paint covers everything, at full alpha.
    setOpaque (findColour (tooltipDisplayBackgroundColourId).getAlpha() == 255);

    // The runs carry their colours: a new theme reaches the text shown as well.
    if (text.isNotEmpty())
        rebuildText();
}

} // namespace brevin
