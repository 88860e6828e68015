// MenuSteps: the click, the analytics event, the progress repair and the scene's build index.
#include "game/menus/detail/MenuSteps.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "game/services/CustomAnalytics.h"

namespace menus_detail {

// Holds the small steps the menu screens share, from the click sound to the stored progress. A
// selection screen passes its stored count through normaliseStored and hands the result to unlock,
// so the count is within bounds before buttons are opened.
void click(const engine::Component& screen, const engine::Asset<engine::AudioClip>& sound) {
    engine::requireComponent<engine::AudioSource>(screen.object()).playOnce(sound);
}

void analytics(const std::string& label, const std::string& number) {
    CustomAnalytics::logLevelStarted(label, number);
}

// With threshold 9 and cap 10, a stored 0 becomes 1, 5 stays 5 and 9 becomes 10. The second check
// reads the value again, so it sees the first repair.
int normaliseStored(std::string_view key, int threshold, int cap) {
    engine::Store& store = engine::store();
    if (store.getInt(key) <= 0) store.setInt(key, 1);
    if (store.getInt(key) >= threshold) store.setInt(key, cap);
    return store.getInt(key);
}

// Buttons from index count onwards are not touched and keep the state the scene gave them.
void unlock(const std::vector<engine::Ref<engine::SceneObject>>& buttons, int count) {
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& entry = engine::arrayEntry(buttons, static_cast<size_t>(i));
        engine::requireComponent<engine::Button>(entry).interactable = true;
        // Checked before front() is used, which needs at least one child.
        if (entry.children().empty())
            throw engine::MissingReference(nullptr, "lock overlay under \"" + entry.path() + "\"");
        entry.children().front()->setActive(false);
    }
}

int loadedBuildIndex() {
    return engine::scenes().activeSceneBuildIndex();
}

} // namespace menus_detail
