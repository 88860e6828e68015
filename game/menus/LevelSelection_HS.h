// LevelSelection_HS: the world selection: one button per world, open as far as "LevelOpen" says.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class SceneObject;
template <typename T> class TypeBuilder;
} // namespace engine

// When created it repairs the stored "LevelOpen" to 1 or 2 and keeps it in levelOpen for the
// life of the scene; every frame the open worlds' buttons are made interactable and their lock
// overlays (each button's first child) hidden. Worlds not open keep the scene's locked look.
// The back key clicks and, on Android, goes back to the showroom; like a tap on a hidden
// button, it does nothing once OnLoading has hidden the buttons.
class LevelSelection_HS : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    std::vector<ObjectRef> levelsContent; // the world buttons; at least levelOpen entries
    int32_t levelOpen = 0;
    engine::Asset<engine::AudioClip> buttonSound;
    ObjectRef bg;
    ObjectRef scroll;
    ObjectRef btns;

    static engine::Ref<LevelSelection_HS> instance;
    static std::string levelLoaded; // the scene last chosen with ChangeScene

    // Bound by the scene files; no behaviour reads them.
    ObjectRef loading;
    static int32_t levelloadedNo;

    // Loads the world's mission selection scene, named by the button.
    void ChangeScene(std::string sceneName);
    void OnBtnBack(); // the previous build index, the showroom
    void OnLoading(); // hides bg, scroll and btns

    void onCreate() override;
    void onUpdate() override;

    static void describe(engine::TypeBuilder<LevelSelection_HS>& b);
};
