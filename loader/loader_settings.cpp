/*
 * Turns the settings file into a LoaderSettings and back, and picks the address for each kind of
 * document. Reading starts from the defaults and overwrites what the file gives, so a missing file
 * or section still yields usable settings. Parser and writer depend on each other: the parser
 * counts the entries of two sections, so an entry added on one side must be added on the other.
 */
#include "loader/loader_settings.h"

#include <charconv>

#include "common/ini_file.h"
#include "common/text_file.h"
#include "loader/loader_messages.h"

namespace numora::loader {
namespace {

// The whole text must be one integer that fits an int. Empty text, "12px", " 12" and "+12" all
// give nullopt.
std::optional<int> ReadInt(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

LoaderSettings ParseLoaderSettings(const std::vector<std::string>& lines, const common::SecretKey* key) {
    const common::IniFile ini = common::IniFile::Parse(lines);
    LoaderSettings settings;
    if (const auto* section = ini.Find("FormPos"); section != nullptr && section->entries.size() == 6) {
        FormPosition position;
        const std::pair<const char*, int*> fields[] = {
            {"Top", &position.top},           {"Left", &position.left},
            {"Height", &position.height},     {"Width", &position.width},
            {"Memo1Height", &position.memo1Height}, {"Memo2Height", &position.memo2Height}};
        for (const auto& [name, field] : fields) {
            if (const auto* entry = common::FindEntry(*section, name)) {
                // An absent or unreadable entry leaves its field at 0, and the position as a whole
                // still counts.
                if (const auto value = ReadInt(entry->value)) *field = *value;
            }
        }
        settings.position = position;
    }
    // An entry that is present but empty overwrites too; for the three addresses that means the
    // default is used.
    if (const auto value = ini.Value("Paths", "ExchangeFileName")) settings.accessPath = *value;
    if (const auto value = ini.Value("Paths", "FirebirdFileName")) settings.firebirdPath = *value;
    if (const auto value = ini.Value("Paths", "FeedUrl")) settings.feedUrl = *value;
    if (const auto value = ini.Value("Paths", "Days90Url")) settings.days90Url = *value;
    if (const auto value = ini.Value("Paths", "HistoryUrl")) settings.historyUrl = *value;
    if (const auto* section = ini.Find("Firebird"); section != nullptr && section->entries.size() == 2) {
        const auto* user = common::FindEntry(*section, "UserName");
        const auto* password = common::FindEntry(*section, "Password");
        // Name and password are taken together or not at all, so a stored name is never paired
        // with the default password.
        if (user != nullptr && password != nullptr) {
            // The key may be null here, when the folder has none or it could not be loaded.
            const common::RevealedSecret secret = common::RevealStoredSecret(password->value, key);
            settings.login = {user->value, secret.value};
            settings.passwordWasClear = secret.wasClearText;
        }
    }
    return settings;
}

std::vector<std::string> LoaderSettingsLines(const LoaderSettings& settings, const common::SecretKey& key) {
    common::IniFile ini;
    // Without a position the section is left out; with one it gets exactly the six entries the
    // parser asks for.
    if (settings.position) {
        const FormPosition& p = *settings.position;
        ini.Add("FormPos", "Top", std::to_string(p.top));
        ini.Add("FormPos", "Left", std::to_string(p.left));
        ini.Add("FormPos", "Height", std::to_string(p.height));
        ini.Add("FormPos", "Width", std::to_string(p.width));
        ini.Add("FormPos", "Memo1Height", std::to_string(p.memo1Height));
        ini.Add("FormPos", "Memo2Height", std::to_string(p.memo2Height));
    }
    ini.Add("Paths", "ExchangeFileName", settings.accessPath);
    ini.Add("Paths", "FirebirdFileName", settings.firebirdPath);
    // An empty address is not written, so the file shows only addresses that were set.
    if (!settings.feedUrl.empty()) ini.Add("Paths", "FeedUrl", settings.feedUrl);
    if (!settings.days90Url.empty()) ini.Add("Paths", "Days90Url", settings.days90Url);
    if (!settings.historyUrl.empty()) ini.Add("Paths", "HistoryUrl", settings.historyUrl);
    ini.Add("Firebird", "UserName", settings.login.userName);
    // Sealed on each write, so a password that was read as clear text is stored sealed the next
    // time.
    ini.Add("Firebird", "Password", key.Seal(settings.login.password));
    return ini.ToLines();
}

QUrl DocumentUrl(const LoaderSettings& settings, FeedKind kind) {
    // A kind other than Daily or Days90 falls to the history address, so a new kind needs its own
    // branch here.
    const std::string& own = kind == FeedKind::Daily    ? settings.feedUrl
                             : kind == FeedKind::Days90 ? settings.days90Url
                                                        : settings.historyUrl;
    if (!own.empty()) return QUrl(QString::fromStdString(own));
    return FeedUrl(QString::fromLatin1(messages::kDefaultFeedHost), kind);
}

LoaderSettings ReadLoaderSettings(const std::filesystem::path& folder) {
    const auto file = folder / kSettingsFileName;
    if (!std::filesystem::exists(file)) return {};
    const auto lines = common::ReadTextFile(file);
    // A file that cannot be read gives the defaults, just like a missing one; the caller is not
    // told which it was.
    if (!lines.ok()) return {};
    std::optional<common::SecretKey> key;
    // LoadOrCreate could make a key, so it is called only when the key file exists; this keeps
    // reading free of writes.
    if (std::filesystem::exists(folder / std::string(common::kKeyFileName))) {
        auto loaded = common::SecretKey::LoadOrCreate(folder);
        if (loaded.ok()) key = loaded.value();
    }
    // The pointer refers to the local key, which lives until the call has returned.
    return ParseLoaderSettings(lines.value(), key ? &*key : nullptr);
}

}  // namespace numora::loader
