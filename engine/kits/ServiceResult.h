// What a service call gives back: success, or the failure's message for the caller to log.
#pragma once

#include <string>
#include <utility>

namespace engine {

// Services never throw into game code; a failure is a value the caller tests.
struct ServiceResult {
    std::string error; // empty on success

    bool isOk() const { return error.empty(); }
    static ServiceResult ok() { return {}; }
    static ServiceResult failed(std::string message) { return {std::move(message)}; }
};

// A result that carries an answer; `value` is meaningless unless isOk().
template <typename T> struct ServiceValue {
    T value{};
    std::string error;

    bool isOk() const { return error.empty(); }
};

} // namespace engine
