// Parsing selectors and resolving them against the world's live objects.
#include "app/Selector.h"

#include <algorithm>

#include "app/ScenarioParser.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace app {

using engine::cat;

namespace {

// Parses a written selector into a base and a chain of steps, then walks that chain through the
// world to an object or a field. parseSelector looks at the text alone: its small readers share
// one position and move it forward. resolveSelector finds the base, and each step then replaces
// the target left by the one before. Errors in the selector itself, such as an unknown type, come
// back as Bad, while a well-formed selector that finds nothing comes back as NoMatch. Static bases
// and field steps both go through settleSlot, so indexes and references are treated alike.
constexpr std::string_view kPrefixes[] = {"name:", "tag:", "path:", "component:", "static:"};

// Reads "[i]" at text[pos]; false with an error when it is malformed.
bool readIndex(std::string_view text, size_t& pos, int& index, std::string& error) {
    // pos must stand on the opening bracket. With "[12]" at pos 5, close is 8, the digits are the
    // 2 characters from 6, and pos ends at 9, just past the bracket. On an error pos stays where
    // it was.
    const size_t close = text.find(']', pos);
    if (close == std::string_view::npos) {
        error = cat("missing ] in ", text);
        return false;
    }
    std::optional<int> value = parseInt(text.substr(pos + 1, close - pos - 1));
    if (!value || *value < 0) {
        error = cat("bad index [", text.substr(pos + 1, close - pos - 1), "] in ", text,
                    " (a number from 0 up)");
        return false;
    }
    index = *value;
    pos = close + 1;
    return true;
}

// The run of text up to the next '>', '/' or '['.
std::string_view readName(std::string_view text, size_t& pos) {
    // Without a stop character the search gives npos, which min turns into the end of the text.
    // The name may come out empty, with pos unmoved, so the callers have to refuse that
    // themselves.
    const size_t end = std::min(text.find_first_of(">/[", pos), text.size());
    std::string_view name = text.substr(pos, end - pos);
    pos = end;
    return name;
}

// "Type.field" with an optional "[i]"; used after '>' and by static:.
bool readField(std::string_view text, size_t& pos, std::string& type, std::string& field,
               int& index, std::string& error) {
    std::string_view written = readName(text, pos);
    // The first dot divides the two parts: "Counter.count" splits at 7, and "A.b.c" would give
    // type A and field "b.c". A dot at either end leaves one part empty and is refused.
    const size_t dot = written.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == written.size()) {
        error = cat("expected Component.field, found \"", written, "\" in ", text);
        return false;
    }
    type = std::string(written.substr(0, dot));
    field = std::string(written.substr(dot + 1));
    // -1 stands for no index written. It is set here so that a value left in the caller's variable
    // cannot pass for one.
    index = -1;
    if (pos < text.size() && text[pos] == '[') return readIndex(text, pos, index, error);
    return true;
}

Resolution noMatch(const Selector& s, std::string_view why = {}) {
    Resolution r;
    r.status = Resolution::Status::NoMatch;
    r.error =
        why.empty() ? cat("no match for ", s.text) : cat("no match for ", s.text, " (", why, ")");
    return r;
}

Resolution bad(std::string message) {
    Resolution r;
    r.status = Resolution::Status::Bad;
    r.error = std::move(message);
    return r;
}

// Fills object/component from what a reference field holds; false when it is unbound.
bool followReference(const FieldSlot& slot, Resolved& target) {
    // The value read is a handle, which has to be looked up in its table to get a pointer. A
    // handle that resolves to null counts as unbound. For a component the object carrying it is
    // filled in as well, because the next step always starts from an object.
    const engine::Value v = slot.read();
    if (const auto* o = std::get_if<engine::ObjectHandle>(&v)) {
        target.object = engine::objectTable().resolve(o->handle);
        return target.object != nullptr;
    }
    if (const auto* c = std::get_if<engine::ComponentHandle>(&v)) {
        target.component = engine::componentTable().resolve(c->handle);
        if (target.component) target.object = &target.component->object();
        return target.component != nullptr;
    }
    return false;
}

bool isReferenceKind(engine::FieldKind kind) {
    return kind == engine::FieldKind::Object || kind == engine::FieldKind::Component;
}

// Checks the index against the array and follows a reference; false means no match.
bool settleSlot(FieldSlot& slot, Resolved& target, std::string& why) {
    // An index on a field that is no array is refused before the entries are counted. The last
    // valid index is count - 1: index 3 on an array of 3 gives "has 3 entries". The cast is sound
    // because negative indexes do not get here.
    if (slot.index >= 0) {
        if (!slot.field->isArray) {
            why = cat(slot.label, " is not an array");
            return false;
        }
        const size_t count = slot.field->count(slot.owner);
        if (static_cast<size_t>(slot.index) >= count) {
            why = cat(slot.label, " has ", count, count == 1 ? " entry" : " entries");
            return false;
        }
    }
    // The reset forgets the object that held the field, so after a plain value target.object is
    // null and a further step is refused. slot must not refer into target, or this line would
    // clear it before it is copied.
    target = {};
    target.slot = slot;
    // An unbound reference is no failure here, so the result is ignored. The slot stays usable,
    // which lets a caller read or write a reference that is empty now. A whole array has no single
    // entry to follow.
    if (isReferenceKind(slot.field->kind) && !slot.isWholeArray()) followReference(slot, target);
    return true;
}

engine::SceneObject* findPath(const engine::World& world, const std::vector<std::string>& path) {
    // Roots may share a name, so a root where the path breaks off does not end the search. With
    // two roots "Level" of which only the second has a child "Door", the path Level/Door is found
    // under the second. Below the root there is no such retry: at each level the one child that
    // findChild returns is taken. The path must hold at least one name, which parseSelector
    // ensures.
    for (engine::SceneObject* root : world.allRoots()) {
        if (root->name() != path[0]) continue;
        engine::SceneObject* at = root;
        for (size_t i = 1; at && i < path.size(); ++i)
            at = at->findChild(path[i]);
        if (at) return at;
    }
    return nullptr;
}

} // namespace

// Only the prefix is compared, so a text that passes can still be refused by parseSelector.
bool looksLikeSelector(std::string_view text) {
    for (std::string_view prefix : kPrefixes) {
        if (text.starts_with(prefix)) return true;
    }
    return false;
}

SelectorParse parseSelector(std::string_view text) {
    SelectorParse result;
    Selector s;
    s.text = std::string(text);
    const size_t colon = text.find(':');
    // The prefix keeps its colon: "name:Door" gives "name:" and pos 5. Without any colon the whole
    // text becomes the prefix, matches none of the forms and ends in the error below.
    const std::string_view prefix =
        colon == std::string_view::npos ? text : text.substr(0, colon + 1);
    size_t pos = colon == std::string_view::npos ? text.size() : colon + 1;
    if (prefix == "name:")
        s.base = Selector::Base::Name;
    else if (prefix == "tag:")
        s.base = Selector::Base::Tag;
    else if (prefix == "path:")
        s.base = Selector::Base::Path;
    else if (prefix == "component:")
        s.base = Selector::Base::Component;
    else if (prefix == "static:")
        s.base = Selector::Base::Static;
    else {
        result.error = cat("not a selector: ", text,
                           " (it starts with name:, tag:, path:, component: or static:)");
        return result;
    }

    if (s.base == Selector::Base::Static) {
        if (!readField(text, pos, s.name, s.staticField, s.staticIndex, result.error))
            return result;
    } else if (s.base == Selector::Base::Path) {
        while (true) {
            std::string_view part = readName(text, pos);
            if (part.empty()) {
                result.error = cat("empty name in path ", text);
                return result;
            }
            s.path.emplace_back(part);
            // Names joined by slashes all go into the path, so that findPath can try each root
            // with the full list. A slash before a bracket is left for the step loop, which reads
            // it as a child index. So is a slash at the very end: "path:A/" is then refused there
            // as an empty child name.
            if (pos < text.size() && text[pos] == '/' && pos + 1 < text.size() &&
                text[pos + 1] != '[') {
                ++pos;
                continue;
            }
            break;
        }
    } else {
        s.name = std::string(readName(text, pos));
        if (s.name.empty()) {
            result.error = cat("nothing after ", prefix, " in ", text);
            return result;
        }
    }

    // Each step begins with its separator, which is consumed before the rest is read.
    // "name:Door/[0]>Lock.isOpen" has the base name Door, then a ChildIndex step with 0, then a
    // Field step for isOpen on Lock.
    while (pos < text.size()) {
        SelectorStep step;
        const char c = text[pos++];
        if (c == '>') {
            step.kind = SelectorStep::Kind::Field;
            if (!readField(text, pos, step.name, step.field, step.index, result.error))
                return result;
        } else if (c == '/' && pos < text.size() && text[pos] == '[') {
            step.kind = SelectorStep::Kind::ChildIndex;
            if (!readIndex(text, pos, step.index, result.error)) return result;
        } else if (c == '/') {
            step.kind = SelectorStep::Kind::Child;
            step.name = std::string(readName(text, pos));
            if (step.name.empty()) {
                result.error = cat("empty child name in ", text);
                return result;
            }
        } else {
            // A bracket directly after a name lands here, as in "name:Door[0]": a child index
            // needs the slash before it.
            result.error = cat("unexpected ", c, " in ", text,
                               " (after a name or field comes >, / or the end)");
            return result;
        }
        s.steps.push_back(std::move(step));
    }
    // Filled in only when the whole text was read, so an empty selector is the sign of failure and
    // error holds the reason.
    result.selector = std::move(s);
    return result;
}

bool FieldSlot::isWholeArray() const {
    return field->isArray && index < 0;
}

engine::Value FieldSlot::read() const {
    // A plain field has index -1 and is accessed as entry 0. A whole array would also be read at
    // entry 0, so a caller has to ask isWholeArray() first if that matters.
    return field->get(owner, index < 0 ? 0 : static_cast<size_t>(index));
}

bool FieldSlot::write(const engine::Value& value) const {
    return field->set(owner, index < 0 ? 0 : static_cast<size_t>(index), value);
}

Resolution resolveSelector(const engine::World& world, const Selector& s) {
    // The status starts as Found, and every failure returns a Resolution of its own, so a
    // half-filled target never leaves with an error.
    Resolution r;
    Resolved& t = r.target;
    switch (s.base) {
    case Selector::Base::Name:
        t.object = world.findByName(s.name, true);
        break;
    case Selector::Base::Tag:
        t.object = world.findByTag(s.name, true);
        break;
    case Selector::Base::Path:
        t.object = findPath(world, s.path);
        break;
    case Selector::Base::Component: {
        // The type is looked up before the world is searched, so a misspelt type is reported as a
        // bad selector and not as a missing object.
        const engine::TypeInfo* type = engine::registry().find(s.name);
        if (!type) return bad(cat("unknown component type ", s.name, " in ", s.text));
        t.component = world.findComponent(*type, true);
        if (t.component) t.object = &t.component->object();
        // The form selects the object; a field step finds the component on it again.
        t.component = nullptr;
        break;
    }
    case Selector::Base::Static: {
        const engine::StaticFieldInfo* info = engine::registry().findStatic(s.name, s.staticField);
        if (!info) return bad(cat("no static field ", s.name, ".", s.staticField, " in ", s.text));
        // A static has no instance, so its owner is null, and the accessors of FieldSlot pass that
        // null on to the field.
        FieldSlot slot{&info->field, nullptr, s.staticIndex, cat(s.name, ".", s.staticField)};
        if (s.staticIndex >= 0) slot.label += cat("[", s.staticIndex, "]");
        std::string why;
        if (!settleSlot(slot, t, why)) return noMatch(s, why);
        break;
    }
    }
    // Both have to be missing for this to be a miss: a static holding a plain number has a slot
    // but no object.
    if (!t.object && !t.slot) return noMatch(s);

    for (const SelectorStep& step : s.steps) {
        // Every step reads from an object: a plain value or an unbound reference ends the chain.
        if (!t.object) {
            return t.slot && !isReferenceKind(t.slot->field->kind)
                       ? bad(cat(t.slot->label, " holds a ",
                                 engine::fieldKindName(t.slot->field->kind), ", not an object, in ",
                                 s.text))
                       : noMatch(s, t.slot ? cat(t.slot->label, " is unbound") : std::string());
        }
        engine::SceneObject& object = *t.object;
        switch (step.kind) {
        case SelectorStep::Kind::Child: {
            engine::SceneObject* child = object.findChild(step.name);
            if (!child) return noMatch(s, cat(object.path(), " has no child ", step.name));
            // The whole target is cleared, not just the object, so a component or slot from an
            // earlier step cannot be taken for part of the child.
            t = {};
            t.object = child;
            break;
        }
        case SelectorStep::Kind::ChildIndex: {
            const auto& children = object.children();
            // readIndex lets no negative index through, so the cast keeps the value. Index 2 on an
            // object with 2 children is no match.
            if (static_cast<size_t>(step.index) >= children.size()) {
                return noMatch(s, cat(object.path(), " has ", children.size(),
                                      children.size() == 1 ? " child" : " children"));
            }
            t = {};
            t.object = children[static_cast<size_t>(step.index)];
            break;
        }
        case SelectorStep::Kind::Field: {
            const engine::TypeInfo* type = engine::registry().find(step.name);
            if (!type) return bad(cat("unknown component type ", step.name, " in ", s.text));
            // The field is looked up in the type named in the step before any component is
            // searched for, so a wrong field name is a bad selector even when no object carries
            // that type.
            const engine::FieldInfo* field = type->findField(step.field);
            if (!field)
                return bad(cat(step.name, " has no field ", step.field, " (in ", s.text, ")"));
            // A step after a component reference reads that very component, not the first of its
            // type.
            engine::Component* component = t.component && t.component->type().isA(*type)
                                               ? t.component
                                               : object.findComponent(*type);
            if (!component) return noMatch(s, cat("no ", step.name, " on ", object.path()));
            FieldSlot slot{field, component, step.index, cat(step.name, ".", step.field)};
            if (step.index >= 0) slot.label += cat("[", step.index, "]");
            std::string why;
            if (!settleSlot(slot, t, why)) return noMatch(s, why);
            break;
        }
        }
    }
    return r;
}

// A parse error becomes a Bad resolution, so callers that pass text have one kind of result to
// check.
Resolution resolveSelector(const engine::World& world, std::string_view text) {
    SelectorParse parsed = parseSelector(text);
    if (!parsed.selector) return bad(parsed.error);
    return resolveSelector(world, *parsed.selector);
}

} // namespace app
