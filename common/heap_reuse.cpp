#include "common/heap_reuse.h"

#include <malloc.h>

namespace numora::common {

void KeepLargeBlocksForReuse() {
    // Blocks up to 256 MiB come from the heap, and up to 256 MiB of free
    // space at its top stays there for the next request.
    constexpr int kLimit = 256 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLimit);
    mallopt(M_TRIM_THRESHOLD, kLimit);
}

}  // namespace numora::common
