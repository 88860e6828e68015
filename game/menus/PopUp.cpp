// PopUp: the panel and its label.
#include "game/menus/PopUp.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

// Shows the panel and copies text_to_show into its label on every enable; a text changed later
// appears only at the next enable.
void PopUp::onEnable() {
    pop_up_panel->setActive(true);
    pop_up_text->text = text_to_show;
}

void PopUp::describe(engine::TypeBuilder<PopUp>& b) {
    b.field("pop_up_panel", &PopUp::pop_up_panel)
        .field("text_to_show", &PopUp::text_to_show)
        .field("pop_up_text", &PopUp::pop_up_text);
}
