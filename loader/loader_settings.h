#pragma once
// The loader's settings file, zelfin.ini in its data folder: [FormPos]
// (window and group sizes), [Paths] (the Access and the Firebird file, and
// the feed address), [Firebird] (the user, the password sealed). The window
// writes it; the headless commands only read it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/secrets.h"
#include "exchange/firebird_database.h"
#include "loader/rate_download.h"

namespace numora::loader {

inline constexpr const char* kSettingsFileName = "zelfin.ini";
inline constexpr const char* kDefaultFirebirdUser = "sysdba";
inline constexpr const char* kDefaultFirebirdPassword = "plumtreex";

struct FormPosition {
    int top = 0, left = 0, height = 0, width = 0;
    int memo1Height = 0;  // the "XML:" group
    int memo2Height = 0;  // the "Date:" group
    bool operator==(const FormPosition&) const = default;
};

struct LoaderSettings {
    std::optional<FormPosition> position;
    std::string accessPath;    // [Paths] ExchangeFileName
    std::string firebirdPath;  // [Paths] FirebirdFileName
    std::string feedUrl;       // [Paths] FeedUrl; empty: the bank's address
    std::string days90Url;     // [Paths] Days90Url; the same for the last 90 days
    std::string historyUrl;    // [Paths] HistoryUrl; the same for the whole history
    exchange::FirebirdLogin login{kDefaultFirebirdUser, kDefaultFirebirdPassword};
    bool passwordWasClear = false;  // to be sealed at the next write
};

// [FormPos] counts only with exactly six entries, a value that is not an
// integer keeping the default; [Firebird] only with exactly two; [Paths]
// entries are taken as read. A password that does not unseal is clear text.
LoaderSettings ParseLoaderSettings(const std::vector<std::string>& lines, const common::SecretKey* key);
std::vector<std::string> LoaderSettingsLines(const LoaderSettings& settings, const common::SecretKey& key);

// The address of the bank's document of that kind: the settings' own, else
// the bank's.
QUrl DocumentUrl(const LoaderSettings& settings, FeedKind kind);

// Reads <folder>/zelfin.ini (defaults when missing), unsealing with the key
// already in the folder; never writes anything.
LoaderSettings ReadLoaderSettings(const std::filesystem::path& folder);

}  // namespace numora::loader
