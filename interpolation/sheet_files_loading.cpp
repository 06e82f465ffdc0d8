/*
 * Fills a table from file arguments, the first into the existing sheet 1 and each later one into a
 * newly added sheet, stopping at the first file that fails.
 */
#include "interpolation/sheet_files_loading.h"

#include <string_view>

namespace numora::interpolation {
namespace {
constexpr std::string_view kPeriodicSuffix = ":periodic";
}  // namespace

SheetFileArgument ParseSheetFileArgument(const std::string& text) {
    // "a.dat:periodic" gives file "a.dat" with the periodic spline; a bare ":periodic" is taken as
    // a file name, since no name would remain.
    if (text.size() > kPeriodicSuffix.size() && text.ends_with(kPeriodicSuffix)) {
        return {text.substr(0, text.size() - kPeriodicSuffix.size()), TCubicSplineOptions::Periodic};
    }
    return {text, TCubicSplineOptions::Natural};
}

std::string LoadSheetFiles(InterpolationTable& table, const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const SheetFileArgument argument = ParseSheetFileArgument(arguments[i]);
        const int sheet = i == 0 ? 1 : table.AddSheet();
        if (std::string message = table.OpenFile(sheet, argument.file); !message.empty()) return message;
        table.SetOption(sheet, argument.option);
    }
    return {};
}

}  // namespace numora::interpolation
