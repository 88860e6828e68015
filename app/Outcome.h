// The result of one scenario command or check.
#pragma once

#include <string>

namespace app {

struct Outcome {
    // Failed: a check that did not hold (until keeps waiting on it). Bad: the line
    // itself is wrong, and waiting cannot fix it.
    enum class Kind { Ok, Failed, Bad };
    Kind kind = Kind::Ok;
    std::string message;

    static Outcome ok() { return {}; }
    static Outcome failed(std::string message) { return {Kind::Failed, std::move(message)}; }
    static Outcome bad(std::string message) { return {Kind::Bad, std::move(message)}; }
    bool isOk() const { return kind == Kind::Ok; }
};

} // namespace app
