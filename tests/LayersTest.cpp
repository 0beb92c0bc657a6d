#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <map>
#include <set>
#include <vector>

// The layers of the code base, and what each may include: framework/model <- framework/gui <-
// framework/editor; framework/model <- plugin/engine; plugin/engine and framework/editor <-
// plugin/editor. Every #include of every file of a layer folder is resolved (a path from the
// source root, or one relative to the including file); one that lands in the source tree outside
// the layers the file may use fails the test. Headers of JUCE, the system and the generated
// binary data lie outside the tree and are not looked at.

namespace
{
struct Layer
{
    const char* folder;
    std::set<juce::String> mayInclude; // folders, its own among them
};

const std::vector<Layer>& layers()
{
    static const std::vector<Layer> all {
        { "framework/model", { "framework/model" } },
        { "framework/gui", { "framework/model", "framework/gui" } },
        { "framework/editor", { "framework/model", "framework/gui", "framework/editor" } },
        { "plugin/engine", { "framework/model", "plugin/engine" } },
        { "plugin/editor", { "framework/model", "framework/gui", "framework/editor", "plugin/engine", "plugin/editor" } },
    };

    return all;
}

/** The layer folder that holds file, or an empty string when none does. */
juce::String layerOf (const juce::File& root, const juce::File& file)
{
    for (const auto& layer : layers())
        if (file.isAChildOf (root.getChildFile (layer.folder)))
            return layer.folder;

    return {};
}

/** The file an include names: from the root when the path starts at a folder of the tree,
    else relative to the including file; none when it lies outside the tree. */
juce::File resolveInclude (const juce::File& root, const juce::File& includer, const juce::String& path)
{
    const auto fromRoot = root.getChildFile (path);

    if (fromRoot.existsAsFile() || root.getChildFile (path.upToFirstOccurrenceOf ("/", false, false)).isDirectory())
        return fromRoot;

    const auto relative = includer.getParentDirectory().getChildFile (path);
    return relative.existsAsFile() && relative.isAChildOf (root) ? relative : juce::File();
}

struct Scan
{
    int files = 0;
    int includes = 0;
    juce::StringArray violations; // "file: include"
};

/** Every include of every source and header of the layers under root. */
Scan scanLayers (const juce::File& root)
{
    Scan scan;

    for (const auto& layer : layers())
    {
        const auto folder = root.getChildFile (layer.folder);

        if (! folder.isDirectory())
            continue;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*.h;*.hpp;*.cpp;*.mm", juce::File::findFiles))
        {
            const auto file = entry.getFile();
            ++scan.files;

            juce::StringArray lines;
            lines.addLines (file.loadFileAsString());

            for (const auto& line : lines)
            {
                const auto text = line.trimStart();

                if (! text.startsWithChar ('#'))
                    continue;

                const auto directive = text.substring (1).trimStart();

                if (! directive.startsWith ("include"))
                    continue;

                const auto rest = directive.substring (7).trimStart();
                const auto close = rest.startsWithChar ('"') ? '"' : (rest.startsWithChar ('<') ? '>' : 0);

                if (close == 0)
                    continue;

                const auto path = rest.substring (1).upToFirstOccurrenceOf (juce::String::charToString (close), false, false);
                ++scan.includes;

                const auto target = resolveInclude (root, file, path);

                if (target == juce::File())
                    continue;

                const auto targetLayer = layerOf (root, target);

                if (targetLayer.isEmpty() || layer.mayInclude.count (targetLayer) == 0)
                    scan.violations.add (file.getRelativePathFrom (root) + ": " + path);
            }
        }
    }

    return scan;
}

/** A small tree of its own, for the test of the check itself. */
struct ScratchTree
{
    ScratchTree()
    {
        root.createDirectory();
    }

    ~ScratchTree() { root.deleteRecursively(); }

    void write (const juce::String& path, const juce::String& text)
    {
        const auto file = root.getChildFile (path);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
    }

    juce::File root = juce::File::createTempFile ("layers");
};
} // namespace

TEST (Layers, NoFileIncludesAHeaderOfALayerAboveItsOwn)
{
    const juce::File root (VANTOR_SOURCE_DIR);
    const auto scan = scanLayers (root);

    // The scan saw the tree (a wrong root would pass with nothing to look at).
    EXPECT_GT (scan.files, 100);
    EXPECT_GT (scan.includes, 300);

    EXPECT_TRUE (scan.violations.isEmpty()) << scan.violations.joinIntoString ("\n");
}

TEST (Layers, TheCheckFindsUpwardAndOutsideIncludesWhicheverWayTheyAreWritten)
{
    ScratchTree tree;
    tree.write ("framework/model/Base.h", "#pragma once\n#include <juce_core/juce_core.h>\n");
    tree.write ("framework/gui/Widget.h", "#pragma once\n#include \"framework/model/Base.h\"\n");
    tree.write ("framework/editor/Shell.h", "#pragma once\n#include \"framework/gui/Widget.h\"\n");
    tree.write ("plugin/engine/Engine.h", "#pragma once\n  #  include \"framework/model/Base.h\"\n");
    tree.write ("plugin/editor/Panel.h", "#pragma once\n#include \"plugin/engine/Engine.h\"\n#include \"framework/editor/Shell.h\"\n");

    EXPECT_TRUE (scanLayers (tree.root).violations.isEmpty()) << scanLayers (tree.root).violations.joinIntoString ("\n");

    // Upward from the root, upward relative to the file, sideways into the product, and out to
    // the tests: each one is found.
    tree.write ("framework/model/Processor.cpp", "#include \"framework/editor/Shell.h\"\n");
    tree.write ("framework/gui/Button.cpp", "#include \"../editor/Shell.h\"\n");
    tree.write ("plugin/engine/Render.cpp", "#include \"framework/gui/Widget.h\"\n#include <plugin/editor/Panel.h>\n");
    tree.write ("framework/model/Helper.cpp", "#include \"tests/support/Fixture.h\"\n");
    tree.write ("tests/support/Fixture.h", "#pragma once\n");

    auto found = scanLayers (tree.root).violations;
    found.sort (false);

    EXPECT_EQ (found.joinIntoString ("\n"), juce::StringArray ({ "framework/gui/Button.cpp: ../editor/Shell.h",
                                                                 "framework/model/Helper.cpp: tests/support/Fixture.h",
                                                                 "framework/model/Processor.cpp: framework/editor/Shell.h",
                                                                 "plugin/engine/Render.cpp: framework/gui/Widget.h",
                                                                 "plugin/engine/Render.cpp: plugin/editor/Panel.h" })
                                                .joinIntoString ("\n"));
}
