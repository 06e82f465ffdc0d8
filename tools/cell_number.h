#pragma once
// Numbers read back from the table's text cells. Only a whole cell that is a
// finite decimal number counts ("-0.5", "1E20", blanks around allowed);
// "NAN", "INF", "Null", "#NUM!", complex, boolean and date texts do not.

#include <optional>
#include <string_view>

namespace numora::tools {

std::optional<double> CellNumber(std::string_view text);

}  // namespace numora::tools
