#pragma once
// The heap figure the status bar shows after each successful definitions
// evaluation: bytes currently allocated by the process's heap.

#include <cstddef>
#include <string>

namespace numora::workspace {

// Bytes in use in the C heap (small blocks and mapped large blocks).
std::size_t AllocatedHeapBytes();

// "Total allocated memory: " + bytes + " bytes".
std::string MemoryStatusText(std::size_t bytes);

}  // namespace numora::workspace
