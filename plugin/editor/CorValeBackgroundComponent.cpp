/*
 * Places the panel's captions and paints the blocks, separators and signal lines behind the
 * controls. The constructor fills the captions and listens to the ducking parameter, whose changes
 * reach the message thread as an asynchronous update that lays out and repaints. Both resized and
 * paint read the editor's layout, so that must be current before either runs. Paint also takes the
 * height of the filter's marks from the "L F O" caption's bounds, which makes it depend on an
 * earlier resized.
 */
#include "plugin/editor/CorValeBackgroundComponent.h"

#include "framework/model/PluginProcessor.h"
#include "plugin/editor/CorvaleAudioProcessorEditor.h"
#include "plugin/editor/CorvaleColourIds.h"
#include "plugin/editor/CorvaleThemeColours.h"

namespace
{
// Indexed by the Caption enum, so the two orders must change together. The repeated words belong
// to different places: "Left" is the row caption at 10 and the frequency shifter's at 13, "Right"
// the shifter's at 12 and the row caption at 17.
const char* const captionTexts[] = { "Inputs", "Delay", "Mod", "Feedback", "Output", "Filter",
                                     "Reverse", "Freq Shift", "L-R cross", "Overdrive", "Left", "Ping",
                                     "Right", "Left", "Pong", "Direct", "L F O", "Right" };

/** A rectangle whose width and height never go below 0. */
juce::Rectangle<int> nonNegative (int x, int y, int w, int h)
{
    return { x, y, juce::jmax (0, w), juce::jmax (0, h) };
}
} // namespace

CorValeBackgroundComponent::CorValeBackgroundComponent (CorvaleAudioProcessorEditor& editorToFollow,
                                                        brevin::PluginProcessor& processorToWatch)
    : editor (&editorToFollow), processor (&processorToWatch)
{
    for (size_t i = 0; i < captions.size(); ++i)
    {
        captions[i].setName ({});
        captions[i].setText (captionTexts[i], juce::dontSendNotification);
    }

    // Without a parameter of this id the pointer stays null: no listener is registered and the
    // ducking shift is 0.
    for (auto* param : processor->paramSet.params)
    {
        if (param->id == "duckingActive")
        {
            duckingActiveParam = param;
            break;
        }
    }

    // Opaque promises that paint covers the whole area, which is why paint begins with fillAll.
    setOpaque (true);
    setBufferedToImage (true);

    for (int i = inputsCaption; i <= driveCaption; ++i)
    {
        auto& caption = captions[(size_t) i];
        caption.setJustificationType (juce::Justification::centred);
        // Marks the ten module titles; the eight captions set up in the next loop do not carry the
        // property, so code that reads it can tell the two groups apart.
        caption.getProperties().set ("title", true);
        addAndMakeVisible (caption);
    }

    for (auto i : { leftRowCaption, shiftRightCaption, shiftLeftCaption, pingCaption, pongCaption, directCaption, lfoCaption,
                    rightRowCaption })
    {
        auto& caption = captions[(size_t) i];
        caption.setJustificationType (juce::Justification::centred);
        addAndMakeVisible (caption);
    }

    auto& lfo = captions[lfoCaption];
    lfo.setFont (lfo.getFont().boldened());

    if (duckingActiveParam != nullptr)
        duckingActiveParam->addListener (this);
}

CorValeBackgroundComponent::~CorValeBackgroundComponent()
{
    // The listener goes first: a callback arriving after cancelPendingUpdate could post a new
    // update to an object being destroyed.
    if (duckingActiveParam != nullptr)
        duckingActiveParam->removeListener (this);

    cancelPendingUpdate();
}

void CorValeBackgroundComponent::paramChanged (brevin::Param* param, int, double, double)
{
    // Triggers that arrive before the message thread gets round to them merge into one update, so
    // duckingUpdates can be lower than the number of parameter changes.
    if (param == duckingActiveParam)
        triggerAsyncUpdate();
}

void CorValeBackgroundComponent::handleAsyncUpdate()
{
    ++duckingUpdates;
    // The shift is read in paint, so it is the repaint that moves the lines; without it the
    // buffered image would keep the old ones.
    resized();
    repaint();
}

void CorValeBackgroundComponent::enablementChanged()
{
    // Paint draws the signal lines and the marks at alpha 0.4 while disabled, so the buffered
    // image must be renewed.
    repaint();
}

int CorValeBackgroundComponent::getDuckingShift() const
{
    // The value is normalised first, and from 0.5 upwards it counts as on. At a width of 1000 the
    // shift is then -20, otherwise 0.
    const auto d2 = juce::roundToInt (0.02f * (float) getWidth());
    const auto ducking = duckingActiveParam != nullptr
                         && duckingActiveParam->normalise (duckingActiveParam->getValue()) >= 0.5;
    return ducking ? -d2 : 0;
}

void CorValeBackgroundComponent::resized()
{
    const auto& l = editor->layout;
    const auto w = getWidth();
    const auto h = getHeight();

    // The titles, inset so that their captions keep the title caption's height.
    const auto b = (int) ((float) (l.titleHeight - l.titleCaptionHeight) * 0.5f);
    // Same order as the first ten Caption values, since the loop below uses one index for both.
    const juce::Rectangle<int> titles[] = { l.inputsTitle, l.delayTitle, l.modTitle, l.feedbackTitle, l.outputTitle,
                                            l.filterTitle, l.reverseTitle, l.freqShiftTitle, l.crossTitle, l.driveTitle };

    for (int i = inputsCaption; i <= driveCaption; ++i)
    {
        // The truncated inset can leave a caption one pixel taller than asked: with a title height
        // of 25 and a caption height of 20, b is 2 and a title 25 high leaves 21.
        const auto& t = titles[i];
        captions[(size_t) i].setBounds (nonNegative (t.getX() + b, t.getY() + b, t.getWidth() - 2 * b, t.getHeight() - 2 * b));
    }

    const auto halfRowCaption = (int) (0.5f * (float) l.rowCaptionHeight);
    captions[leftRowCaption].setBounds (juce::roundToInt (0.02f * (float) w), l.leftChannelY - halfRowCaption,
                                        juce::roundToInt (0.0533f * (float) w), l.rowCaptionHeight);
    captions[rightRowCaption].setBounds (juce::roundToInt (0.01f * (float) w), l.rightChannelY - halfRowCaption,
                                         juce::roundToInt (0.07f * (float) w), l.rowCaptionHeight);

    const auto k = l.knobCaptionWidth;
    // The common top of the captions under the lower knobs: the middle of the drive area plus 0.42
    // of a knob caption's width, 21 pixels for a width of 50. Ping alone sits higher.
    const auto yRow = l.driveArea.getY() + l.driveArea.getHeight() / 2 + (int) (0.42f * (float) k);

    const auto halfShift = (int) (0.5f * (float) l.freqShiftWidth);
    captions[shiftLeftCaption].setBounds (l.freqShiftArea.getX(), yRow, halfShift, l.captionHeight);
    captions[shiftRightCaption].setBounds (l.freqShiftArea.getX() + l.freqShiftArea.getWidth() / 2, yRow, halfShift,
                                           l.captionHeight);

    // "L F O": between the filter's two marks.
    const auto s = (float) l.smallKnobSize;
    const auto fw = l.filterWidth;
    const auto fx = l.filterArea.getX();
    // The term with 3.5 is the same one paint uses for the left mark, so change both together.
    // With filter width 200 at x 700, small knob 30 and panel width 1000, it is 33 * 3.5 + 700 =
    // 815.5; f is 831.5, lfoRight 857, and the caption covers 831 to 855. Paint then puts the
    // marks at 800.5 and 855.5, each 31.5 wide.
    const auto f = 0.5f * s + ((float) (int) ((double) fw / 6.0) * 3.5f + (float) fx) + 1.0f;
    const auto lfoRight = fw + fx - juce::roundToInt (0.013f * (float) w) - l.smallKnobSize;
    captions[lfoCaption].setBounds ((int) f, juce::roundToInt (0.7412f * (float) h) - (int) (0.48f * (float) l.captionHeight),
                                    juce::jmax (0, (int) ((float) lfoRight - 1.0f - f)), l.captionHeight);

    const auto g = (int) (0.05f * (float) k);
    // Direct ends g left of the cross area's centre, while Ping and Pong start g right of it. Ping
    // is raised by 0.7 of a caption's height, so its bounds overlap Pong's: at height 20 it sits
    // 14 higher and they share 6 pixels.
    const auto cx = l.crossArea.getX() + l.crossArea.getWidth() / 2;
    const auto wide = (int) (1.2f * (float) k);
    captions[directCaption].setBounds (cx - k - g, yRow, k, l.captionHeight);
    captions[pingCaption].setBounds (cx + g, yRow - (int) (0.7f * (float) l.captionHeight), wide, l.captionHeight);
    captions[pongCaption].setBounds (cx + g, yRow, wide, l.captionHeight);
}

void CorValeBackgroundComponent::paint (juce::Graphics& g)
{
    const auto& l = editor->layout;
    const auto w = getWidth();
    const auto h = getHeight();

    g.fillAll (findColour (backdropBackgroundColourId));

    const auto dark = isDarkTheme (getLookAndFeel());
    const auto alpha = isEnabled() ? 1.0f : 0.4f;

    const auto block = findColour (backdropModuleColourId, true);
    const auto titleSeparator = findColour (backdropTitleSeparatorColourId, true);
    const auto signal = findColour (backdropSignalLineColourId, true);
    const auto areaSeparator = findColour (backdropAreaSeparatorColourId, true);

    g.setColour (block);
    // The blocks stop one pixel short on the left and right, and the lower one also at the bottom,
    // so the backdrop colour shows there as a border.
    g.fillRect (nonNegative (l.upperArea.getX() + 1, l.upperArea.getY(), l.upperArea.getWidth() - 2, l.upperArea.getHeight()));
    g.fillRect (nonNegative (l.lowerArea.getX() + 1, l.lowerArea.getY(), l.lowerArea.getWidth() - 2, l.lowerArea.getHeight() - 1));

    if (! dark)
    {
        const auto halved = juce::Colour ((juce::uint8) (areaSeparator.getRed() / 2), (juce::uint8) (areaSeparator.getGreen() / 2),
                                          (juce::uint8) (areaSeparator.getBlue() / 2), areaSeparator.getAlpha());
        g.setColour (halved);
        g.fillRect (l.upperTitleArea.getX(), l.upperTitleArea.getY(), l.upperTitleArea.getWidth(), 1);
    }

    // Leaves out the top and bottom pixel, so a rectangle 30 high gets a line of 28; nonNegative
    // covers heights below 2.
    const auto leftEdge = [&g] (const juce::Rectangle<int>& r)
    { g.fillRect (nonNegative (r.getX(), r.getY() + 1, 1, r.getHeight() - 2)); };

    g.setColour (titleSeparator);
    for (const auto& r : { l.delayTitle, l.modTitle, l.feedbackTitle, l.outputTitle, l.freqShiftTitle, l.reverseTitle,
                           l.driveTitle, l.filterTitle })
        leftEdge (r);

    g.setColour (areaSeparator);
    for (const auto& r : { l.freqShiftArea, l.reverseArea, l.driveArea, l.filterArea })
        leftEdge (r);

    // The signal lines: two 1-px lines per row, the lower in colour A, the upper in colour B.
    const auto d2 = juce::roundToInt (0.02f * (float) w);
    const auto d15 = juce::roundToInt (0.015f * (float) w);
    const auto d3 = juce::roundToInt (0.03f * (float) w);
    const auto shift = getDuckingShift();
    // The output stub starts d2 left of the output area. At width 1000 it is 40 long and ends 20
    // inside the area; with ducking on it is 20 long and ends at the area's edge. That end is xv
    // below, where the vertical bars stand.
    const auto ext = 2 * d2 + shift;
    const auto colourA = signal.darker (dark ? 0.1f : 0.05f).withAlpha (alpha);
    const auto colourB = signal.darker (dark ? 0.5f : 0.15f).withAlpha (alpha);

    const auto segments = [&] (int y, bool leftRow)
    {
        g.fillRect (nonNegative (l.inputsWidth - d15, y, d3, 1));
        g.fillRect (nonNegative (l.modArea.getX() - d15, y, d3, 1));
        g.fillRect (nonNegative (l.feedbackArea.getX() - d2, y, 2 * d2, 1));
        // In the dark theme the vertical bar at xv starts at leftChannelY, so the upper line needs
        // one more pixel to close the corner above it. In the light theme the bar itself starts
        // one pixel higher.
        g.fillRect (nonNegative (l.outputArea.getX() - d2, y, ext + (leftRow && dark ? 1 : 0), 1));
    };

    g.setColour (colourA);
    segments (l.leftChannelY, true);
    segments (l.rightChannelY, false);
    g.setColour (colourB);
    segments (l.leftChannelY - 1, true);
    segments (l.rightChannelY - 1, false);

    const auto xv = l.outputArea.getX() + d2 + shift;
    const auto ym = l.outputArea.getY() + l.outputArea.getHeight() / 2;
    const auto half = l.upperHalfHeight;

    // The two themes join the lines differently: dark puts the outgoing pair one pixel higher and
    // starts it right of the bar, light starts it on the bar. Both pairs end at xv + d3.
    if (dark)
    {
        g.setColour (colourA);
        g.fillRect (nonNegative (xv, l.leftChannelY, 1, half + 1));
        g.fillRect (nonNegative (xv + 1, ym - 1, d3 - 1, 1));
        g.setColour (colourB);
        g.fillRect (nonNegative (xv - 1, l.leftChannelY + 1, 1, half - 1));
        g.fillRect (nonNegative (xv + 1, ym - 2, d3 - 1, 1));
    }
    else
    {
        g.setColour (colourA);
        g.fillRect (nonNegative (xv, l.leftChannelY - 1, 1, half + 2));
        g.fillRect (nonNegative (xv, ym, d3, 1));
        g.setColour (colourB);
        g.fillRect (nonNegative (xv - 1, l.leftChannelY, 1, half));
        g.fillRect (nonNegative (xv, ym - 1, d3, 1));
    }

    // The two marks beside "L F O".
    const auto lfoColour = findColour (backdropLfoColourId);
    const auto s = (float) l.smallKnobSize;
    const auto fw = l.filterWidth;
    const auto fx = l.filterArea.getX();
    const auto& lfo = captions[lfoCaption];
    const auto markWidth = 1.05f * s;
    const auto markHeight = (float) juce::roundToInt (0.008f * (float) h);
    // This is the top edge of the marks, so they hang down from the caption's vertical middle.
    const auto markY = (float) (lfo.getY() + lfo.getHeight() / 2);
    const auto leftX = -0.5f * s + ((float) (int) ((double) fw / 6.0) * 3.5f + (float) fx);
    const auto rightX = (float) (fw + fx - juce::roundToInt (0.013f * (float) w)) - 1.05f * s;

    g.setColour (lfoColour.withAlpha (alpha));
    g.fillRoundedRectangle (leftX, markY, markWidth, markHeight, 1.2f);
    g.fillRoundedRectangle (rightX, markY, markWidth, markHeight, 1.2f);

    const auto lfoText = dark ? lfoColour.brighter (0.2f) : lfoColour.darker (0.2f);
    // Children are painted after their parent, so the caption already shows this colour in the
    // same pass.
    captions[lfoCaption].setColour (juce::Label::textColourId, lfoText);
}
