#pragma once
// What the analysis tools read from a multi-line field: the text with its
// surrounding blanks removed and every line end deleted, so that an
// expression may be broken over lines anywhere.

#include <string>
#include <string_view>

namespace numora::tools {

std::string ToolExpressionText(std::string_view fieldText);

}  // namespace numora::tools
