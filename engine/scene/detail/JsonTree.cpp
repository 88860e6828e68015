// The compact JSON tree, filled by the JSON library's event parser.
#include "engine/scene/detail/JsonTree.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine::detail {

// Keeps a parsed JSON document as one array of nodes and one text buffer, and reads it back
// through small views made of a tree pointer and a node index. JsonTree::parse runs the library's
// event parser with a TreeBuilder, which appends a node per value and links the children of a
// container through firstChild and next. Keys and strings are stored as offset and length into the
// shared text, so the buffer can grow freely. The accessors do not check the kind, so callers test
// it first.
JsonValue::Kind JsonValue::kind() const {
    return tree->nodes[node].kind;
}
bool JsonValue::asBool() const {
    return tree->nodes[node].boolean;
}
int64_t JsonValue::asInt64() const {
    const JsonTree::Node& n = tree->nodes[node];
    // An Unsigned node holds a number above INT64_MAX, which this cast turns negative. A caller
    // that needs the true value has to test isUnsigned() first.
    return n.kind == Kind::Unsigned ? static_cast<int64_t>(n.unsignedInteger) : n.integer;
}
uint64_t JsonValue::asUnsigned() const {
    return tree->nodes[node].unsignedInteger;
}
double JsonValue::asDouble() const {
    const JsonTree::Node& n = tree->nodes[node];
    if (n.kind == Kind::Int) return static_cast<double>(n.integer);
    if (n.kind == Kind::Unsigned) return static_cast<double>(n.unsignedInteger);
    return n.number;
}
std::string_view JsonValue::asString() const {
    const JsonTree::Node& n = tree->nodes[node];
    return std::string_view(tree->text).substr(n.textOffset, n.textLength);
}
size_t JsonValue::size() const {
    return tree->nodes[node].size;
}
std::string_view JsonValue::key() const {
    const JsonTree::Node& n = tree->nodes[node];
    return std::string_view(tree->text).substr(n.keyOffset, n.keyLength);
}

JsonValue::Iterator& JsonValue::Iterator::operator++() {
    node = tree->nodes[node].next;
    return *this;
}
JsonValue::Iterator JsonValue::begin() const {
    // A scalar or an empty container has no first child, so begin() equals end() and a loop over
    // it does nothing.
    return {tree, tree->nodes[node].firstChild};
}
JsonValue::Iterator JsonValue::end() const {
    return {tree, JsonTree::kNone};
}

// Receives the parser's events; containers link their children as they come.
struct TreeBuilder {
    using Json = nlohmann::json;
    using Kind = JsonValue::Kind;

    JsonTree& tree;
    std::string_view label;
    std::string& error;
    struct Open {
        uint32_t node;
        uint32_t lastChild;
    };
    // Containers entered and not yet closed, outermost first. They are held by index because the
    // node array moves as it grows.
    std::vector<Open> open;
    // The parser reports a key before its value. add() copies it into the value's node at once,
    // before keys nested inside that value overwrite it.
    uint32_t pendingKeyOffset = 0;
    uint32_t pendingKeyLength = 0;
    std::vector<std::string_view> keys; // reused by every object's duplicate check

    std::string_view keyOf(uint32_t node) const {
        const JsonTree::Node& n = tree.nodes[node];
        return std::string_view(tree.text).substr(n.keyOffset, n.keyLength);
    }

    // Where the innermost open value sits, as objects[0].children[3]; "" for the top level.
    std::string openPath() const {
        std::string path;
        for (size_t i = 1; i < open.size(); ++i) {
            // A child is counted when it is added, so size - 1 is the index of the one still open.
            // With the root, its "objects" array and the first entry open, the path becomes
            // "objects" and then "objects[0]".
            const JsonTree::Node& parent = tree.nodes[open[i - 1].node];
            if (parent.kind == Kind::Array)
                path += cat("[", parent.size - 1, "]");
            else
                path += cat(path.empty() ? "" : ".", keyOf(open[i].node));
        }
        return path;
    }

    // A second "objects" would silently replace the first: every reader takes the last.
    bool checkKeys() {
        keys.clear();
        const JsonTree::Node& object = tree.nodes[open.back().node];
        for (uint32_t child = object.firstChild; child != JsonTree::kNone;
             child = tree.nodes[child].next)
            keys.push_back(keyOf(child));
        // Sorting brings equal keys together, so comparing neighbours is enough.
        std::sort(keys.begin(), keys.end());
        const auto twice = std::adjacent_find(keys.begin(), keys.end());
        if (twice == keys.end()) return true;
        const std::string path = openPath();
        error = cat(label, ": ", path.empty() ? std::string() : cat(path, ": "), "duplicate key \"",
                    *twice, "\"");
        return false;
    }

    // Appends a node and links it to the innermost open container, if there is one. The returned
    // reference holds only until the next add(), which may move the array.
    JsonTree::Node& add(Kind kind) {
        const auto index = static_cast<uint32_t>(tree.nodes.size());
        JsonTree::Node& n = tree.nodes.emplace_back();
        n.kind = kind;
        if (!open.empty()) {
            Open& parent = open.back();
            JsonTree::Node& p = tree.nodes[parent.node];
            if (p.kind == Kind::Object) {
                n.keyOffset = pendingKeyOffset;
                n.keyLength = pendingKeyLength;
            }
            // The first child hangs on the parent, and later ones on the sibling before them,
            // which keeps file order without a list per container.
            if (parent.lastChild == JsonTree::kNone)
                p.firstChild = index;
            else
                tree.nodes[parent.lastChild].next = index;
            parent.lastChild = index;
            ++p.size;
        }
        return tree.nodes.back();
    }
    void store(const std::string& s, uint32_t& offset, uint32_t& length) {
        offset = static_cast<uint32_t>(tree.text.size());
        length = static_cast<uint32_t>(s.size());
        tree.text += s;
    }

    bool null() {
        add(Kind::Null);
        return true;
    }
    bool boolean(bool value) {
        add(Kind::Bool).boolean = value;
        return true;
    }
    bool number_integer(Json::number_integer_t value) {
        add(Kind::Int).integer = value;
        return true;
    }
    bool number_unsigned(Json::number_unsigned_t value) {
        // Small non-negative numbers are plain ints; only those beyond int64 stay unsigned.
        if (value <= static_cast<uint64_t>(INT64_MAX)) {
            add(Kind::Int).integer = static_cast<int64_t>(value);
        } else {
            add(Kind::Unsigned).unsignedInteger = value;
        }
        return true;
    }
    bool number_float(Json::number_float_t value, const Json::string_t&) {
        add(Kind::Float).number = value;
        return true;
    }
    bool string(Json::string_t& value) {
        uint32_t offset = 0;
        uint32_t length = 0;
        store(value, offset, length);
        JsonTree::Node& n = add(Kind::String);
        n.textOffset = offset;
        n.textLength = length;
        return true;
    }
    // The library's event interface asks for this handler, though JSON text has no binary values.
    bool binary(Json::binary_t&) {
        add(Kind::Null);
        return true;
    }
    bool start_object(std::size_t) {
        add(Kind::Object);
        // add() has just appended the container, so its index is the last one. It is pushed only
        // afterwards; otherwise it would be linked as its own child.
        open.push_back({static_cast<uint32_t>(tree.nodes.size() - 1), JsonTree::kNone});
        return true;
    }
    bool key(Json::string_t& name) {
        store(name, pendingKeyOffset, pendingKeyLength);
        return true;
    }
    bool end_object() {
        // Returning false stops the parser, and checkKeys() has already set the error.
        if (!checkKeys()) return false;
        open.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        add(Kind::Array);
        open.push_back({static_cast<uint32_t>(tree.nodes.size() - 1), JsonTree::kNone});
        return true;
    }
    bool end_array() {
        open.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) {
        // The library's message reads "[json.exception.parse_error.101] parse error at
        // line 3, column 5: syntax error while parsing ..."; its line and column count
        // the way an editor does, so they are taken as they are.
        const std::string what = e.what();
        int line = 1;
        int column = static_cast<int>(position);
        std::string detailText = what;
        const size_t at = what.find("at line ");
        if (at != std::string::npos &&
            std::sscanf(what.c_str() + at, "at line %d, column %d", &line, &column) == 2) {
            // The search starts at the line number, so it finds the colon after the column. With
            // the prefix cut as well, the message above ends as LABEL:3:5: syntax error: parsing
            // and so on.
            const size_t colon = what.find(": ", at);
            if (colon != std::string::npos) detailText = what.substr(colon + 2);
        }
        constexpr std::string_view prefix = "syntax error while ";
        if (detailText.starts_with(prefix)) detailText.erase(0, prefix.size());
        error = cat(label, ":", line, ":", column, ": syntax error: ", detailText);
        return false;
    }
};

bool JsonTree::parse(std::string_view source, std::string_view label, std::string& error) {
    nodes.clear();
    text.clear();
    // A node per dozen bytes and the strings' text fit typical scene files without regrowth.
    nodes.reserve(source.size() / 12 + 1);
    text.reserve(source.size() / 2);
    TreeBuilder builder{*this, label, error, {}, 0, 0, {}};
    const bool ok = nlohmann::json::sax_parse(source.begin(), source.end(), &builder);
    if (!ok) {
        nodes.clear();
        text.clear();
        // A single Null node, so that root() still has a node 0 to read after a failed parse.
        nodes.emplace_back();
    }
    return ok;
}

} // namespace engine::detail
