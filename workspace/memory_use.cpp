/*
 * Reads the heap totals from glibc and words them for display.
 */
#include "workspace/memory_use.h"

#include <malloc.h>

#include "workspace/session_messages.h"

namespace numora::workspace {

std::size_t AllocatedHeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    // uordblks leaves out blocks mapped separately, which hblkhd counts.
    return info.uordblks + info.hblkhd;
}

std::string MemoryStatusText(std::size_t bytes) {
    return std::string(kMemoryStatusPrefix) + std::to_string(bytes) + std::string(kMemoryStatusSuffix);
}

}  // namespace numora::workspace
