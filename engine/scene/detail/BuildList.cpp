// The build list: scene names and files in build order.
#include "engine/scene/detail/BuildList.h"

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/scene/detail/JsonFile.h"
#include "engine/scene/detail/JsonTree.h"

namespace engine::detail {

bool readBuildList(const std::filesystem::path& contentDir, std::vector<BuildEntry>& out,
                   std::string& error) {
    constexpr std::string_view label = "build.json";
    out.clear();
    const FileText read = readContentFile(contentDir / label, kMaxContentFileBytes);
    if (!read.text) {
        error = cat(label, ": cannot read the file (content folder ", contentDir.string(),
                    "): ", read.problem);
        return false;
    }
    JsonTree tree;
    if (!tree.parse(*read.text, label, error)) return false;
    const JsonValue document = tree.root();
    const auto refuse = [&](const std::string& what) {
        error = cat(label, ": ", what);
        out.clear();
        return false;
    };
    if (!document.isObject())
        return refuse(cat("expected an object holding \"scenes\", found ", describeJson(document)));
    std::optional<JsonValue> scenes;
    for (JsonValue member : document) {
        if (member.key() != "scenes") return refuse(cat("unknown key \"", member.key(), "\""));
        scenes = member;
    }
    if (!scenes) return refuse("missing \"scenes\"");
    if (!scenes->isArray())
        return refuse(cat("\"scenes\": expected an array, found ", describeJson(*scenes)));
    size_t i = 0;
    for (JsonValue entry : *scenes) {
        const std::string place = cat("scenes[", i++, "]");
        if (!entry.isObject())
            return refuse(cat(place, ": expected an object, found ", describeJson(entry)));
        BuildEntry scene;
        bool hasName = false;
        bool hasFile = false;
        for (JsonValue member : entry) {
            const bool isName = member.key() == "name";
            if (!isName && member.key() != "file")
                return refuse(cat(place, ": unknown key \"", member.key(), "\""));
            if (!member.isString() || member.asString().empty()) {
                const std::string found =
                    member.isString() ? "an empty string" : describeJson(member);
                return refuse(cat(place, ": key \"", member.key(),
                                  "\": expected a non-empty string, found ", found));
            }
            (isName ? scene.name : scene.file) = std::string(member.asString());
            (isName ? hasName : hasFile) = true;
        }
        if (!hasName) return refuse(cat(place, ": missing \"name\""));
        if (!hasFile) return refuse(cat(place, ": missing \"file\""));
        for (size_t j = 0; j < out.size(); ++j) {
            if (out[j].name == scene.name) {
                return refuse(cat(place, ": duplicate scene name \"", scene.name,
                                  "\" (also scenes[", j, "])"));
            }
        }
        out.push_back(std::move(scene));
    }
    return true;
}

} // namespace engine::detail
