#pragma once

#include "framework/editor/DefaultLookAndFeelHolder.h"
#include "framework/editor/PluginFooterComponent.h"
#include "framework/editor/PluginHeaderComponent.h"
#include "framework/editor/PluginMoveDetector.h"
#include "framework/editor/PluginWindowsHolder.h"
#include "framework/editor/UpdateChangeLogComponent.h"
#include "framework/editor/UpdateChecker.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/gui/AboutAndPrefsLookAndFeel.h"
#include "framework/gui/PluginHeaderLookAndFeel.h"
#include "framework/gui/PluginWindowsLookAndFeel.h"
#include "framework/gui/DisplaySource.h"
#include "framework/gui/EditorServices.h"
#include "framework/gui/EnabledStateHold.h"
#include "framework/gui/HostActivity.h"
#include "framework/gui/PluginWidget.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include "framework/model/EditorSetup.h"

#include <atomic>
#include <memory>

namespace brevin
{

class PluginProcessor;

/** The framework's editor shell: the base of every product's editor.

    It builds and owns what every framework editor has: the shared default look-and-feel, its
    own look-and-feels for the windows, the preferences and the bars, the preset bar (header)
    and the MIDI bar (footer), the auxiliary windows, the change-log overlay, the move
    detector, the size constrainer with its resize handling, the registered parameter widgets
    with their 40 ms poll, their MIDI-learn lock and the hi-res flag, the preset-file drop and
    the update checker. It never lays anything out: the product's resized() places the header,
    the footer and its own panels.

    The product supplies the four hooks (getReleaseNotesUrl, getProductPageUrl, getSizeLimits,
    getAspectRatio) and may override setWidgetsLocked and setLookAndFeelsFlag. It registers its
    parameter widgets with addWidget; the shell owns and deletes them, after the product's own
    members are gone and before its own look-and-feels. So the product's destructor must give
    every widget (and every component of its own) back a look-and-feel that outlives it
    (resetWidgetLookAndFeels does it for the widgets) before its look-and-feels die.

    Size: every resize is checked against the user area of the display the editor is on (its
    top-left corner): the maximum size becomes that area's width by its height less 90, an
    editor wider or taller than the area is shrunk to fit at the aspect ratio, and an accepted
    size is stored in the processor (and, when the user resized with the corner, as the
    user's default size), dismisses open menus and reaches the look-and-feels. Without any
    display the size is kept as it is.

    Everything runs on the message thread, except the accessors marked otherwise.
*/
class PluginEditor : public juce::AudioProcessorEditor,
                     public EditorSetup,
                     public EditorServices,
                     public UpdateChecker::Listener,
                     public UpdateChangeLogComponent::Listener,
                     public juce::Timer,
                     public juce::FileDragAndDropTarget,
                     public PluginMoveDetector::Listener
{
public:
    /** The editor's own component listener: its componentMovedOrResized is the resize
        handler.
    */
    class PluginEditorListener : public juce::ComponentListener
    {
    public:
        explicit PluginEditorListener (PluginEditor& editorToWatch) : editor (editorToWatch) {}

        void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;

    private:
        PluginEditor& editor;
    };

    /** Builds the shell on the processor, with the system's displays and host activity. */
    explicit PluginEditor (PluginProcessor& processorToEdit);

    /** The same, with the displays and host activity given (which outlive the editor). */
    PluginEditor (PluginProcessor& processorToEdit, const DisplaySource& displays, const HostActivity& hostActivity);

    /** Closes the widgets' call-outs and open menus, then lets the members go in reverse:
        the update checker (stopped without being killed), the widgets, the move detector, the
        windows, the bars, the shell's look-and-feels and last the shared default one.
    */
    ~PluginEditor() override;

    //==============================================================================
    // juce::Component and juce::AudioProcessorEditor

    /** Nothing: the shell listens to the mouse of itself and of all its children, so an
        override sees every press inside the editor.
    */
    void mouseDown (const juce::MouseEvent&) override {}

    /** Dismisses every open pop-up menu, then closes every widget's learn call-out. */
    void focusLost (FocusChangeType cause) override;

    /** The index of the parameter of the widget that holds the component (the nearest
        enclosing widget, else the component itself when it is one); -1 when there is none or
        the processor has no parameters.
    */
    int getControlParameterIndex (juce::Component& component) override;

    //==============================================================================
    // Parameter widgets

    /** Registers a widget: the shell takes it over (and deletes it when it goes, last
        registered first), and it becomes a visible child of the parent (when one is given).
        Returns the widget.
    */
    template <typename WidgetType>
    WidgetType* addWidget (std::unique_ptr<WidgetType> widget, juce::Component* parent)
    {
        static_assert (std::is_base_of_v<PluginWidget, WidgetType>, "only parameter widgets are registered");

        auto* added = widget.get();

        if (added == nullptr)
            return nullptr;

        widgets.add (widget.release());

        if (parent != nullptr)
            parent->addAndMakeVisible (*added);

        joinWidgetLock (*added);
        return added;
    }

    /** The registered widgets, in registration order. */
    const juce::OwnedArray<PluginWidget>& getWidgets() const noexcept { return widgets; }

    /** Closes the widget's learn call-out (which ends learning). Widgets show no value bubble,
        so there is none to delete.
    */
    void closeWidgetCallOut (PluginWidget& widget);

    /** MIDI learn: while locked, every registered widget is disabled, and those whose
        parameter is MIDI-learnable are in learn mode (a click opens their learn call-out).
        Unlocking gives each widget back exactly the enabled state it had, and ends every learn
        mode. The footer calls it when learning starts and ends; a product that overrides it
        calls this one and then locks controls of its own.
    */
    virtual void setWidgetsLocked (bool locked);

    /** Writes the hi-res flag into the editor's own look-and-feel (when one is set on it and
        it is a framework look-and-feel) and repaints; never into the shared default. A product
        overrides it to write the flag into the look-and-feels it owns.
    */
    virtual void setLookAndFeelsFlag (bool hiRes);

    /** The hi-res flag of this editor: the display under it has an even integer scale and
        the user allows it ("allowHiResUI").
    */
    bool isHiResDisplay() const noexcept { return hiResFlag; }

    /** The poll: every registered widget whose parameter changed is refreshed once. */
    void timerCallback() override;

    static constexpr int widgetPollIntervalMs = 40;

    //==============================================================================
    // Preset-file drop

    /** True when the first path has the presets' file extension. */
    bool isInterestedInFileDrag (const juce::StringArray& files) override;

    /** Loads the first file as one undoable step (a file with another extension is refused). */
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    //==============================================================================
    // Move detector

    /** Dismisses every open menu and closes every widget's call-out when the host went to the
        background.
    */
    void hostActivationChanged (PluginMoveDetector* detector, bool nowInactive) override;

    /** Dismisses every open menu and closes every widget's call-out. */
    void pluginMoved (PluginMoveDetector* detector) override;

    /** Sets the hi-res flag (allowed by "allowHiResUI") in the shell's look-and-feels, the
        header's, and through setLookAndFeelsFlag the product's.
    */
    void hiResDisplayChanged (PluginMoveDetector* detector, bool isEvenIntegerScale) override;

    //==============================================================================
    // Update check

    /** A version check ended (also one that got no reply): "lastVersionCheck" becomes the
        time now. When a newer version is there and its release is under a day old, or the last
        change log came over seven days ago, "lastChangeLogTime" becomes that time too and the
        checker fetches the change log. The times written here count from the next editor on.
    */
    void versionChecked (UpdateChecker* checker, bool newVersionAvailable, juce::int64 releaseDate) override;

    /** Shows a non-empty change log in the overlay, in front, with every other child of the
        editor disabled until the overlay closes; an empty one shows nothing.
    */
    void changeLogReceived (UpdateChecker* checker, const juce::String& changeLog) override;

    /** Hides the overlay and gives every child of the editor back the enabled state it had
        before the overlay showed.
    */
    void changeLogClosed (UpdateChangeLogComponent* component, bool downloadClicked, bool closeClicked) override;

    /** A release younger than this shows its change log at every check; for an older one
        the change log is fetched again only changeLogIntervalMs after the last one.
    */
    static constexpr juce::int64 releaseIsNewMs = 86400000;
    static constexpr juce::int64 changeLogIntervalMs = 604800000;

    /** Stores the user's choice and writes the preference "checkVersionOnStartup" ("1" or
        "0"). Message thread.
    */
    void setCheckVersionOnStartup (bool shouldCheck);

    /** Any thread. */
    bool shouldCheckVersionOnStartup() const override { return checkVersionOnStartup.load(); }
    juce::int64 getLastVersionCheck() const override { return lastVersionCheck.load(); }
    void setLastVersionCheck (juce::int64 millisecondsSince1970) noexcept { lastVersionCheck.store (millisecondsSince1970); }
    juce::int64 getLastChangeLogTime() const noexcept { return lastChangeLogTime.load(); }

    /** The preference "allowHiResUI", read when the editor was built. */
    bool isHiResUIAllowed() const noexcept { return allowHiResUI; }

    /** The update checker ("Web Updater"), which the editor owns. */
    UpdateChecker* getUpdateChecker() const noexcept { return updateChecker.get(); }

    /** Replaces the update checker (its address carries over); tests give one that asks
        nothing.
    */
    void setUpdateChecker (std::unique_ptr<UpdateChecker> checker);

    /** The address the update check asks; any thread. */
    juce::URL getUpdateCheckAddress() const;

    /** Where the change log's download button leads; any thread. */
    juce::String getProductPageAddress() const;

    //==============================================================================
    // EditorSetup

    juce::AudioProcessorEditor& getProcessorEditor() noexcept override { return *this; }
    void setUpdateCheckAddress (juce::URL address) override;
    void startUpdateCheck() override;
    void setProductPageAddress (const juce::String& address) override;
    void applySizeLimits (const SizeLimits& limits, double aspectRatio) override;

    //==============================================================================
    // EditorServices

    /** The editor itself, for the toolkit's components and look-and-feels inside it. */
    juce::Component& getEditorComponent() noexcept override { return *this; }

    /** The content of a widget's MIDI-learn call-out: a MidiCCLearnComponent on the processor's
        MIDI mapper for the parameter. */
    std::unique_ptr<juce::Component> createMidiLearnComponent (const juce::String& paramId) override;

    //==============================================================================
    /** The displays and host activity this editor asks, for the components inside it. */
    const DisplaySource& getDisplaySource() const noexcept { return displays; }
    const HostActivity& getHostActivity() const noexcept { return hostActivity; }

    /** How far below the user area's height the maximum editor height stays, and how far
        inside the user area an editor that does not fit is shrunk.
    */
    static constexpr int maximumHeightMargin = 90;
    static constexpr int shrinkWidthMargin = 10;
    static constexpr int shrinkHeightMargin = 100;

    //==============================================================================
    // The shell's parts, in the order they are built (and destroyed in reverse). The product
    // editor and the bars use them directly.

    /** The process-wide default look-and-feel; first, so that it outlives everything else. */
    juce::SharedResourcePointer<DefaultLookAndFeelHolder> defaultLookAndFeel;

    // The look-and-feels of the windows, of the preferences window and of the bars.
    PluginWindowsLookAndFeel windowsLookAndFeel;
    AboutAndPrefsLookAndFeel aboutAndPrefsLookAndFeel;

    std::unique_ptr<PluginEditorListener> editorListener;

    PluginHeaderLookAndFeel headerLookAndFeel;

    /** The preset bar and the MIDI bar. */
    std::unique_ptr<PluginHeaderComponent> header;
    std::unique_ptr<PluginFooterComponent> footer;

    PluginProcessor& pluginProcessor;

    std::unique_ptr<PluginWindowsHolder> windowsHolder;

    /** The change-log overlay: a hidden child on the editor's whole area, drawn with
        windowsLookAndFeel.
    */
    UpdateChangeLogComponent changeLogComponent;

    std::unique_ptr<PluginMoveDetector> moveDetector;

protected:
    /** Gives every registered widget, and every component inside one, back the default
        look-and-feel chain (none of its own): the product calls it in its destructor, before
        its look-and-feels go, since the widgets outlive them.
    */
    void resetWidgetLookAndFeels();

private:
    void handleResize();
    void dismissMenusAndCallOuts();

    /** True when the keyboard focus is now in the window of a modal component other than the
        editor's own window (the pop-up menu in front of it).
    */
    bool focusWentToAModalWindowInFront() const;
    void joinWidgetLock (PluginWidget& widget);
    void passSizeToLookAndFeels();

    /** The header's look-and-feel when it is one the editor's size and hi-res flag go to; null
        when there is no header, or it draws with the shared default.
    */
    BrevinLookAndFeel* getHeaderLookAndFeelToFollow() const;

    /** Keeps the editor within its limits at its ratio (getConstrainer() returns it). */
    juce::ComponentBoundsConstrainer constrainer;

    juce::OwnedArray<PluginWidget> widgets;

    std::unique_ptr<UpdateChecker> updateChecker;

    // Preferences read when the editor is built.
    std::atomic<bool> checkVersionOnStartup { true };
    std::atomic<juce::int64> lastVersionCheck { 0 };
    std::atomic<juce::int64> lastChangeLogTime { 0 };
    bool allowHiResUI = true;

public:
    /** A hidden, 0 x 0 child that a modal window inside the editor leaves enabled when it
        disables the editor's other children.
    */
    juce::TextButton dialogWorkaroundTb { "dialogWorkaroundTb" };

private:
    const DisplaySource& displays;
    const HostActivity& hostActivity;

    bool hiResFlag = false;

    /** Holds the widgets disabled while MIDI learn runs. */
    std::unique_ptr<EnabledStateHold> widgetLock;

    /** Holds the editor's other children disabled while the change log shows. */
    std::unique_ptr<EnabledStateHold> changeLogHold;

    mutable juce::CriticalSection addressLock;
    juce::String productPageAddress;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginEditor)
};

} // namespace brevin
