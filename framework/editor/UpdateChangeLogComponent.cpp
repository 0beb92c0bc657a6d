/*
 * Draws a dimmed overlay with a panel sized as a fraction of it, and turns a click on either
 * button into one call to the listeners. paint() and resized() both take their geometry from
 * getPanelBounds(), so the drawn panel and the children inside it stay together. The overlay does
 * not hide itself on a click.
 */
#include "framework/editor/UpdateChangeLogComponent.h"

#include "framework/gui/BrevinColourIds.h"

namespace brevin
{

namespace
{
int truncated (float value) noexcept
{
    return (int) value;
}
} // namespace

UpdateChangeLogComponent::UpdateChangeLogComponent()
    : titleLabel ({}, TRANS ("A new version is available") + ":"),
      downloadButton (TRANS ("proceed to download page")),
      closeButton (TRANS ("close"))
{
    // The drawn overlay is kept as an image, so it need not be painted again when only something
    // around it changes.
    setBufferedToImage (true);

    addAndMakeVisible (closeButton);
    closeButton.addListener (this);
    addAndMakeVisible (downloadButton);
    downloadButton.addListener (this);

    addAndMakeVisible (titleLabel);
    addAndMakeVisible (changeLogText);

    colourChanged();
    // The dimming is translucent, so whatever lies behind must be drawn first.
    setOpaque (false);
}

UpdateChangeLogComponent::~UpdateChangeLogComponent()
{
    closeButton.removeListener (this);
    downloadButton.removeListener (this);
}

void UpdateChangeLogComponent::addListener (Listener* listener)
{
    listeners.add (listener);
}

void UpdateChangeLogComponent::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

//==============================================================================
juce::Rectangle<int> UpdateChangeLogComponent::getPanelBounds() const noexcept
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // Fractions of a pixel are cut off: an overlay of 1001 by 601 gives a panel at 220, 150 that
    // is 560 wide and 300 high.
    return { truncated (panelPosition.x * w), truncated (panelPosition.y * h), truncated (panelSize.x * w),
             truncated (panelSize.y * h) };
}

int UpdateChangeLogComponent::getPanelCornerSize() const noexcept
{
    return truncated (0.02f * (float) getPanelBounds().getHeight());
}

void UpdateChangeLogComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (dimmingColour));

    g.setColour (findColour (updateChangeLogBackgroundColourId, false));
    g.fillRoundedRectangle (getPanelBounds().toFloat(), (float) getPanelCornerSize());
}

void UpdateChangeLogComponent::resized()
{
    const auto panel = getPanelBounds();
    const auto pw = panel.getWidth();
    const auto ph = panel.getHeight();

    // Traced for a panel of 560 by 300: the margin is 15, the smaller of 28 and 15, which leaves
    // 530 by 270. The row is 32, the gap 10. Title and gap take 42, the button row 32, and the
    // text gets the other 196 less a gap of 10, so 186.
    const auto m = juce::jmin (truncated (0.05f * (float) pw), truncated (0.05f * (float) ph));
    const auto x = panel.getX() + m;
    const auto y = panel.getY() + m;
    const auto iw = juce::jmax (0, pw - 2 * m);
    const auto ih = juce::jmax (0, ph - 2 * m);

    const auto r = truncated (0.12f * (float) ih);
    const auto gap = r / 3;
    auto remaining = ih;

    const auto titleHeight = juce::jmin (r, remaining);
    titleLabel.setBounds (x, y, iw, titleHeight);
    // The title grows with the editor as the text does, in proportion to the row.
    titleLabel.setFont (titleLabel.getFont().withHeight (titleFontProportion * (float) r));
    remaining -= titleHeight;

    const auto titleGap = juce::jmin (gap, remaining);
    remaining -= titleGap;

    const auto bh = juce::jmin (r, remaining);
    const auto bottomY = y + ih - bh;
    remaining -= bh;

    // Sized first, because the download button gets only the width this one leaves. The fitted
    // width is read back and capped at the panel's inner width.
    closeButton.changeWidthToFitText (r);
    const auto cw = juce::jmin (closeButton.getWidth(), iw);
    closeButton.setBounds (x + iw - cw, bottomY, cw, bh);

    // A gap of one row height separates the buttons: with 530 inside, a close button of 80 and a
    // row of 32, the download button ends at 418 and close starts at 450.
    const auto aw = juce::jmax (0, iw - cw - r);
    downloadButton.changeWidthToFitText (r);
    const auto dw = juce::jmin (downloadButton.getWidth(), aw);
    downloadButton.setBounds (x + aw - dw, bottomY, dw, bh);

    // Applied to the text already in the editor as well, so an existing change log is resized with
    // the panel.
    changeLogText.editor.applyFontToAllText (changeLogText.editor.getFont().withHeight (textFontProportion * (float) r));
    changeLogText.setBounds (x, y + titleHeight + titleGap, iw, juce::jmax (0, remaining - gap));
}

void UpdateChangeLogComponent::colourChanged()
{
    const auto c = findColour (updateChangeLogBackgroundColourId, false);

    changeLogText.setColour (displayTextBackgroundColourId, c.darker (0.1f));
    changeLogText.setColour (displayTextColourId, c.contrasting (0.8f));
}

void UpdateChangeLogComponent::buttonClicked (juce::Button* button)
{
    if (button == &closeButton)
    {
        // A listener may delete the overlay in this call; the checker then ends the loop before
        // the next listener is reached.
        listeners.callChecked (juce::Component::BailOutChecker (this), [this] (Listener& l)
                               { l.changeLogClosed (this, false, true); });
    }
    else if (button == &downloadButton)
    {
        // Only the address the product gave: nothing read from the server ever gets here.
        if (! downloadAddress.isEmpty())
            launcher->launch (downloadAddress);

        listeners.callChecked (juce::Component::BailOutChecker (this), [this] (Listener& l)
                               { l.changeLogClosed (this, true, false); });
    }
}

} // namespace brevin
