#pragma once
// How the C library's allocator hands memory back. By default a block above
// 128 KiB (a threshold that grows only to 32 MiB) is mapped on its own and
// unmapped when freed, so each compile of a long constants list or table
// touches fresh pages again: on a virtual machine a page fault costs several
// microseconds, a third of such a compile. Kept in the heap instead, freed
// blocks serve the next compile. Call once at program start.

namespace numora::common {

void KeepLargeBlocksForReuse();

}  // namespace numora::common
