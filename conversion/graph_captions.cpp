/*
 * Joins numbers and names to the fixed texts of graph_messages.h; the results depend on the
 * arguments alone, except in `AllocatedBytes`, which asks the heap.
 */
#include "conversion/graph_captions.h"

#include <malloc.h>

#include "conversion/graph_messages.h"

namespace numora::conversion {

std::string CategoryCaption(int position, const std::string& name) {
    if (position < 0) return std::string(kCategoryNil);
    return std::string(kCategoryPrefix) + std::to_string(position + 1) + ". " + name;
}

std::string PathCaption(int k, int count) { return "Path " + std::to_string(k) + " : " + std::to_string(count); }

std::optional<std::string> GraphSizeMessage(const TRecList& category) {
    // Exactly 400 units pass and 401 are refused; a category over both limits gets only this first
    // text.
    if (category.UnitCount() > kGraphUnitLimit) return std::string(kArcCountLimit) + std::to_string(kGraphUnitLimit);
    if (static_cast<int>(category.definitions.size()) > kGraphDefinitionLimit)
        return std::string(kVertexCountLimit) + std::to_string(kGraphDefinitionLimit);
    return std::nullopt;
}

std::string MemoryLine(std::size_t bytes) {
    return std::string(kMemoryPrefix) + std::to_string(bytes) + std::string(kMemorySuffix);
}

// `mallinfo2` is glibc's own, and `uordblks` leaves out blocks that malloc mapped separately.
std::size_t AllocatedBytes() { return mallinfo2().uordblks; }

}  // namespace numora::conversion
