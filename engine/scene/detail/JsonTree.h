// A parsed JSON document held compactly, and read-only views of its values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

class JsonTree;

// A value inside a JsonTree; valid while the tree lives.
class JsonValue {
  public:
    enum class Kind : uint8_t { Null, Bool, Int, Unsigned, Float, String, Array, Object };

    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInteger() const { return kind() == Kind::Int || kind() == Kind::Unsigned; }
    bool isUnsigned() const { return kind() == Kind::Unsigned; }
    bool isNumber() const { return isInteger() || kind() == Kind::Float; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    bool asBool() const;
    int64_t asInt64() const;     // an Int (or an Unsigned that fits)
    uint64_t asUnsigned() const; // an Unsigned
    double asDouble() const;     // any number
    float asFloat() const { return static_cast<float>(asDouble()); }
    std::string_view asString() const;

    // Entries of an array or members of an object, in file order.
    size_t size() const;
    // The member's name, for a value that is a member of an object.
    std::string_view key() const;

    class Iterator {
      public:
        JsonValue operator*() const { return {tree, node}; }
        Iterator& operator++();
        bool operator!=(const Iterator& other) const { return node != other.node; }

      private:
        friend class JsonValue;
        Iterator(const JsonTree* t, uint32_t n) : tree(t), node(n) {}
        const JsonTree* tree;
        uint32_t node;
    };
    Iterator begin() const;
    Iterator end() const;

  private:
    friend class JsonTree;
    JsonValue(const JsonTree* t, uint32_t n) : tree(t), node(n) {}
    const JsonTree* tree;
    uint32_t node;
};

// One node array and one text buffer: reading and freeing a large scene file
// costs a handful of allocations instead of several per value, which is most
// of what a general-purpose document tree spends on a file this shape.
class JsonTree {
  public:
    // Parses `text`. On a syntax error returns false and sets `error` to
    // "LABEL:LINE:COLUMN: syntax error: <what the parser says>".
    bool parse(std::string_view text, std::string_view label, std::string& error);
    JsonValue root() const { return {this, 0}; }

  private:
    friend class JsonValue;
    friend struct TreeBuilder;
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    struct Node {
        JsonValue::Kind kind = JsonValue::Kind::Null;
        bool boolean = false;
        uint32_t size = 0;
        uint32_t firstChild = kNone;
        uint32_t next = kNone;
        uint32_t keyOffset = 0;
        uint32_t keyLength = 0;
        uint32_t textOffset = 0;
        uint32_t textLength = 0;
        int64_t integer = 0;
        uint64_t unsignedInteger = 0;
        double number = 0;
    };
    std::vector<Node> nodes;
    std::string text;
};

} // namespace engine::detail
