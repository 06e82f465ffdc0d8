/*
 * Trims first, then deletes line ends without a blank in their place: 1, line end, 2 becomes 12.
 */
#include "tools/tool_text.h"

#include "common/ascii_text.h"

namespace numora::tools {

std::string ToolExpressionText(std::string_view fieldText) {
    std::string text = common::RemoveChar(common::TrimBlanks(fieldText), '\r');
    return common::RemoveChar(text, '\n');
}

}  // namespace numora::tools
