// Scene and template files: JSON read into a checked SceneDescription.
#include "engine/scene/detail/SceneParser.h"

#include <cassert>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/math/Quat.h"
#include "engine/scene/detail/JsonFile.h"
#include "engine/scene/detail/JsonTree.h"

namespace engine::detail {
namespace {

// Raised inside the parser only and caught by parseSceneText. The first fault
// ends the read: later ones are often echoes of it, and one clear line is what
// a content author needs.
struct Refusal {
    // The finished line for the log, with the label and the place already in it.
    std::string message;
};

// Where a fault is, for its message.
struct Where {
    explicit Where(int objectIndex = -1, const std::string* overrideAt = nullptr,
                   const TypeInfo* type = nullptr)
        : object(objectIndex), overridePath(overrideAt), component(type) {}

    // An index into the description's objects, or -1 when the fault cannot be tied to one.
    int object;
    // Points at the path inside an OverrideDesc, which must not move while this is in use.
    const std::string* overridePath;
    const TypeInfo* component;
    std::string_view field;
    // The entry of an array field; -1 for a field that is not an array.
    int index = -1;
};

// The keys an object shares with an override of a template's child.
struct SettingKeys {
    std::optional<JsonValue> tag;
    std::optional<JsonValue> active;
    std::optional<JsonValue> position;
    std::optional<JsonValue> rotation;
    std::optional<JsonValue> scale;

    // Keeps the member when its key is one of them.
    bool take(JsonValue member) {
        const std::string_view key = member.key();
        std::optional<JsonValue>* slot = key == "position"   ? &position
                                         : key == "rotation" ? &rotation
                                         : key == "scale"    ? &scale
                                         : key == "tag"      ? &tag
                                         : key == "active"   ? &active
                                                             : nullptr;
        if (slot) *slot = member;
        // False tells the caller that the key belongs to neither group, so that it can refuse it.
        return slot != nullptr;
    }
};

// The root of the objects a template is copied from, found through its handle. The callers here
// allow for null.
const SceneObject* prototypeRoot(const Template& t) {
    return objectTable().resolve(t.root().handle);
}

class Parser {
  public:
    Parser(std::string_view label, FileKind kind, const TemplateLookup& templates,
           SceneDescription& out)
        : label(label), kind(kind), templates(templates), out(out) {}

    void readDocument(JsonValue document);
    void resolveReferences();

  private:
    [[noreturn]] void fail(const Where& where, std::string_view what) const;
    std::string leafName(int object) const;
    std::string pathOf(int object) const;

    void readObject(JsonValue value, int parent, std::string_view place);
    void readComponent(JsonValue value, int object, size_t position);
    void readOverride(JsonValue value, int object, size_t position);
    void readFields(JsonValue fields, const TypeInfo& type, Where where,
                    std::vector<FieldDesc>& out);
    BoundValue readValue(JsonValue value, const FieldInfo& field, const Where& where) const;
    CallDesc readCall(JsonValue value, const Where& where) const;
    Vec3 readVec3(JsonValue value, const Where& where, std::string_view key) const;
    bool readNumbers(JsonValue value, size_t minCount, size_t maxCount, float* numbers,
                     const Where& where, std::string_view key = {}) const;
    float floatOf(JsonValue number, const Where& where, std::string_view key = {}) const;
    int intOf(JsonValue number, const Where& where) const;
    ObjectSettings readSettings(const SettingKeys& keys, const Where& where) const;
    std::string_view readString(JsonValue value, const Where& where, std::string_view key) const;

    void resolveFields(std::vector<FieldDesc>& fields, Where where);
    void resolve(BoundValue& value, const Where& where, const TypeInfo* requiredComponent) const;
    bool carries(const ObjectDesc& object, const TypeInfo& type) const;

    std::string_view label;
    FileKind kind;
    const TemplateLookup& templates;
    SceneDescription& out;
    // From the ids written in the file to object indices. It is complete only when the whole
    // document has been read, which is why references wait for resolveReferences().
    StringMap<int> ids;
    int level = 1; // of the object being read: a root is 1
    // Each object's place in its parent (objects[2], children[0], root): how messages name an
    // object that has no name.
    std::vector<std::string> places;
};

// Builds the message from the outside in, leaving out what is not set, and throws. With an object,
// a component and an array field it reads: LABEL: object "Player/Gun", component Shooter, field
// "targets"[2]: followed by the fault.
void Parser::fail(const Where& where, std::string_view what) const {
    std::string message = cat(label, ": ");
    if (where.object >= 0) message += cat("object \"", pathOf(where.object), "\"");
    if (where.overridePath) message += cat(", override \"", *where.overridePath, "\"");
    if (where.component) message += cat(", component ", where.component->name);
    if (!where.field.empty()) {
        message += cat(", field \"", where.field, "\"");
        if (where.index >= 0) message += cat("[", where.index, "]");
    }
    if (where.object >= 0) message += ": ";
    message += what;
    throw Refusal{std::move(message)};
}

// An empty name counts as none. An unnamed instance goes by the name of its template's root, as
// its copy will, and otherwise the place in the file has to do.
std::string Parser::leafName(int object) const {
    const ObjectDesc& d = out.objects[static_cast<size_t>(object)];
    if (d.name && !d.name->empty()) return *d.name;
    if (d.instanceOf) {
        if (const SceneObject* root = prototypeRoot(*d.instanceOf)) return root->name();
    }
    return places[static_cast<size_t>(object)];
}

// Climbs to the root and puts each parent's name in front, giving "Player/Arm/Hand". It ends
// because a parent's index is lower than its child's.
std::string Parser::pathOf(int object) const {
    std::string path = leafName(object);
    for (int p = out.objects[static_cast<size_t>(object)].parent; p >= 0;
         p = out.objects[static_cast<size_t>(p)].parent) {
        path = leafName(p) + "/" + path;
    }
    return path;
}

// Accepts an object with exactly one key, "objects" for a scene or "root" for a template, and
// reads the objects below it. References are left as ids at this stage.
void Parser::readDocument(JsonValue document) {
    const char* rootKey = kind == FileKind::Scene ? "objects" : "root";
    if (!document.isObject()) {
        fail(Where(),
             cat("expected an object holding \"", rootKey, "\", found ", describeJson(document)));
    }
    std::optional<JsonValue> content;
    for (JsonValue member : document) {
        if (member.key() != rootKey) fail(Where(), cat("unknown key \"", member.key(), "\""));
        content = member;
    }
    if (!content) fail(Where(), cat("missing \"", rootKey, "\""));
    if (kind == FileKind::Template) {
        readObject(*content, -1, "\"root\"");
        return;
    }
    if (!content->isArray())
        fail(Where(), cat("\"objects\": expected an array, found ", describeJson(*content)));
    // Counts the roots only. Children may still make the array grow and move, so objects are
    // addressed by index and not by a reference kept across a read.
    out.objects.reserve(content->size());
    size_t i = 0;
    for (JsonValue object : *content)
        readObject(object, -1, cat("objects[", i++, "]"));
}

// Reads one object and then its children, depth first. A root A with children B and C, where C
// holds D, gives the indices 0, 1, 2, 3 and the parents -1, 0, 0, 2. The keys are collected before
// they are checked, so their order in the file does not matter and messages can use the name even
// when it is written last.
void Parser::readObject(JsonValue value, int parent, std::string_view place) {
    if (!value.isObject()) {
        // The object has no entry yet, so the message names the parent, if any, and adds the place
        // below it.
        fail(Where(parent), cat(place, ": expected an object, found ", describeJson(value)));
    }
    std::optional<JsonValue> id;
    std::optional<JsonValue> name;
    SettingKeys settings;
    std::optional<JsonValue> components;
    std::optional<JsonValue> children;
    std::optional<JsonValue> templateName;
    std::optional<JsonValue> overrides;
    // Held back until the name and template are known, so that the message can name the object.
    // Only the first unknown key is kept.
    std::optional<std::string_view> unknownKey;
    for (JsonValue v : value) {
        const std::string_view key = v.key();
        if (key == "name")
            name = v;
        else if (key == "components")
            components = v;
        else if (key == "id")
            id = v;
        else if (key == "children")
            children = v;
        else if (key == "template")
            templateName = v;
        else if (key == "overrides")
            overrides = v;
        else if (!settings.take(v) && !unknownKey)
            unknownKey = key;
    }

    const int index = static_cast<int>(out.objects.size());
    // Grows together with the object list, since leafName() looks up both with the same index.
    places.push_back(kind == FileKind::Template && parent < 0 ? std::string("root")
                                                              : std::string(place));
    out.objects.emplace_back();
    out.objects.back().parent = parent;
    // The name comes first: every later message names the object by its path.
    if (name) {
        if (!name->isString())
            fail(Where(parent),
                 cat(place, ": key \"name\": expected string, found ", describeJson(*name)));
        out.objects.back().name = std::string(name->asString());
    }
    const Where here{index};
    if (templateName) {
        if (!templateName->isString()) {
            fail(here,
                 cat("key \"template\": expected string, found ", describeJson(*templateName)));
        }
        const std::string_view wanted = templateName->asString();
        std::string why;
        // The template is loaded while the scene is being read, so a missing or broken one refuses
        // the scene before any object exists.
        const Template* found = templates(wanted, why);
        if (!found) {
            // instanceOf is still unset, so the template's name is lent to the object to make the
            // path in the message readable.
            if (!out.objects.back().name) out.objects.back().name = std::string(wanted);
            fail(here, cat("template \"", wanted, "\" cannot be loaded: ", why));
        }
        out.objects.back().instanceOf = found;
    }
    if (unknownKey) fail(here, cat("unknown key \"", *unknownKey, "\""));
    if (templateName && components)
        fail(here, "key \"components\" is not allowed on a template instance (use \"overrides\")");
    if (!templateName && overrides) fail(here, "key \"overrides\" is only for template instances");

    // back() is still this object here, because its children are read last.
    out.objects.back().settings = readSettings(settings, here);
    if (id) {
        const std::string_view text = readString(*id, here, "id");
        if (text.empty()) fail(here, "key \"id\": an id cannot be empty");
        // An id stands for one object in the whole file, whatever its depth. When it is taken, the
        // entry keeps the first object, whose path goes into the message.
        auto [it, added] = ids.try_emplace(std::string(text), index);
        if (!added)
            fail(here,
                 cat("duplicate id \"", text, "\" (also on object \"", pathOf(it->second), "\")"));
    }
    if (components) {
        if (!components->isArray()) {
            fail(here,
                 cat("key \"components\": expected an array, found ", describeJson(*components)));
        }
        out.objects[static_cast<size_t>(index)].components.reserve(components->size());
        size_t i = 0;
        for (JsonValue component : *components)
            readComponent(component, index, i++);
    }
    if (overrides) {
        if (!overrides->isArray()) {
            fail(here,
                 cat("key \"overrides\": expected an array, found ", describeJson(*overrides)));
        }
        size_t i = 0;
        for (JsonValue entry : *overrides)
            readOverride(entry, index, i++);
    }
    if (children) {
        if (!children->isArray())
            fail(here, cat("key \"children\": expected an array, found ", describeJson(*children)));
        // level is this object's own depth, so its children would be one deeper. An object at
        // kMaxObjectDepth may still have an empty "children" array.
        if (children->size() > 0 && level >= kMaxObjectDepth)
            fail(here,
                 cat("key \"children\": objects nest deeper than ", kMaxObjectDepth, " levels"));
        // The level is put back after the children, so that siblings are measured from the same
        // depth. A fault in between skips that, but it also ends the parser.
        ++level;
        size_t i = 0;
        for (JsonValue child : *children)
            readObject(child, index, cat("children[", i++, "]"));
        --level;
    }
}

std::string_view Parser::readString(JsonValue value, const Where& where,
                                    std::string_view key) const {
    if (!value.isString())
        fail(where, cat("key \"", key, "\": expected string, found ", describeJson(value)));
    return value.asString();
}

// Whether `value` is an array of minCount..maxCount numbers; they go to `numbers`.
bool Parser::readNumbers(JsonValue value, size_t minCount, size_t maxCount, float* numbers,
                         const Where& where, std::string_view key) const {
    if (!value.isArray() || value.size() < minCount || value.size() > maxCount) return false;
    size_t i = 0;
    for (JsonValue number : value) {
        if (!number.isNumber()) return false;
        numbers[i++] = floatOf(number, where, key);
    }
    return true;
}

// 1e39 is a double but an infinite float, which nothing in the game can use.
float Parser::floatOf(JsonValue number, const Where& where, std::string_view key) const {
    const float f = number.asFloat();
    if (!std::isfinite(f)) {
        // The key is given for an object's own settings. For a field value it is empty, as the
        // place names the field already.
        fail(where, cat(key.empty() ? std::string() : cat("key \"", key, "\": "), "the number ",
                        number.asDouble(), " does not fit a float"));
    }
    return f;
}

int Parser::intOf(JsonValue number, const Where& where) const {
    // Has to come before asInt64(), which wraps: 18446744073709551615 would come back as -1 and
    // pass the range check below.
    if (number.isUnsigned())
        fail(where, cat("the number ", number.asUnsigned(), " does not fit an int"));
    // Everything up to int64 gets this far, so 3000000000 is refused here for being above
    // 2147483647.
    if (number.asInt64() < INT_MIN || number.asInt64() > INT_MAX)
        fail(where, cat("the number ", number.asInt64(), " does not fit an int"));
    return static_cast<int>(number.asInt64());
}

Vec3 Parser::readVec3(JsonValue value, const Where& where, std::string_view key) const {
    float v[3];
    if (!readNumbers(value, 3, 3, v, where, key))
        fail(where, cat("key \"", key, "\": expected [x, y, z], found ", describeJson(value)));
    return {v[0], v[1], v[2]};
}

// Copies only the keys that are present. An absent one stays unset, which the builder reads as
// leave it alone.
ObjectSettings Parser::readSettings(const SettingKeys& keys, const Where& where) const {
    ObjectSettings s;
    if (keys.tag) s.tag = std::string(readString(*keys.tag, where, "tag"));
    if (keys.active) {
        if (!keys.active->isBool())
            fail(where, cat("key \"active\": expected bool, found ", describeJson(*keys.active)));
        s.active = keys.active->asBool();
    }
    if (keys.position) s.position = readVec3(*keys.position, where, "position");
    if (keys.rotation) s.rotation = readVec3(*keys.rotation, where, "rotation");
    if (keys.scale) s.scale = readVec3(*keys.scale, where, "scale");
    return s;
}

// Reads one entry of "components" and appends it to the object. The type is looked up before
// anything else is judged, because the fields are checked against it and later messages name it.
void Parser::readComponent(JsonValue value, int object, size_t position) {
    const Where here{object};
    if (!value.isObject())
        fail(here,
             cat("components[", position, "]: expected an object, found ", describeJson(value)));
    std::optional<JsonValue> type;
    std::optional<JsonValue> enabled;
    std::optional<JsonValue> fields;
    // Kept for later, since "type" may follow it in the file and the message should name the
    // component.
    std::optional<std::string_view> unknownKey;
    for (JsonValue member : value) {
        if (member.key() == "type")
            type = member;
        else if (member.key() == "fields")
            fields = member;
        else if (member.key() == "enabled")
            enabled = member;
        else if (!unknownKey)
            unknownKey = member.key();
    }
    if (!type) fail(here, cat("components[", position, "]: missing \"type\""));
    if (!type->isString()) {
        fail(here, cat("components[", position, "]: key \"type\": expected string, found ",
                       describeJson(*type)));
    }
    const std::string_view typeName = type->asString();
    const TypeInfo* info = registry().find(typeName);
    if (!info) fail(here, cat("unknown component type \"", typeName, "\""));
    const Where inComponent{object, nullptr, info};
    if (unknownKey) fail(inComponent, cat("unknown key \"", *unknownKey, "\""));
    // A type can be registered without a way to create it, and the builder has no means to report
    // that, so it is refused here.
    if (!info->create) fail(inComponent, "this type cannot be created from a file");
    // Objects of a template are copied for every instance, so each component type in it needs a
    // clone function. Scenes have no such need.
    if (kind == FileKind::Template && !info->clone)
        fail(inComponent, "this type cannot be copied, so no template can hold it");

    ComponentDesc component;
    component.type = info;
    if (enabled) {
        if (!enabled->isBool())
            fail(inComponent,
                 cat("key \"enabled\": expected bool, found ", describeJson(*enabled)));
        component.enabled = enabled->asBool();
    }
    if (fields) readFields(*fields, *info, inComponent, component.fields);
    // Order matters: the builder adds the components in this order and later finds each by its
    // position.
    out.objects[static_cast<size_t>(object)].components.push_back(std::move(component));
}

// Reads one change to a template instance. The path is followed through the template's own
// objects, as no copy exists yet, and kept as child indices for the builder. Without a path the
// override means the root.
void Parser::readOverride(JsonValue value, int object, size_t position) {
    const Where here{object};
    if (!value.isObject())
        fail(here,
             cat("overrides[", position, "]: expected an object, found ", describeJson(value)));
    std::optional<JsonValue> path;
    std::optional<JsonValue> component;
    std::optional<JsonValue> fields;
    SettingKeys settings;
    for (JsonValue member : value) {
        if (member.key() == "path")
            path = member;
        else if (member.key() == "component")
            component = member;
        else if (member.key() == "fields")
            fields = member;
        else if (!settings.take(member))
            fail(here, cat("overrides[", position, "]: unknown key \"", member.key(), "\""));
    }
    OverrideDesc desc;
    if (path) {
        if (!path->isString()) {
            fail(here, cat("overrides[", position, "]: key \"path\": expected string, found ",
                           describeJson(*path)));
        }
        desc.path = std::string(path->asString());
    }
    const Where atPath{object, &desc.path};
    // Overrides on an object without a template were refused by readObject(), so instanceOf is
    // set.
    const Template& instanceOf = *out.objects[static_cast<size_t>(object)].instanceOf;
    const SceneObject* target = prototypeRoot(instanceOf);
    // Takes one name per round. For "Arm/Hand" the first step is "Arm" with start 0 and end 3, the
    // second is "Hand" with start 4 and end 8, and start 9 ends the loop. A trailing slash gives
    // one more, empty step, which matches only a child with an empty name.
    for (size_t start = 0; target && !desc.path.empty() && start <= desc.path.size();) {
        size_t end = desc.path.find('/', start);
        if (end == std::string::npos) end = desc.path.size();
        const std::string_view step = std::string_view(desc.path).substr(start, end - start);
        const SceneObject* next = nullptr;
        for (size_t i = 0; i < target->children().size() && !next; ++i) {
            // The first child with the name is taken, so of two siblings with equal names only the
            // earlier can be reached.
            if (target->children()[i]->name() == step) {
                next = target->children()[i];
                desc.childPath.push_back(i);
            }
        }
        target = next;
        start = end + 1;
    }
    // Covers a step without a match as well as a template whose root cannot be resolved.
    if (!target) fail(atPath, cat("no object at this path in template ", instanceOf.name()));
    desc.settings = readSettings(settings, atPath);
    if (!desc.settings.isEmpty() && desc.childPath.empty()) {
        // Two places for the root's keys would leave a reader guessing which one wins.
        fail(atPath, "the root's tag, active flag and transform are the instance's own keys");
    }
    if (!component) {
        if (fields) fail(atPath, "key \"fields\" needs \"component\"");
        // An override that changes nothing is taken for a mistake and not passed over.
        if (desc.settings.isEmpty()) {
            fail(atPath, "missing \"component\", or a child's \"active\", \"tag\", "
                         "\"position\", \"rotation\" or \"scale\"");
        }
        out.objects[static_cast<size_t>(object)].overrides.push_back(std::move(desc));
        return;
    }
    if (!component->isString())
        fail(atPath, cat("key \"component\": expected string, found ", describeJson(*component)));
    const std::string_view typeName = component->asString();
    desc.type = registry().find(typeName);
    if (!desc.type) fail(atPath, cat("unknown component type \"", typeName, "\""));
    // The builder uses the result of this lookup on the copy without a null check, so the
    // component has to be proved present here.
    if (!target->findComponent(*desc.type))
        fail(atPath, cat("no component ", typeName, " on that object"));
    if (fields) readFields(*fields, *desc.type, Where{object, &desc.path, desc.type}, desc.fields);
    out.objects[static_cast<size_t>(object)].overrides.push_back(std::move(desc));
}

// Checks each member against the type's field table and turns it into a FieldDesc. where is a
// copy, so the field and index set below do not reach the caller's messages.
void Parser::readFields(JsonValue fields, const TypeInfo& type, Where where,
                        std::vector<FieldDesc>& result) {
    if (!fields.isObject())
        fail(where, cat("key \"fields\": expected an object, found ", describeJson(fields)));
    result.reserve(fields.size());
    for (JsonValue value : fields) {
        where.field = value.key();
        where.index = -1;
        const FieldInfo* info = type.findField(value.key());
        if (!info) fail(where, "unknown field");
        if (!info->isPublic) fail(where, "private field, not bindable from a scene file");
        FieldDesc desc;
        desc.field = info;
        const bool isCall = info->kind == FieldKind::Call;
        // An array field needs a JSON array, even for a single entry, and an empty one is allowed.
        // The index in the place follows the entry being read.
        if (info->isArray) {
            if (!value.isArray()) {
                fail(where, cat("expected array of ", fieldKindName(info->kind), ", found ",
                                describeJson(value)));
            }
            if (isCall)
                desc.calls.reserve(value.size());
            else
                desc.values.reserve(value.size());
            where.index = 0;
            for (JsonValue entry : value) {
                if (isCall)
                    desc.calls.push_back(readCall(entry, where));
                else
                    desc.values.push_back(readValue(entry, *info, where));
                ++where.index;
            }
        } else if (isCall) {
            desc.calls.push_back(readCall(value, where));
        } else {
            desc.values.push_back(readValue(value, *info, where));
        }
        result.push_back(std::move(desc));
    }
}

// Turns one JSON value into the kind the field wants. Objects and components are only noted by id,
// as the target may come later in the file, while the other kinds are converted now and then put
// to the field's own check.
BoundValue Parser::readValue(JsonValue value, const FieldInfo& field, const Where& where) const {
    // Does not return, because fail() throws, so the cases below can go on as if the kind were
    // right.
    const auto wrongKind = [&] {
        fail(where, cat("expected ", fieldKindName(field.kind), ", found ", describeJson(value)));
    };
    BoundValue bound;
    float numbers[4];
    switch (field.kind) {
    case FieldKind::Bool:
        if (!value.isBool()) wrongKind();
        bound.value = value.asBool();
        break;
    case FieldKind::Int:
        // A number written as 2.0 is a float to the parser and is refused here, while a float
        // field takes both 2 and 2.0.
        if (!value.isInteger()) wrongKind();
        bound.value = intOf(value, where);
        break;
    case FieldKind::Float:
        if (!value.isNumber()) wrongKind();
        bound.value = floatOf(value, where);
        break;
    case FieldKind::String:
        if (!value.isString()) wrongKind();
        bound.value = std::string(value.asString());
        break;
    case FieldKind::Vec2:
        if (!readNumbers(value, 2, 2, numbers, where)) wrongKind();
        bound.value = Vec2{numbers[0], numbers[1]};
        break;
    case FieldKind::Vec3:
        if (!readNumbers(value, 3, 3, numbers, where)) wrongKind();
        bound.value = Vec3{numbers[0], numbers[1], numbers[2]};
        break;
    case FieldKind::Quat:
        if (!readNumbers(value, 3, 3, numbers, where)) wrongKind();
        // Written as three Euler angles in the file and stored as a quaternion, so four numbers
        // are refused.
        bound.value = Quat::fromEuler(numbers[0], numbers[1], numbers[2]);
        break;
    case FieldKind::Color:
        // Set before reading, because readNumbers() writes only what is there: [1, 0, 0] keeps 1
        // as its fourth component.
        numbers[3] = 1;
        if (!readNumbers(value, 3, 4, numbers, where)) wrongKind();
        bound.value = Color{numbers[0], numbers[1], numbers[2], numbers[3]};
        break;
    case FieldKind::Object:
    case FieldKind::Component:
        // Null leaves the reference unbound: the value keeps its default and the index stays -1.
        if (value.isNull()) break;
        // An empty refId means that there is no reference, so an empty id has to be refused or it
        // would pass as null.
        if (!value.isString() || value.asString().empty()) wrongKind();
        bound.refId = std::string(value.asString());
        break;
    case FieldKind::Template:
        if (value.isNull()) {
            // An explicit empty template value, unlike a null object reference, so it still goes
            // through the field's own check.
            bound.value = TemplateValue{};
        } else {
            if (!value.isString()) wrongKind();
            const std::string_view name = value.asString();
            std::string why;
            const Template* found = templates(name, why);
            if (!found) fail(where, cat("template \"", name, "\" cannot be loaded: ", why));
            bound.value = TemplateValue{found};
        }
        break;
    case FieldKind::Asset:
        if (value.isNull()) {
            bound.value = AssetName{};
        } else {
            if (!value.isString()) wrongKind();
            bound.value = AssetName{std::string(value.asString())};
        }
        break;
    case FieldKind::Call:
        // readFields() sends call fields to readCall(); the case is here to keep the switch
        // complete.
        assert(false && "call bindings are read by readCall");
        break;
    }
    // References are bound later, by id; every other value must be one the field takes.
    if (!bound.refId.empty() || field.kind == FieldKind::Object ||
        field.kind == FieldKind::Component || field.accepts(bound.value))
        return bound;
    // Right in kind but refused by the field. A string is quoted in full, while other values are
    // described by kind.
    fail(where, cat(value.isString() ? cat("\"", value.asString(), "\"") : describeJson(value),
                    " is not a value this field takes"));
}

// Reads one call binding and checks the operation and its argument against the registry, so that a
// misspelled name or a wrong argument shows when the file is read and not when the call is made.
CallDesc Parser::readCall(JsonValue value, const Where& where) const {
    if (!value.isObject()) fail(where, cat("expected call binding, found ", describeJson(value)));
    std::optional<JsonValue> object;
    std::optional<JsonValue> component;
    std::optional<JsonValue> operation;
    std::optional<JsonValue> argument;
    for (JsonValue member : value) {
        if (member.key() == "object")
            object = member;
        else if (member.key() == "component")
            component = member;
        else if (member.key() == "operation")
            operation = member;
        else if (member.key() == "argument")
            argument = member;
        else
            fail(where, cat("unknown key \"", member.key(), "\" in call binding"));
    }
    // Tested in this order, so the first key that is missing or of the wrong kind is the one
    // reported. The argument is not among them, being optional.
    for (const auto& [key, v] :
         {std::pair{"object", object}, {"component", component}, {"operation", operation}}) {
        if (!v) fail(where, cat("call binding without \"", key, "\""));
        if (!v->isString())
            fail(where,
                 cat("call binding: key \"", key, "\": expected string, found ", describeJson(*v)));
    }
    CallDesc call;
    call.target.refId = std::string(object->asString());
    call.component = std::string(component->asString());
    call.operation = std::string(operation->asString());
    const TypeInfo* type = registry().find(call.component);
    if (!type) fail(where, cat("call binding: unknown component type \"", call.component, "\""));
    // A null argument counts as no argument.
    const bool given = argument && !argument->isNull();
    // The number of arguments is part of the lookup, so operations that share a name can be told
    // apart by it.
    const OperationInfo* op = type->findOperation(call.operation, given ? 1 : 0);
    if (!op)
        fail(where,
             cat("call binding: ", call.component, " has no operation \"", call.operation, "\""));

    if (!op->takesAtMostOne()) {
        fail(where, cat("call binding: ", call.component, ".", call.operation, " takes ",
                        op->params.size(), " arguments, a binding passes one at most"));
    }
    // Stays false unless a case below accepts what was given, so a kind that is not handled is
    // refused.
    bool fits = false;
    switch (op->singleKind()) {
    case ArgKind::None:
        fits = !given;
        break;
    case ArgKind::Int:
        // The kind is tested before the conversion, so a string gets the message below, while a
        // number out of range gets the one from intOf().
        fits = given && argument->isInteger();
        if (fits) call.argument.value = intOf(*argument, where);
        break;
    case ArgKind::Float:
        fits = given && argument->isNumber();
        if (fits) call.argument.value = floatOf(*argument, where);
        break;
    case ArgKind::Bool:
        fits = given && argument->isBool();
        if (fits) call.argument.value = argument->asBool();
        break;
    case ArgKind::String:
        fits = given && argument->isString();
        if (fits) call.argument.value = std::string(argument->asString());
        break;
    case ArgKind::Object:
        // {"object": "id"}; no argument passes no object, as an unbound reference does.
        fits = !given;
        // Exactly one member is allowed, so an extra key beside "object" is refused and not
        // ignored. The id is resolved later, like any other reference.
        if (given && argument->isObject() && argument->size() == 1) {
            const JsonValue member = *argument->begin();
            if (member.key() == "object" && member.isString() && !member.asString().empty()) {
                fits = true;
                call.argument.refId = std::string(member.asString());
            }
        }
        break;
    }
    if (!fits) {
        fail(where, cat("call binding: ", call.component, ".", call.operation, " takes ",
                        argKindName(op->singleKind()), ", found ",
                        given ? describeJson(*argument) : std::string("no argument")));
    }
    return call;
}

// Runs after the whole document has been read, since an object may refer to one further down. It
// goes through the same fields again, with the same places for the messages.
void Parser::resolveReferences() {
    for (size_t i = 0; i < out.objects.size(); ++i) {
        ObjectDesc& d = out.objects[i];
        for (ComponentDesc& c : d.components)
            resolveFields(c.fields, Where{static_cast<int>(i), nullptr, c.type});
        for (OverrideDesc& o : d.overrides)
            resolveFields(o.fields, Where{static_cast<int>(i), &o.path, o.type});
    }
}

void Parser::resolveFields(std::vector<FieldDesc>& fields, Where where) {
    for (FieldDesc& f : fields) {
        where.field = f.field->name;
        // Only a component field asks something of its target. An object field takes any object in
        // the file.
        const TypeInfo* required =
            f.field->kind == FieldKind::Component ? f.field->componentType : nullptr;
        for (size_t k = 0; k < f.values.size(); ++k) {
            where.index = f.field->isArray ? static_cast<int>(k) : -1;
            resolve(f.values[k], where, required);
        }
        for (size_t k = 0; k < f.calls.size(); ++k) {
            where.index = f.field->isArray ? static_cast<int>(k) : -1;
            // A call may hold two references, its target and an object passed as its argument.
            resolve(f.calls[k].target, where, nullptr);
            resolve(f.calls[k].argument, where, nullptr);
        }
    }
}

void Parser::resolve(BoundValue& value, const Where& where,
                     const TypeInfo* requiredComponent) const {
    if (value.refId.empty()) return;
    auto it = ids.find(value.refId);
    if (it == ids.end()) fail(where, cat("no object with id \"", value.refId, "\""));
    // The builder works from this index alone; the id is kept for messages.
    value.objectIndex = it->second;
    if (requiredComponent &&
        !carries(out.objects[static_cast<size_t>(it->second)], *requiredComponent)) {
        fail(where, cat("object \"", pathOf(it->second), "\" (id \"", value.refId,
                        "\") has no component ", requiredComponent->name));
    }
}

// Whether the object will have such a component once it is built, answered from the description
// and the template because nothing has been created yet.
bool Parser::carries(const ObjectDesc& object, const TypeInfo& type) const {
    if (object.instanceOf) {
        // An instance gets its components from its template, and only those on the root count,
        // since the id stands for the root of the copy.
        const SceneObject* root = prototypeRoot(*object.instanceOf);
        return root && root->findComponent(type);
    }
    for (const ComponentDesc& c : object.components) {
        // A component of a derived type is accepted for a field that asks for its base type.
        if (c.type->isA(type)) return true;
    }
    return false;
}

} // namespace

// The one way into this parser: text to tree, tree to description, then references to indices. A
// refusal from any depth of the last two steps ends up in the catch below and becomes the error
// message.
bool parseSceneText(std::string_view text, std::string_view label, FileKind kind,
                    const TemplateLookup& templates, SceneDescription& out, std::string& error) {
    // The JsonValues that the parser passes around point into this tree, so it has to outlive the
    // parser. The description keeps copies of the strings and does not depend on it.
    JsonTree tree;
    if (!tree.parse(text, label, error)) return false;
    const JsonValue document = tree.root();
    out.objects.clear();
    try {
        Parser parser(label, kind, templates, out);
        parser.readDocument(document);
        parser.resolveReferences();
        return true;
    } catch (const Refusal& refusal) {
        error = refusal.message;
        // Drops the objects read before the fault, so that a half-read scene cannot be built by
        // mistake.
        out.objects.clear();
        return false;
    }
}

} // namespace engine::detail
