// UiPainter: the painters added, in every world.
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <vector>

#include "engine/ui/detail/PainterList.h"

namespace engine {
namespace {

// Keeps one list of painters for the whole program, created on first use, in the order they were
// added. It holds bare pointers and owns nothing, so a painter must be removed before it is
// destroyed.
std::vector<UiPainter*>& painters() {
    static std::vector<UiPainter*> list;
    return list;
}

} // namespace

// Adding a painter twice keeps one entry, so a single remove is enough.
void addUiPainter(UiPainter& painter) {
    if (std::find(painters().begin(), painters().end(), &painter) == painters().end())
        painters().push_back(&painter);
}

void removeUiPainter(UiPainter& painter) {
    std::erase(painters(), &painter);
}

namespace detail {
// A view of the live list: adding or removing a painter while walking it can invalidate the span.
std::span<UiPainter* const> uiPainters() {
    return painters();
}
} // namespace detail

} // namespace engine
