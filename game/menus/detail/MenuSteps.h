// MenuSteps: the steps the front end's screens share: the click, an analytics event, the stored
// progress repaired on read, the build index of the scene on screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class Component;
class SceneObject;
} // namespace engine

namespace menus_detail {

// Plays the click on the audio source of the component's own object; raises the engine's
// missing-reference error when the object has none.
void click(const engine::Component& screen, const engine::Asset<engine::AudioClip>& sound);

// The event "level_started_" + label + "_" + number.
void analytics(const std::string& label, const std::string& number);

// Repairs the stored `key` and writes it back: 0 or less (absent included) becomes 1, then
// `threshold` or more becomes `cap`. Returns the stored value.
int normaliseStored(std::string_view key, int threshold, int cap);

// Opens the first `count` buttons of `buttons`: each interactable, its lock overlay (its first
// child) hidden. Raises when an entry is missing or has no button or no child.
void unlock(const std::vector<engine::Ref<engine::SceneObject>>& buttons, int count);

// The build index of the scene on screen; -1 when none or not from the build list.
int loadedBuildIndex();

} // namespace menus_detail
