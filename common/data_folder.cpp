/*
 * Finds a program's data folder and creates it when needed. ResolveDataFolder only computes the
 * path, from the environment or, failing that, the password database; DataFolder calls it and then
 * touches the disk. Failures come back as error outcomes with a message for the user. The
 * environment is reached through a function argument, so a caller can supply its own variables.
 */
#include "common/data_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "common/ascii_text.h"

namespace numora::common {
namespace {

std::optional<std::string> NonEmpty(const EnvironmentLookup& environment, const char* name) {
    auto value = environment(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

std::optional<std::string> HomeFromPasswordDatabase() {
    struct passwd pw {};
    struct passwd* found = nullptr;
    // getpwuid_r puts the strings of the entry into this buffer, so the folder name is copied into
    // a string before the buffer is freed.
    std::vector<char> buffer(16384);
    if (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || found->pw_dir[0] == '\0') {
        return std::nullopt;
    }
    return std::string(found->pw_dir);
}

}  // namespace

std::optional<std::string> ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

Outcome<std::filesystem::path> ResolveDataFolder(std::string_view program, const EnvironmentLookup& environment) {
    const std::string variable = ToUpperAscii(program) + "_HOME";
    // The override is used exactly as given: the program name is not appended and a relative path
    // is accepted, unlike XDG_CONFIG_HOME below.
    if (auto home = NonEmpty(environment, variable.c_str())) return std::filesystem::path(*home);

    if (auto config = NonEmpty(environment, "XDG_CONFIG_HOME")) {
        std::filesystem::path base(*config);
        if (base.is_absolute()) return base / std::string(program);
    }
    auto home = NonEmpty(environment, "HOME");
    if (!home) home = HomeFromPasswordDatabase();
    if (!home) {
        return Outcome<std::filesystem::path>::Error("Cannot find the data folder: set " + variable +
                                                     " or HOME");
    }
    return std::filesystem::path(*home) / ".config" / std::string(program);
}

Outcome<std::filesystem::path> DataFolder(std::string_view program, const EnvironmentLookup& environment) {
    auto resolved = ResolveDataFolder(program, environment);
    if (!resolved.ok()) return resolved;
    const std::filesystem::path folder = resolved.value();

    // Created part by part so that only the folders made here get mode 0700.
    std::filesystem::path partial;
    // For /home/u/.config/numora the steps are /, /home, /home/u and so on. Parts that exist give
    // EEXIST and keep their mode; any other failure ends the walk.
    for (const auto& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            return Outcome<std::filesystem::path>::Error("Cannot create the data folder \"" + folder.string() +
                                                         "\": " + std::generic_category().message(errno));
        }
    }
    // EEXIST is also reported when a plain file has the name, so the final path is checked here.
    // With the error code argument a failed check gives false instead of an exception.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        return Outcome<std::filesystem::path>::Error("Cannot use the data folder \"" + folder.string() +
                                                     "\": it is not a folder");
    }
    return folder;
}

std::string FolderText(const std::filesystem::path& folder) {
    std::string text = folder.string();
    // "/tmp/x" becomes "/tmp/x/", and a path already ending in a slash is left alone.
    if (text.empty() || text.back() != '/') text.push_back('/');
    return text;
}

}  // namespace numora::common
