#pragma once
// The folder where a program keeps its settings, log, key and default files:
// $<PROGRAM>_HOME when set (NUMORA_HOME, ZELFIN_HOME), else
// $XDG_CONFIG_HOME/<program>, else ~/.config/<program>.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/outcome.h"

namespace numora::common {

// Looks up an environment variable; empty when unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The process environment, read through getenv (read only).
std::optional<std::string> ProcessEnvironment(const char* name);

// Where the folder is, created or not. `program` is the lower-case program
// name ("numora"); the override variable is its upper-case form + "_HOME".
// Empty variables count as unset, and a relative XDG_CONFIG_HOME is ignored
// as the XDG rules require. Fails only when no home folder can be found.
Outcome<std::filesystem::path> ResolveDataFolder(std::string_view program,
                                                 const EnvironmentLookup& environment = ProcessEnvironment);

// The folder, created (mode 0700 for the parts created here) on first use.
Outcome<std::filesystem::path> DataFolder(std::string_view program,
                                          const EnvironmentLookup& environment = ProcessEnvironment);

// The folder's path with a trailing separator, as settings files store it.
std::string FolderText(const std::filesystem::path& folder);

}  // namespace numora::common
