// The build list: scene names and files in build order, and the scenes loaded by name only.
#include "engine/scene/detail/BuildList.h"

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/scene/detail/JsonFile.h"
#include "engine/scene/detail/JsonTree.h"

#include <utility>

namespace engine::detail {

namespace {

// The entries of the array under `key` appended to `out`; false with `error` set at the first
// fault. A name may appear once across both lists, so a name always means one scene.
bool readEntries(JsonValue list, std::string_view key, std::vector<BuildEntry>& out,
                 const std::vector<BuildEntry>& earlier, std::string& error) {
    // Iterating a value that holds no children does nothing, so without this check a "scenes" that
    // is a string would pass as an empty list.
    if (!list.isArray()) {
        error = cat("\"", key, "\": expected an array, found ", describeJson(list));
        return false;
    }
    size_t i = 0;
    for (JsonValue entry : list) {
        // The index moves on here, so the messages below use the finished place: the second entry
        // of "scenes" is scenes[1].
        const std::string place = cat(key, "[", i++, "]");
        if (!entry.isObject()) {
            error = cat(place, ": expected an object, found ", describeJson(entry));
            return false;
        }
        BuildEntry scene;
        bool hasName = false;
        bool hasFile = false;
        for (JsonValue member : entry) {
            const bool isName = member.key() == "name";
            if (!isName && member.key() != "file") {
                error = cat(place, ": unknown key \"", member.key(), "\"");
                return false;
            }
            // Both keys follow the same rule, so one check serves them. An empty name or file is
            // refused as firmly as a number.
            if (!member.isString() || member.asString().empty()) {
                const std::string found =
                    member.isString() ? "an empty string" : describeJson(member);
                error = cat(place, ": key \"", member.key(),
                            "\": expected a non-empty string, found ", found);
                return false;
            }
            (isName ? scene.name : scene.file) = std::string(member.asString());
            (isName ? hasName : hasFile) = true;
        }
        // Only one missing key is reported, and the name goes first when both are absent.
        if (!hasName) error = cat(place, ": missing \"name\"");
        if (!hasFile && hasName) error = cat(place, ": missing \"file\"");
        if (!hasName || !hasFile) return false;
        // Each list travels with its key so that the message can point at the first use. If "Menu"
        // is scenes[2] and comes again as byName[0], the error reads: byName[0]: duplicate scene
        // name "Menu" (also scenes[2]).
        const std::pair<const std::vector<BuildEntry>*, std::string_view> lists[] = {
            {&earlier, "scenes"}, {&out, key}};
        for (const auto& [seen, seenKey] : lists) {
            for (size_t j = 0; j < seen->size(); ++j) {
                if ((*seen)[j].name != scene.name) continue;
                error = cat(place, ": duplicate scene name \"", scene.name, "\" (also ", seenKey,
                            "[", j, "])");
                return false;
            }
        }
        // Added only after every check has passed. The position in the list becomes the build
        // index, so the file's order must be kept.
        out.push_back(std::move(scene));
    }
    return true;
}

} // namespace

bool readBuildList(const std::filesystem::path& contentDir, std::vector<BuildEntry>& out,
                   std::vector<BuildEntry>& byName, std::string& error) {
    constexpr std::string_view label = "build.json";
    out.clear();
    byName.clear();
    const FileText read = readContentFile(contentDir / label, kMaxContentFileBytes);
    if (!read.text) {
        error = cat(label, ": cannot read the file (content folder ", contentDir.string(),
                    "): ", read.problem);
        return false;
    }
    JsonTree tree;
    if (!tree.parse(*read.text, label, error)) return false;
    const JsonValue document = tree.root();
    // Puts the file's label before the message and empties both lists, so a refused file leaves no
    // partial list behind. The tree's own parse errors carry the label already and do not pass
    // through here.
    const auto refuse = [&](const std::string& what) {
        error = cat(label, ": ", what);
        out.clear();
        byName.clear();
        return false;
    };
    if (!document.isObject())
        return refuse(cat("expected an object holding \"scenes\", found ", describeJson(document)));
    std::optional<JsonValue> scenes;
    std::optional<JsonValue> named;
    // Both lists are picked out before either is read, so "byName" may stand before "scenes" in
    // the file and still be checked against it.
    for (JsonValue member : document) {
        if (member.key() == "scenes")
            scenes = member;
        else if (member.key() == "byName")
            named = member;
        else
            return refuse(cat("unknown key \"", member.key(), "\""));
    }
    if (!scenes) return refuse("missing \"scenes\"");
    std::string fault;
    // There is no earlier list yet, so these names are compared only with each other.
    if (!readEntries(*scenes, "scenes", out, {}, fault)) return refuse(fault);
    // "byName" may be left out. Its names are checked against the finished "scenes" list as well
    // as among themselves.
    if (named && !readEntries(*named, "byName", byName, out, fault)) return refuse(fault);
    return true;
}

} // namespace engine::detail
