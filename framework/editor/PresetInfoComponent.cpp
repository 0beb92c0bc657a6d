/*
 * Shows one preset's name, bank, author and description as captions beside read-only editors.
 * showPreset takes the first two from the path and the last two from the file through the free
 * readers, then passes all four to show, where the editors get their texts. Writing a text only
 * queues a layout, which handleAsyncUpdate later does once for the whole batch. Positions and
 * background come from BrevinLookAndFeel, so under another look-and-feel this code neither places
 * nor paints anything.
 */
#include "framework/editor/PresetInfoComponent.h"

#include "framework/gui/BrevinColourIds.h"
#include "framework/gui/BrevinLookAndFeel.h"
#include "framework/model/PresetFileManager.h"

namespace brevin
{

namespace
{
// Returns null for a missing manager, a relative path, a file the manager rejects or XML that does
// not parse, so callers need a single test.
std::unique_ptr<juce::XmlElement> parseValidPreset (const PresetFileManager* manager, const juce::String& path)
{
    // The path is tested before a File is built from it, because juce::File expects an absolute
    // path and asserts on a relative one in debug builds.
    if (manager == nullptr || ! juce::File::isAbsolutePath (path))
        return {};

    const juce::File file (path);

    if (! manager->isValidPresetFile (file))
        return {};

    return juce::XmlDocument::parse (file);
}
} // namespace

juce::String readPresetAuthor (const PresetFileManager* manager, const juce::String& path)
{
    // A non-null root also proves that manager is not null, which is why it is dereferenced
    // without a test of its own.
    if (auto root = parseValidPreset (manager, path))
        return manager->readAuthor (*root);

    return {};
}

juce::String readPresetDescription (const PresetFileManager* manager, const juce::String& path)
{
    // Parses the file independently of readPresetAuthor, so showPreset reads an accepted preset
    // twice.
    if (auto root = parseValidPreset (manager, path))
        return manager->readDescription (*root);

    return {};
}

//==============================================================================
PresetInfoComponent::PresetInfoComponent()
{
    nameLabel.setText (TRANS ("Name") + ":", juce::dontSendNotification);
    bankLabel.setText (TRANS ("Bank") + ":", juce::dontSendNotification);
    authorLabel.setText (TRANS ("Author") + ":", juce::dontSendNotification);
    descriptionLabel.setText (TRANS ("Description") + ":", juce::dontSendNotification);

    const std::pair<juce::Label*, juce::TextEditor*> rows[] = {
        { &nameLabel, &nameEditor }, { &bankLabel, &bankEditor }, { &authorLabel, &authorEditor }, { &descriptionLabel, &descriptionEditor }
    };

    for (auto& [label, editor] : rows)
    {
        label->setJustificationType (juce::Justification::centredLeft);
        addAndMakeVisible (*label);
    }

    for (auto& [label, editor] : rows)
    {
        addAndMakeVisible (*editor);
        editor->setEnabled (false);
        editor->setReadOnly (true);
        editor->setWantsKeyboardFocus (false);
        editor->setMouseClickGrabsKeyboardFocus (false);
        // Lets the background drawn in paint show through the editors.
        editor->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    }

    descriptionEditor.setMultiLine (true, true);

    colourChanged();
}

PresetInfoComponent::~PresetInfoComponent()
{
    // Drops a layout still queued by show, so that no callback reaches a component being
    // destroyed.
    cancelPendingUpdate();
}

void PresetInfoComponent::show (const juce::String& name, const juce::String& bank, const juce::String& author,
                                const juce::String& description)
{
    nameEditor.setText (name.isEmpty() ? namePlaceholder : name, true);
    // Repeated triggers merge while one is pending, so the three here lead to one
    // handleAsyncUpdate, which runs after all four texts are set.
    triggerAsyncUpdate();
    bankEditor.setText (bank.isEmpty() ? bankPlaceholder : bank, true);
    triggerAsyncUpdate();
    authorEditor.setText (author.isEmpty() ? authorPlaceholder : author, true);
    triggerAsyncUpdate();
    descriptionEditor.setText (description.isEmpty() ? descriptionPlaceholder : description, true);
}

void PresetInfoComponent::showPreset (const PresetFileManager* manager, const juce::String& path)
{
    if (path.isEmpty())
    {
        showNothing();
        return;
    }

    // Name and bank need no readable file: "/p/Bass/Deep.xml" gives "Deep" and "Bass" even if the
    // manager rejects it. A relative path becomes an empty File, and both fall back to their
    // placeholders.
    const juce::File file (juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File());
    show (file.getFileNameWithoutExtension(), file.getParentDirectory().getFileName(), readPresetAuthor (manager, path),
          readPresetDescription (manager, path));
}

void PresetInfoComponent::showNothing()
{
    show ({}, {}, {}, {});
}

void PresetInfoComponent::setTextHeight (int height)
{
    // Heights of 0 or less become 1.
    const juce::Font font ((float) juce::jmax (1, height), juce::Font::plain);

    for (auto* label : { &nameLabel, &bankLabel, &authorLabel, &descriptionLabel })
        label->setFont (font);

    for (auto* editor : { &nameEditor, &bankEditor, &authorEditor, &descriptionEditor })
    {
        editor->setFont (font);
        // setFont affects text inserted from now on; the text already shown has to be changed
        // separately.
        editor->applyFontToAllText (font);
    }

    resized();
}

//==============================================================================
void PresetInfoComponent::paint (juce::Graphics& g)
{
    if (auto* lf = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel()))
        lf->drawPresetInfoBackground (g, *this);
}

void PresetInfoComponent::resized()
{
    if (auto* lf = dynamic_cast<BrevinLookAndFeel*> (&getLookAndFeel()))
        lf->layoutPresetInfoComponent (*this, nameLabel, nameEditor, bankLabel, bankEditor, authorLabel, authorEditor,
                                       descriptionLabel, descriptionEditor);
}

void PresetInfoComponent::colourChanged()
{
    setOpaque (false);

    const auto captionColour = findColour (presetInfoLabelColourId);
    const auto valueColour = findColour (presetInfoTextColourId);

    for (auto* label : { &nameLabel, &bankLabel, &authorLabel, &descriptionLabel })
        label->setColour (juce::Label::textColourId, captionColour);

    for (auto* editor : { &nameEditor, &bankEditor, &authorEditor, &descriptionEditor })
    {
        editor->setColour (juce::TextEditor::textColourId, valueColour);
        // As with the font, the colour id alone would leave the existing text in its old colour.
        editor->applyColourToAllText (valueColour);
    }
}

void PresetInfoComponent::handleAsyncUpdate()
{
    // Called directly because the panel's size has not changed, so JUCE would not call it.
    resized();
}

} // namespace brevin
