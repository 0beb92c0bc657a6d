#pragma once

#include "framework/gui/DisplayTextComponent.h"

namespace brevin
{

/** A read-only page of usage tips, shown as a bulleted list in a text display that fills it.

    It starts with the framework's own tips (getFrameworkTips, each translated when the page is
    made), shows `display` as its child with a transparent outline and background, and sizes the
    text at 0.06 of its height; the owner adds its own tips with addTip and may change the
    display's colours and the ratio. Buffered to an image. Message thread only.
*/
class TipsComponent : public juce::Component
{
public:
    TipsComponent();
    ~TipsComponent() override;

    /** Nothing for an empty tip. Otherwise the tip goes to the front of the list (atFront) or
        to its end, and the display shows every tip again, in list order, each after the bullet
        and two spaces and followed by two line feeds.
    */
    void addTip (const juce::String& tip, bool atFront);

    /** The font height as a fraction of the page's height (0 leaves the display's font alone);
        applied at once.
    */
    void setFontHeightRatio (float ratio);
    float getFontHeightRatio() const noexcept { return fontHeightRatio; }

    /** The display fills the page; its text gets a plain font of the ratio times the page's
        height (to the nearest integer, halves to even).
    */
    void resized() override;

    /** The text last given to the display. */
    const juce::String& getText() const noexcept { return text; }

    /** The framework's tips, in English, in the order the page shows them. */
    static const juce::StringArray& getFrameworkTips();

    /** The read-only text view. */
    DisplayTextComponent display;

    /** The tips in display order. */
    juce::StringArray tips;

    /** Put before every tip. */
    juce::String bullet { juce::CharPointer_UTF8 ("\xe2\x80\xa2") };

private:
    void rebuildText();
    void applyFontHeightRatio();

    juce::String text;
    float fontHeightRatio = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TipsComponent)
};

} // namespace brevin
