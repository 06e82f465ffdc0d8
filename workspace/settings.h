#pragma once
// The calculator's settings file: [FormPos], [View], [Paths], [Firebird].
// Written in full every time, in a fixed order, with no empty lines; read
// with each section's own rules. The Firebird password is stored sealed
// (common/secrets), never in clear text.

#include <filesystem>
#include <string>
#include <vector>

#include "common/ini_file.h"
#include "common/outcome.h"
#include "common/secrets.h"

namespace numora::workspace {

// Main window geometry in pixels, stored for the window to apply.
struct FormPosition {
    int top = 242;
    int left = 273;
    int height = 443;
    int width = 300;
    int memo1Height = 113;  // definitions pane
    int memo2Height = 161;  // expressions pane

    bool operator==(const FormPosition&) const = default;
};

// The View items' checks and the Format mode.
struct ViewSettings {
    bool stayOnTop = true;
    bool userFunctions = true;  // definitions pane shown
    bool errorMessage = true;   // detailed messages instead of "ERROR"
    bool currency = false;      // Format mode Currency, else Scientific

    bool operator==(const ViewSettings&) const = default;
};

struct PathSettings {
    // Written: the workspace file name. Read back: the Open dialog's initial folder.
    std::string filePath;
    std::string convFilePath;
    std::string constFilePath;
    std::string pteFilePath;
    std::string exchangeFileName;

    bool operator==(const PathSettings&) const = default;
};

struct FirebirdLogin {
    std::string userName = "sysdba";
    std::string password = "plumtreex";  // clear in memory only

    bool operator==(const FirebirdLogin&) const = default;
};

// The state the settings file holds; default-constructed it is a new
// program's state.
struct CalculatorSettings {
    FormPosition formPos;
    ViewSettings view;
    PathSettings paths;
    FirebirdLogin firebird;

    bool operator==(const CalculatorSettings&) const = default;
};

// The settings file's lines (`WriteToIniFile`'s content). Empty paths other
// than ExchangeFileName are written as `programFolder` with its trailing "/".
// Fails when a value holds a line break, which the ini form cannot hold.
common::Outcome<std::vector<std::string>> SettingsLines(const CalculatorSettings& settings,
                                                        const std::filesystem::path& programFolder,
                                                        const common::SecretKey& key);

// `WriteToIniFile`: writes the whole file atomically; a failed save leaves
// the previous file as it was.
common::Status WriteToIniFile(const std::filesystem::path& file, const CalculatorSettings& settings,
                              const std::filesystem::path& programFolder, const common::SecretKey& key);

struct SettingsRead {
    CalculatorSettings settings;
    // The stored password was not sealed with our key (a clear value from an
    // older file, or a seal that does not open): it is used as it is and
    // sealed at the next save.
    bool passwordWasClearText = false;
    std::string error;  // the file could not be read: settings are `start`
};

// Applies a settings file to `start` (the window's state at creation):
// [FormPos] only with exactly six entries, each integer value by its key;
// [View] 0 unchecks an item, another integer leaves it, CurrencyType 0 is
// Scientific and any other integer Currency; [Paths] as read; [Firebird]
// only with exactly two entries, the password unsealed with `key` when that
// works. Values that are not integers where integers belong are skipped.
SettingsRead ReadSettings(const common::IniFile& ini, CalculatorSettings start, const common::SecretKey* key);

// Reads the settings file; an unreadable file leaves `start` and says why.
SettingsRead ReadFromIniFile(const std::filesystem::path& file, CalculatorSettings start,
                             const common::SecretKey* key);

// Window creation's part: writes the file from `start` when it is missing,
// then reads it. A key that cannot be had, or a write that fails, is
// reported in `error` (the read still happens when the file exists).
SettingsRead StartupSettings(const std::filesystem::path& file, const CalculatorSettings& start,
                             const std::filesystem::path& programFolder);

}  // namespace numora::workspace
