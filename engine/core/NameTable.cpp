// The process-wide table of interned names.
#include "engine/core/NameTable.h"

#include <deque>
#include <unordered_map>

namespace engine {
namespace {

// Numbers each distinct text by its position in a deque, with a map from text back to id; both
// start with the empty string as 0.
struct Table {
    std::deque<std::string> texts{std::string()}; // deque: references stay valid
    std::unordered_map<std::string_view, NameId> ids{{std::string_view(), 0}};
};

Table& table() {
    static Table t;
    return t;
}

} // namespace

NameId internName(std::string_view text) {
    Table& t = table();
    if (auto it = t.ids.find(text); it != t.ids.end()) return it->second;
    const std::string& stored = t.texts.emplace_back(text);
    auto id = static_cast<NameId>(t.texts.size() - 1);
    // The key views the stored copy, since the caller's text may not last.
    t.ids.emplace(stored, id);
    return id;
}

NameId lookupName(std::string_view text) {
    const Table& t = table();
    auto it = t.ids.find(text);
    return it == t.ids.end() ? kUnknownName : it->second;
}

const std::string& nameOf(NameId id) {
    const Table& t = table();
    // An id out of range, kUnknownName included, reads as the empty string.
    return id < t.texts.size() ? t.texts[id] : t.texts[0];
}

} // namespace engine
