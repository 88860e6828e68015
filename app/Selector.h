// Selectors: how a scenario names a scene object, a component or a field in the loaded scenes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"

namespace engine {
class Component;
class SceneObject;
class World;
struct FieldInfo;
} // namespace engine

namespace app {

struct SelectorStep {
    enum class Kind { Child, ChildIndex, Field };
    Kind kind = Kind::Child;
    std::string name;  // Child: the child's name; Field: the component type
    std::string field; // Field only
    int index = -1;    // ChildIndex, or the entry of an array field (-1: none)
};

struct Selector {
    enum class Base { Name, Tag, Path, Component, Static };
    Base base = Base::Name;
    std::string name;              // the name, tag, component type or static class
    std::vector<std::string> path; // Path: the names from the root down
    std::string staticField;       // Static only
    int staticIndex = -1;
    std::vector<SelectorStep> steps;
    std::string text; // as written, for messages
};

// True when the text starts like a selector (name:, tag:, path:, component:, static:).
bool looksLikeSelector(std::string_view text);

struct SelectorParse {
    std::optional<Selector> selector;
    std::string error;
};
SelectorParse parseSelector(std::string_view text);

// A field of a component (owner is the Component*) or a static (owner is null).
struct FieldSlot {
    const engine::FieldInfo* field = nullptr;
    void* owner = nullptr;
    int index = -1;    // the entry of an array field; -1 for a plain field or a whole array
    std::string label; // "Counter.count[2]", for messages

    bool isWholeArray() const;
    engine::Value read() const;
    bool write(const engine::Value& value) const;
};

struct Resolved {
    // The object selected, or the object carrying the selected component or the
    // bound reference; null when the selector ends at a plain value or an unbound reference.
    engine::SceneObject* object = nullptr;
    engine::Component* component = nullptr;
    std::optional<FieldSlot> slot; // when the selector ends at a field
};

struct Resolution {
    enum class Status { Found, NoMatch, Bad };
    Status status = Status::Found;
    Resolved target;
    std::string error; // "no match for SELECTOR..." or what is wrong with the selector

    bool isFound() const { return status == Status::Found; }
};

// A selector that reads through an unbound reference or a missing child matches nothing;
// an unknown component type or field name is a bad selector.
Resolution resolveSelector(const engine::World& world, const Selector& selector);
Resolution resolveSelector(const engine::World& world, std::string_view text);

} // namespace app
