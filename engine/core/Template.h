// A template: a tree of scene objects that the game spawns copies of.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"

namespace engine {

// The prototype tree lives in a world of its own that never runs, so its
// components get no hooks; World::spawn copies it without re-parsing anything.
class Template {
  public:
    Template(std::string name, ObjectHandle root)
        : templateName(std::move(name)), prototype(root) {}
    const std::string& name() const { return templateName; }
    ObjectHandle root() const { return prototype; }

  private:
    std::string templateName;
    ObjectHandle prototype;
};

// A template field: may be unbound; require() throws MissingReference like a Ref.
class TemplateRef {
  public:
    TemplateRef() = default;
    TemplateRef(const Template* t) : target(t) {}
    const Template* get() const { return target; }
    explicit operator bool() const { return target != nullptr; }
    const Template& require() const {
        if (!target) throw MissingReference(this, "template");
        return *target;
    }
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;

  private:
    const Template* target = nullptr;
};

// A named asset field of kind K (K::assetKind names the kind, e.g. "AudioClip").
template <typename K> struct Asset {
    std::string name;
    bool isSet() const { return !name.empty(); }
    friend bool operator==(const Asset&, const Asset&) = default;
};

} // namespace engine
