// The tools numora-calc reaches: one line per tool family.

#include "tool_command.h"

#include "periodic_command.h"
#include "table_command.h"
#include "conversion_command.h"
#include "linear_system_command.h"
#include "constants_library_command.h"
#include "exchange_command.h"
#include "analysis_commands.h"
#include "graph_command.h"

namespace numora::calc {

std::unique_ptr<ToolCommand> MakeInterpolationCommand();

// The order also fixes the order of the Prepare calls, and the chosen tool is an index into this
// list, so parsing and running must use the same list.
std::vector<std::unique_ptr<ToolCommand>> AllToolCommands() {
    std::vector<std::unique_ptr<ToolCommand>> tools;
    tools.push_back(MakeTableCommand());
    tools.push_back(MakePeriodicCommand());
    tools.push_back(MakeInterpolationCommand());
    tools.push_back(MakeConversionCommand());
    tools.push_back(MakeLinearSystemCommand());
    tools.push_back(MakeConstantsLibraryCommand());
    tools.push_back(std::make_unique<ExchangeCommand>());
    // Takes the list itself rather than returning one tool; its place here puts what it adds
    // before the graph command.
    AddAnalysisCommands(tools);
    tools.push_back(MakeGraphCommand());
    return tools;
}

}  // namespace numora::calc
