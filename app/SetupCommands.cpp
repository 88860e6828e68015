// Setting-up commands: seed, dt, platform, store, set, enable, place, load, boot, call.
#include "app/detail/BuiltinCommands.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "app/ScenarioLimits.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SharedRandom.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"

namespace app::detail {

using engine::cat;

namespace {

// Provides the commands that bring a scenario into the state it wants to test: random seed, frame
// time, platform, stored values, fields, object positions, loaded scenes and direct calls of
// component operations. A handler checks the number of arguments, reads the literals and resolves
// the selector before it changes anything, so a command refused on the way leaves the state as it
// was. Outcome::failed is used where the store, the loader or the objects present did not go
// along, as with a missing component. registerSetupCommands ties the handlers to the words that
// scenario lines begin with.
Outcome seed(ScenarioContext&, CommandArgs args) {
    if (auto bad = checkArity(args, 1, 1, "seed N")) return *bad;
    std::optional<int> n = parseInt(args[0].text);
    // The sign is checked before the cast below, where -1 would turn into a huge unsigned seed.
    if (!n || *n < 0)
        return Outcome::bad(cat("expected a whole number from 0 up, found \"", args[0].text, "\""));
    engine::sharedRandom().seed(static_cast<uint64_t>(*n));
    return Outcome::ok();
}

Outcome frameTime(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 1, 1, "dt SECONDS")) return *bad;
    std::optional<double> seconds = parseNumber(args[0].text);
    // The lower bound also refuses zero and negative times. The accepted value is stored in the
    // context, so it outlasts this command.
    if (!seconds || *seconds < kMinFrameSeconds) {
        return Outcome::bad(cat("expected a frame time of at least ", kMinFrameSeconds,
                                " seconds, found \"", echo(args[0].text), "\""));
    }
    context.frameSeconds = static_cast<float>(*seconds);
    return Outcome::ok();
}

// Replaces the platform that runText chose from the settings. The choice holds until another
// platform command or the start of the next scenario, which sets it again.
Outcome platform(ScenarioContext&, CommandArgs args) {
    if (auto bad = checkArity(args, 1, 1, "platform android|desktop")) return *bad;
    if (args[0].text == "android")
        engine::setCurrentPlatform(engine::PlatformKind::Android);
    else if (args[0].text == "desktop")
        engine::setCurrentPlatform(engine::PlatformKind::Desktop);
    else
        return Outcome::bad(cat("unknown platform \"", args[0].text, "\" (android or desktop)"));
    return Outcome::ok();
}

Outcome storeCommand(ScenarioContext& context, CommandArgs args) {
    constexpr const char* usage = "store set KEY N | store delete KEY | store clear";
    if (args.empty()) return Outcome::bad(cat("missing arguments; usage: ", usage));
    const std::string& what = args[0].text;
    // Every branch either returns or overwrites this with the store's answer, so one check after
    // the branches covers all three forms.
    bool isSaved = true;
    if (what == "set") {
        // The count includes the word "set" itself: set, the key and the number make 3. The other
        // two forms are checked the same way, with 2 and 1.
        if (auto bad = checkArity(args, 3, 3, usage)) return *bad;
        std::optional<int> n = parseInt(args[2].text);
        if (!n) return Outcome::bad(cat("the store holds integers; found \"", args[2].text, "\""));
        isSaved = context.store.setInt(args[1].text, *n);
    } else if (what == "delete") {
        if (auto bad = checkArity(args, 2, 2, usage)) return *bad;
        isSaved = context.store.deleteKey(args[1].text);
    } else if (what == "clear") {
        if (auto bad = checkArity(args, 1, 1, usage)) return *bad;
        isSaved = context.store.deleteAll();
    } else {
        return Outcome::bad(cat("unknown store command \"", what, "\"; usage: ", usage));
    }
    if (!isSaved) {
        // "store clear" has no key, so args[1] is touched only when there is more than one
        // argument. The message then reads "store clear was not saved: " and the store's last
        // error.
        return Outcome::failed(cat("store ", what, args.size() > 1 ? " " : "",
                                   args.size() > 1 ? echo(args[1].text) : "",
                                   " was not saved: ", context.store.lastError()));
    }
    return Outcome::ok();
}

Outcome set(ScenarioContext& context, CommandArgs args) {
    // The upper limit is only a rough one, because how many tokens a value takes depends on the
    // field's kind. The exact count is checked once the field is known.
    if (auto bad = checkArity(args, 2, 5, "set SELECTOR VALUE...")) return *bad;
    Resolution r = context.resolve(args[0]);
    if (!r.isFound()) return fromResolution(r);
    if (!r.target.slot) return Outcome::bad(cat(args[0].text, " selects an object, not a field"));
    const FieldSlot& slot = *r.target.slot;
    // Without this check the write would go to entry 0, since FieldSlot treats a missing index as
    // 0.
    if (slot.isWholeArray())
        return Outcome::bad(
            cat(slot.label, " is an array: set one entry, as ", args[0].text, "[0]"));
    const size_t count = literalTokenCount(slot.field->kind);
    // The selector is args[0], so the value has one token fewer than args. A kind written as 3
    // tokens needs 4 arguments in all.
    if (args.size() - 1 != count) {
        return Outcome::bad(cat(slot.label, " is a ", engine::fieldKindName(slot.field->kind),
                                ": it takes ", count, count == 1 ? " value" : " values", ", found ",
                                args.size() - 1));
    }
    LiteralResult literal =
        readLiteral(slot.field->kind, args.subspan(1), context.literals(), false);
    if (!literal.expected) return Outcome::bad(cat(slot.label, ": ", literal.error));
    // The field itself may still refuse a value that was read correctly, so the result of the
    // write has to be checked.
    if (!slot.write(literal.expected->value)) {
        return Outcome::bad(
            cat("cannot write ", describeValue(literal.expected->value), " to ", slot.label));
    }
    return Outcome::ok();
}

// The object a selector names: an object, the carrier of a component, or a bound reference.
Outcome selectObject(ScenarioContext& context, const Token& token, engine::SceneObject*& object) {
    // object is assigned only on success, so callers must look at the outcome before they use the
    // pointer.
    Resolution r = context.resolve(token);
    if (!r.isFound()) return fromResolution(r);
    if (!r.target.object) {
        // The two reasons for a null object are kept apart. A plain value can never name an
        // object, so the command is bad; an unbound reference could have been bound, so the
        // command failed.
        return r.target.slot && r.target.slot->field->kind != engine::FieldKind::Object &&
                       r.target.slot->field->kind != engine::FieldKind::Component
                   ? Outcome::bad(cat(token.text, " selects a value, not an object"))
                   : Outcome::failed(
                         cat("no match for ", token.text, " (the reference is unbound)"));
    }
    object = r.target.object;
    return Outcome::ok();
}

Outcome enable(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 3, 3, "enable SELECTOR Component BOOL")) return *bad;
    bool isOn = false;
    // The boolean and the type are checked before the selector, so a mistake in the line is
    // reported ahead of an object that is not there.
    if (auto bad = readBool(args[2], isOn)) return *bad;
    const engine::TypeInfo* type = engine::registry().find(args[1].text);
    if (!type) return Outcome::bad(cat("unknown component type ", args[1].text));
    engine::SceneObject* object = nullptr;
    if (Outcome o = selectObject(context, args[0], object); !o.isOk()) return o;
    engine::Component* component = object->findComponent(*type);
    if (!component) return Outcome::failed(cat("no ", args[1].text, " on ", object->path()));
    component->setEnabled(isOn);
    return Outcome::ok();
}

// place SELECTOR X Y Z [YAW]: the object stands there from the next frame, at rest, keeping its
// rotation or, with YAW, turned to that heading in degrees about the vertical; a body goes with it
// (physics takes a move by code as a teleport).
Outcome place(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 4, 5, "place SELECTOR X Y Z [YAW]")) return *bad;
    // X, Y and Z go to entries 0 to 2 and the heading to entry 3, each at i - 1. The arity limit
    // of 5 keeps i at 4 or below, so raising it means enlarging this array.
    float values[4] = {};
    for (size_t i = 1; i < args.size(); ++i) {
        std::optional<double> n = parseNumber(args[i].text);
        // The comparison is written negated because a NaN compares false with <= and is then
        // refused as well. The missing number is tested first, since *n may not be read without
        // one.
        if (i < 4 && (!n || !(std::fabs(*n) <= kMaxPlaceMetres))) {
            return Outcome::bad(cat("expected a position in metres from -", kMaxPlaceMetres, " to ",
                                    kMaxPlaceMetres, ", found \"", echo(args[i].text), "\""));
        }
        if (i == 4 && (!n || !(std::fabs(*n) <= 360))) {
            return Outcome::bad(cat("expected a heading in degrees from -360 to 360, found \"",
                                    echo(args[i].text), "\""));
        }
        values[i - 1] = static_cast<float>(*n);
    }
    // The object is looked up after all numbers have passed, so a bad last coordinate cannot leave
    // it half moved.
    engine::SceneObject* object = nullptr;
    if (Outcome o = selectObject(context, args[0], object); !o.isOk()) return o;
    object->setPosition({values[0], values[1], values[2]});
    // The given heading replaces the whole rotation: the other two angles become 0, so an object
    // that was tilted stands upright again.
    if (args.size() == 5) object->setEulerAngles({0, values[3], 0});
    // Without this the body would keep the speed and spin it had before and drift off from the new
    // place. Objects without a body are simply moved.
    if (auto* body = object->getComponent<engine::Rigidbody>()) {
        body->setVelocity(engine::Vec3::zero());
        body->setAngularVelocity(engine::Vec3::zero());
    }
    return Outcome::ok();
}

// The message of a refused load: the last line the scene loader logged.
Outcome loadFailure(ScenarioContext& context, size_t logBefore, const std::string& what) {
    const auto& lines = *context.log.entries;
    // logBefore is the number of log lines before the attempt. If none were added, the last line
    // is about something earlier and must not be given as the reason.
    std::string why = lines.size() > logBefore ? lines.back() : std::string("see the log");
    return Outcome::failed(cat("cannot load ", what, ": ", why));
}

Outcome load(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 1, 1, "load NAME | load index:N")) return *bad;
    if (!context.sceneManager) return Outcome::bad("no content folder: nothing can be loaded");
    const size_t logBefore = context.log.entries->size();
    bool isLoaded = false;
    // In quotes the text is always a scene name, even "index:2". Unquoted, the prefix decides, and
    // a malformed number after it is an error and is not tried as a name.
    if (!args[0].isQuoted && args[0].text.starts_with("index:")) {
        std::optional<int> index = parseBuildIndex(args[0].text);
        if (!index)
            return Outcome::bad(
                cat("bad build index \"", args[0].text, "\" (index:N, N from 0 up)"));
        isLoaded = context.sceneManager->loadNow(*index);
    } else {
        isLoaded = context.sceneManager->loadNow(args[0].text);
    }
    return isLoaded ? Outcome::ok() : loadFailure(context, logBefore, cat("scene ", args[0].text));
}

Outcome boot(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 0, 0, "boot")) return *bad;
    if (!context.sceneManager) return Outcome::bad("no content folder: nothing can be loaded");
    // Taken before the load so that loadFailure can tell new log lines from old ones.
    const size_t logBefore = context.log.entries->size();
    // Does what "load index:0" does, so the scenario starts with the first scene in build order.
    return context.sceneManager->loadNow(0) ? Outcome::ok()
                                            : loadFailure(context, logBefore, "build index 0");
}

// "3 arguments (object, float, float)", "1 argument (int)", "no argument".
std::string describeParams(const engine::OperationInfo& op) {
    if (op.params.empty()) return "no argument";
    std::string kinds;
    // The separator is left out while kinds is still empty, so two parameters give "object, float"
    // with no leading comma.
    for (const engine::ParamInfo& p : op.params)
        kinds += cat(kinds.empty() ? "" : ", ", engine::paramKindName(p));
    return cat(op.params.size(), op.params.size() == 1 ? " argument (" : " arguments (", kinds,
               ")");
}

Outcome call(ScenarioContext& context, CommandArgs args) {
    // There is no upper limit here because the right count depends on the operation, which is
    // found further down.
    if (auto bad = checkArity(args, 2, SIZE_MAX, "call SELECTOR Component.method [ARG...]"))
        return *bad;
    const std::string& written = args[1].text;
    const size_t dot = written.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == written.size()) {
        return Outcome::bad(cat("expected Component.method, found \"", written, "\""));
    }
    const std::string typeName = written.substr(0, dot);
    const std::string opName = written.substr(dot + 1);
    const engine::TypeInfo* type = engine::registry().find(typeName);
    if (!type) return Outcome::bad(cat("unknown component type ", typeName));
    // The selector and the method name take the first two arguments, so the rest are the
    // operation's own: 5 arguments in all leave 3.
    const engine::OperationInfo* op = type->findOperation(opName, args.size() - 2);
    if (!op) return Outcome::bad(cat(typeName, " has no operation ", opName));

    engine::SceneObject* object = nullptr;
    if (Outcome o = selectObject(context, args[0], object); !o.isOk()) return o;
    engine::Component* component = object->findComponent(*type);
    if (!component) return Outcome::failed(cat("no ", typeName, " on ", object->path()));
    const CommandArgs given = args.subspan(2);
    // The operation found may still take another number of arguments than were given. This check
    // also keeps op->params[i] in the loop below within range.
    if (given.size() != op->params.size()) {
        return Outcome::bad(cat(written, " takes ", describeParams(*op), ", found ", given.size()));
    }
    // All arguments are converted before the call, so a bad third argument stops the command
    // without the operation having run.
    std::vector<engine::Value> arguments;
    arguments.reserve(given.size());
    for (size_t i = 0; i < given.size(); ++i) {
        const engine::ParamInfo& param = op->params[i];
        LiteralResult argument = readArgument(param, given[i], context.literals());
        if (!argument.expected) {
            return Outcome::bad(cat(written, " argument ", i + 1, " (",
                                    engine::paramKindName(param), "): ", argument.error));
        }
        arguments.push_back(std::move(argument.expected->value));
    }
    // Nothing is read back from the call: the command succeeds once the operation has been
    // invoked, and its effects are for later lines to check.
    context.world.invokeOperation(*component, *op, arguments);
    return Outcome::ok();
}

} // namespace

// runText looks up the first word of each line in the command table before it runs anything, so a
// handler that is not added here makes its scenarios fail as an unknown command.
void registerSetupCommands(CommandTable& commands) {
    commands.add("seed", seed);
    commands.add("dt", frameTime);
    commands.add("platform", platform);
    commands.add("store", storeCommand);
    commands.add("set", set);
    commands.add("enable", enable);
    commands.add("place", place);
    commands.add("load", load);
    commands.add("boot", boot);
    commands.add("call", call);
}

} // namespace app::detail
