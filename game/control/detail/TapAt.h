// A press of a key, a pad button or a stick on an element as a tap at its centre would give it.
#pragma once

namespace engine {
class SceneObject;
} // namespace engine

namespace controldetail {

// Clicks the button that a tap at the centre of `element` reaches (a lock cover over it, the
// element's own button), when it can be clicked; nothing when a dialog or nothing is there.
void tapAt(engine::SceneObject& element);

} // namespace controldetail
