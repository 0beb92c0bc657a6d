#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantor::test
{

/** A desktop window that the window system never sees: its peer keeps every area that its
    components ask to repaint, and paints them into an image only when told to.
    What a real window shows depends on the other windows of the display (one that closes over it
    makes it repaint), so a test of what the components themselves repaint uses this one: what it
    records was asked for by the components and by nothing else. The pointer is never over it.
*/
class RecordingWindow : public juce::Component
{
public:
    class Peer : public juce::ComponentPeer
    {
    public:
        Peer (juce::Component& c, int windowStyle) : juce::ComponentPeer (c, windowStyle) {}

        /** Every area asked for since the last clear, in the window's coordinates. */
        const juce::RectangleList<int>& requested() const noexcept { return requests; }
        int requestCount() const noexcept { return count; }
        void clear() noexcept
        {
            requests.clear();
            count = 0;
        }

        /** Paints what is pending, as a window would on its next frame. */
        void flush()
        {
            if (pending.isEmpty())
                return;

            juce::Image image (juce::Image::ARGB, juce::jmax (1, bounds.getWidth()), juce::jmax (1, bounds.getHeight()), true);
            juce::LowLevelGraphicsSoftwareRenderer context (image, {}, pending);
            pending.clear();
            handlePaint (context);
        }

        void* getNativeHandle() const override { return nullptr; }
        void setVisible (bool) override {}
        void setTitle (const juce::String&) override {}
        void setBounds (const juce::Rectangle<int>& newBounds, bool) override
        {
            const auto resized = newBounds.getWidth() != bounds.getWidth() || newBounds.getHeight() != bounds.getHeight();
            bounds = newBounds;
            handleMovedOrResized();

            if (resized)
                repaint (bounds.withZeroOrigin());
        }
        juce::Rectangle<int> getBounds() const override { return bounds; }
        juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
        juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
        void setMinimised (bool) override {}
        bool isMinimised() const override { return false; }
        void setFullScreen (bool) override {}
        bool isFullScreen() const override { return false; }
        void setIcon (const juce::Image&) override {}
        bool contains (juce::Point<int>, bool) const override { return false; }
        OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
        juce::BorderSize<int> getFrameSize() const override { return {}; }
        bool setAlwaysOnTop (bool) override { return false; }
        void toFront (bool) override {}
        void toBehind (juce::ComponentPeer*) override {}
        bool isFocused() const override { return false; }
        void grabFocus() override {}
        void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}
        void repaint (const juce::Rectangle<int>& area) override
        {
            const auto clipped = area.getIntersection (bounds.withZeroOrigin());

            if (clipped.isEmpty())
                return;

            requests.add (clipped);
            pending.add (clipped);
            ++count;
        }
        void performAnyPendingRepaintsNow() override { flush(); }
        void setAlpha (float) override {}
        juce::StringArray getAvailableRenderingEngines() override { return { "Software Renderer" }; }

    private:
        juce::Rectangle<int> bounds;
        juce::RectangleList<int> requests, pending;
        int count = 0;
    };

    /** Puts the window on the desktop at screen bounds, visible. */
    void show (juce::Rectangle<int> screenBounds)
    {
        setBounds (screenBounds);
        addToDesktop (0);
        setVisible (true);
    }

    Peer* recordingPeer() const { return dynamic_cast<Peer*> (getPeer()); }

protected:
    juce::ComponentPeer* createNewPeer (int styleFlags, void*) override { return new Peer (*this, styleFlags); }
};

} // namespace vantor::test
