// Invoking a button binding.
#include "engine/core/CallBinding.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Turns a stored binding into a call: invoke() resolves the target, the component's type, the
// component and the operation in turn, and hands the call to the world only when each step
// succeeds. A failed step logs one error containing describe(), which renders the argument through
// describeValue(), and returns.
std::string describeValue(const Value& v) {
    if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&v)) return cat(*f);
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (const std::string* s = std::get_if<std::string>(&v)) return "\"" + *s + "\"";
    if (const ObjectHandle* o = std::get_if<ObjectHandle>(&v)) {
        SceneObject* object = objectTable().resolve(o->handle);
        return object ? object->path() : "missing object";
    }
    // A monostate ends up here, so a binding without an argument is described with empty
    // parentheses.
    return {};
}
} // namespace

std::span<const Value> CallBinding::passedArguments(const OperationInfo& op) const {
    // None for an operation that takes none, else the bound one (so a wrong one is caught).
    const bool isNone = op.params.empty() && std::holds_alternative<std::monostate>(argument);
    // The span points at this binding's own argument, so it must not outlive the binding.
    return {&argument, isNone ? 0u : 1u};
}

std::string CallBinding::describe() const {
    return component + "." + operation + "(" + describeValue(argument) + ")";
}

void CallBinding::invoke() const {
    SceneObject* object = target.get();
    if (!object) {
        logError(cat("button binding ", describe(), ": its object is missing"));
        return;
    }
    const TypeInfo* type = registry().find(component);
    // An unregistered type name and a component absent from the object both end as null and share
    // one error.
    Component* c = type ? object->findComponent(*type) : nullptr;
    if (!c) {
        logError(cat("button binding ", describe(), ": no ", component, " on object \"",
                     object->path(), "\""));
        return;
    }
    // The count is only a preference: findOperation falls back to a match by name alone, so the
    // operation found may take two arguments, or none while one is bound. The two checks below
    // depend on that.
    const OperationInfo* op = c->type().findOperation(
        operation, std::holds_alternative<std::monostate>(argument) ? 0 : 1);
    if (!op) {
        logError(
            cat("button binding ", describe(), ": ", component, " has no operation ", operation));
        return;
    }
    if (!op->takesAtMostOne()) {
        logError(cat("button binding ", describe(), ": ", component, ".", operation, " takes ",
                     op->params.size(), " arguments, a binding passes one at most"));
        return;
    }
    const std::span<const Value> arguments = passedArguments(*op);
    if (!argumentsFit(*op, arguments)) {
        logError(
            cat("button binding ", describe(), ": wrong argument kind ", valueKindName(argument)));
        return;
    }
    object->world().invokeOperation(*c, *op, arguments);
}

} // namespace engine
