// PopUp: a panel that shows a text from the scene files each time its object comes on.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
template <typename T> class TypeBuilder;
} // namespace engine

class PopUp : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> pop_up_panel;
    std::string text_to_show; // may be empty: the panel shows an empty label
    engine::Ref<engine::Text> pop_up_text;

    void onEnable() override;

    static void describe(engine::TypeBuilder<PopUp>& b);
};
