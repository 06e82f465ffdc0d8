/*
 * Builds the paths of the calculator's files from one folder and writes a default workspace on
 * first start, passing failures on as error outcomes.
 */
#include "workspace/data_files.h"

#include <system_error>

#include "common/data_folder.h"
#include "workspace/workspace_file.h"

namespace numora::workspace {

CalculatorFiles CalculatorFilesIn(const std::filesystem::path& folder) {
    const std::string base(kProgramName);
    // The order must follow the fields of CalculatorFiles, since three of the paths could be
    // swapped without a compile error.
    return {folder, folder / (base + ".ini"), folder / (base + ".log"), folder / (base + ".txt")};
}

common::Outcome<CalculatorFiles> LocateCalculatorFiles() {
    auto folder = common::DataFolder(kProgramName);
    if (!folder.ok()) return common::Outcome<CalculatorFiles>::Error(folder.error());
    return CalculatorFilesIn(folder.value());
}

common::Outcome<bool> EnsureDefaultWorkspaceFile(const std::filesystem::path& file, const WorkspaceContent& content) {
    std::error_code ec;
    // Anything already there, even a damaged file, is the user's and stays.
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return false;
    if (auto written = ScrieFisier(file, content); !written.ok()) return common::Outcome<bool>::Error(written);
    return true;
}

}  // namespace numora::workspace
