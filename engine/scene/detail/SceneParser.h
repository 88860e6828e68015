// Reading a scene or template file into a checked description (detail: used by SceneManager only).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/detail/SceneDescription.h"

namespace engine::detail {

// A template by name; nullptr when it is missing or broken, with `why` set to the reason (the
// file and the place) that the refusing message repeats. The lookup logs it too.
using TemplateLookup = std::function<const Template*(std::string_view name, std::string& why)>;

// Objects nest at most this deep in one file (a root is level 1); a deeper "children" is refused
// before it is read, since reading recurses once per level.
constexpr int kMaxObjectDepth = 64;

// A scene file holds "objects", a template file one "root" object.
enum class FileKind { Scene, Template };

// Reads the whole file and checks everything a build needs: types, fields,
// value kinds, references, templates, override paths. False with `error` set
// to the one message that refuses the file; `label` names the file in it.
bool parseSceneText(std::string_view text, std::string_view label, FileKind kind,
                    const TemplateLookup& templates, SceneDescription& out, std::string& error);

} // namespace engine::detail
