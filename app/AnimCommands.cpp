// The scenario check of animation parameters: expect param SELECTOR NAME VALUE.
#include "app/detail/BuiltinCommands.h"

#include "engine/anim/Anim.h"
#include "engine/core/SceneObject.h"

namespace app::detail {

namespace {

// The steps run in a fixed order, each returning its own outcome on refusal, so the parameter is
// compared only once the token count, the object and its animator are settled. The handler
// receives the tokens after the word param, which is why it wants exactly three.
Outcome expectParam(ScenarioContext& context, CommandArgs args) {
    if (auto bad = checkArity(args, 3, 3, "expect param SELECTOR NAME VALUE")) return *bad;
    engine::SceneObject* object = nullptr;
    if (Outcome o = objectOf(context, args[0], object); !o.isOk()) return o;
    const auto* animator = object->getComponent<engine::Animator>();
    if (!animator)
        return Outcome::failed(engine::cat(args[0].text, " has no animation controller"));
    engine::ParamCheck check = engine::checkParam(*animator, args[1].text, args[2].text);
    return check.holds ? Outcome::ok() : Outcome::failed(check.message);
}

} // namespace

void registerAnimCommands(CommandTable& checks) {
    checks.add("param", expectParam);
}

} // namespace app::detail
