#pragma once
// The calculator's own files in its data folder (see common/data_folder.h):
// settings "numora.ini", log "numora.log", default workspace "numora.txt".

#include <filesystem>
#include <string_view>

#include "common/outcome.h"
#include "workspace/workspace_content.h"

namespace numora::workspace {

inline constexpr std::string_view kProgramName = "numora";

struct CalculatorFiles {
    std::filesystem::path folder;
    std::filesystem::path settings;
    std::filesystem::path log;
    std::filesystem::path defaultWorkspace;
};

CalculatorFiles CalculatorFilesIn(const std::filesystem::path& folder);

// The files in the data folder ($NUMORA_HOME, ...), creating the folder.
common::Outcome<CalculatorFiles> LocateCalculatorFiles();

// First start: writes `content` (normally DefaultWorkspaceContent()) to the
// default workspace file when there is none. True when it was written.
common::Outcome<bool> EnsureDefaultWorkspaceFile(const std::filesystem::path& file, const WorkspaceContent& content);

}  // namespace numora::workspace
