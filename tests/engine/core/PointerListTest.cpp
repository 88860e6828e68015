// The list of children and components: in place up to two, in a pooled block past that.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/PointerList.h"

using engine::PointerList;

namespace {

struct alignas(16) Item {
    int id = 0;
};

std::vector<Item*> contents(const PointerList<Item>& list) {
    return {list.begin(), list.end()};
}

} // namespace

// Every way in and out of the block (growing past two, shrinking back to two, a reserved block
// holding fewer than two, clearing) against a plain vector, step by step.
TEST(PointerListTest, MatchesAVectorThroughGrowingShrinkingReservingAndClearing) {
    Item items[16];
    for (int i = 0; i < 16; ++i)
        items[i].id = i;
    PointerList<Item> list;
    std::vector<Item*> model;
    uint32_t state = 12345;
    const auto next = [&](uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    };
    for (int step = 0; step < 4000; ++step) {
        const uint32_t op = next(20);
        if (op < 10 && model.size() < 16) {
            Item* item = &items[next(16)];
            list.push_back(item);
            model.push_back(item);
        } else if (op < 18 && !model.empty()) {
            const size_t at = next(static_cast<uint32_t>(model.size()));
            list.erase(at);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        } else if (op == 18) {
            list.reserve(next(9));
        } else {
            list.clear();
            model.clear();
        }
        ASSERT_EQ(contents(list), model) << "step " << step << ", operation " << op;
        ASSERT_EQ(list.size(), model.size());
        ASSERT_EQ(list.empty(), model.empty());
        ASSERT_EQ(list.items().size(), model.size());
    }
}
