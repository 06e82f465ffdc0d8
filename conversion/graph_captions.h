#pragma once
// The graph window's computed texts: its caption, the "&Path" item's
// caption, the size check of a category handed over, the memory line.

#include <cstddef>
#include <optional>
#include <string>

#include "conversion/conversion_table.h"

namespace numora::conversion {

// Units are counted against the first limit and definitions against the
// second; the texts name them as the table window always has.
inline constexpr int kGraphUnitLimit = 400;
inline constexpr int kGraphDefinitionLimit = 150;

// "Category = NIL" for none (position < 0), else "Category = 3. Temperature".
std::string CategoryCaption(int position, const std::string& name);
// "Path k : n".
std::string PathCaption(int k, int count);
// The message refusing a category too large to draw, if it is.
std::optional<std::string> GraphSizeMessage(const TRecList& category);
// "Total allocated memory= N bytes".
std::string MemoryLine(std::size_t bytes);
// The bytes the program's heap has handed out right now.
std::size_t AllocatedBytes();

}  // namespace numora::conversion
