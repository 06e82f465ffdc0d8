/*
 * Moves the calculator's settings between a CalculatorSettings value and ini text. At startup the
 * key is loaded, a missing file is written from the start values, and the file is then read back
 * over those values, so an absent entry keeps its start value. Writing builds every entry, checks
 * the values for line breaks and hands the lines to an atomic write. Reading goes from text lines
 * through a parsed ini form to one reader per section.
 */
#include "workspace/settings.h"

#include <array>
#include <charconv>
#include <optional>
#include <system_error>

#include "common/ascii_text.h"
#include "common/data_folder.h"
#include "common/text_file.h"

namespace numora::workspace {
namespace {

using common::IniFile;

// The whole text must be one decimal int: "12" and "+12" give 12, while "", "12px", " 12" and
// numbers outside the range of int give nullopt.
std::optional<int> ParseInteger(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars accepts a minus but no plus, so the plus is stripped first; without this test
        // "+-5" would then pass as -5.
        if (text.empty() || text.front() == '-') return std::nullopt;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> IntegerValue(const IniFile::Section& section, std::string_view key) {
    const auto* entry = common::FindEntry(section, key);
    if (entry == nullptr) return std::nullopt;
    return ParseInteger(entry->value);
}

void ReadFormPos(const IniFile::Section& section, FormPosition& pos) {
    // The count gates the whole section: five or seven entries leave pos untouched. With six, a
    // key that is missing or holds no integer keeps its start value while the others are still
    // applied.
    if (section.entries.size() != 6) return;
    const std::array<std::pair<std::string_view, int*>, 6> fields = {{
        {"Top", &pos.top},
        {"Left", &pos.left},
        {"Height", &pos.height},
        {"Width", &pos.width},
        {"Memo1Height", &pos.memo1Height},
        {"Memo2Height", &pos.memo2Height},
    }};
    for (const auto& [key, field] : fields) {
        if (auto value = IntegerValue(section, key)) *field = *value;
    }
}

void ReadView(const IniFile::Section& section, ViewSettings& view) {
    // At creation the items are checked; 0 acts as the click that unchecks one.
    const std::array<std::pair<std::string_view, bool*>, 3> items = {{
        {"StayOnTop", &view.stayOnTop},
        {"UserFunctions", &view.userFunctions},
        {"ErrorMessage", &view.errorMessage},
    }};
    for (const auto& [key, item] : items) {
        // Only 0 has an effect, so a 1 in the file does not switch on an item that is already
        // false in the start settings.
        if (auto value = IntegerValue(section, key); value && *value == 0) *item = false;
    }
    if (auto value = IntegerValue(section, "CurrencyType")) view.currency = *value != 0;
}

void ReadPaths(const IniFile::Section& section, PathSettings& paths) {
    const std::array<std::pair<std::string_view, std::string*>, 5> fields = {{
        {"FilePath", &paths.filePath},
        {"ConvFilePath", &paths.convFilePath},
        {"ConstFilePath", &paths.constFilePath},
        {"PTEFilePath", &paths.pteFilePath},
        {"ExchangeFileName", &paths.exchangeFileName},
    }};
    for (const auto& [key, field] : fields) {
        // An entry with an empty value still replaces the start path; only an absent key keeps it.
        if (const auto* entry = common::FindEntry(section, key)) *field = entry->value;
    }
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

common::Outcome<std::vector<std::string>> SettingsLines(const CalculatorSettings& s,
                                                        const std::filesystem::path& programFolder,
                                                        const common::SecretKey& key) {
    const std::string folder = common::FolderText(programFolder);
    // A path that is empty in memory is therefore the folder text, not empty, when the file is
    // read back.
    const auto orFolder = [&](const std::string& path) { return path.empty() ? folder : path; };
    const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };

    IniFile ini;
    ini.Add("FormPos", "Top", std::to_string(s.formPos.top));
    ini.Add("FormPos", "Left", std::to_string(s.formPos.left));
    ini.Add("FormPos", "Height", std::to_string(s.formPos.height));
    ini.Add("FormPos", "Width", std::to_string(s.formPos.width));
    ini.Add("FormPos", "Memo1Height", std::to_string(s.formPos.memo1Height));
    ini.Add("FormPos", "Memo2Height", std::to_string(s.formPos.memo2Height));
    ini.Add("View", "StayOnTop", flag(s.view.stayOnTop));
    ini.Add("View", "UserFunctions", flag(s.view.userFunctions));
    ini.Add("View", "ErrorMessage", flag(s.view.errorMessage));
    ini.Add("View", "CurrencyType", flag(s.view.currency));
    ini.Add("Paths", "FilePath", orFolder(s.paths.filePath));
    ini.Add("Paths", "ConvFilePath", orFolder(s.paths.convFilePath));
    ini.Add("Paths", "ConstFilePath", orFolder(s.paths.constFilePath));
    ini.Add("Paths", "PTEFilePath", orFolder(s.paths.pteFilePath));
    ini.Add("Paths", "ExchangeFileName", s.paths.exchangeFileName);
    ini.Add("Firebird", "UserName", s.firebird.userName);
    // Sealed before it enters the ini, so the line break check below sees the sealed text and not
    // the password itself.
    ini.Add("Firebird", "Password", key.Seal(s.firebird.password));

    // A value such as "a\nTop=5" would become two lines and read back as another entry. The error
    // names the key but does not show the value.
    for (const auto& section : ini.Sections()) {
        for (const auto& entry : section.entries) {
            if (HasLineBreak(entry.value)) {
                return common::Outcome<std::vector<std::string>>::Error(
                    "The settings were not saved: " + entry.key + " holds a line break");
            }
        }
    }
    return ini.ToLines();
}

common::Status WriteToIniFile(const std::filesystem::path& file, const CalculatorSettings& settings,
                              const std::filesystem::path& programFolder, const common::SecretKey& key) {
    auto lines = SettingsLines(settings, programFolder, key);
    if (!lines.ok()) return common::Status::Error(lines.error());
    return common::WriteTextFileAtomically(file, lines.value());
}

SettingsRead ReadSettings(const IniFile& ini, CalculatorSettings start, const common::SecretKey* key) {
    SettingsRead read;
    read.settings = std::move(start);
    CalculatorSettings& s = read.settings;
    if (const auto* section = ini.Find("FormPos")) ReadFormPos(*section, s.formPos);
    if (const auto* section = ini.Find("View")) ReadView(*section, s.view);
    if (const auto* section = ini.Find("Paths")) ReadPaths(*section, s.paths);
    // With any other entry count both login fields keep their start values, even if one of the two
    // keys is present.
    if (const auto* section = ini.Find("Firebird"); section != nullptr && section->entries.size() == 2) {
        if (const auto* user = common::FindEntry(*section, "UserName")) s.firebird.userName = user->value;
        if (const auto* stored = common::FindEntry(*section, "Password")) {
            auto revealed = common::RevealStoredSecret(stored->value, key);
            s.firebird.password = std::move(revealed.value);
            read.passwordWasClearText = revealed.wasClearText;
        }
    }
    return read;
}

SettingsRead ReadFromIniFile(const std::filesystem::path& file, CalculatorSettings start,
                             const common::SecretKey* key) {
    auto lines = common::ReadTextFile(file);
    if (!lines.ok()) {
        SettingsRead read;
        read.settings = std::move(start);
        read.error = lines.error();
        return read;
    }
    return ReadSettings(IniFile::Parse(lines.value()), std::move(start), key);
}

SettingsRead StartupSettings(const std::filesystem::path& file, const CalculatorSettings& start,
                             const std::filesystem::path& programFolder) {
    std::string error;
    auto key = common::SecretKey::LoadOrCreate(programFolder);
    if (!key.ok()) error = key.error();
    // Points into `key`, which lives until this function returns; null means that no key could be
    // had.
    const common::SecretKey* usable = key.ok() ? &key.value() : nullptr;

    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is missing counts as existing
    // and no new file is written in its place.
    const bool exists = std::filesystem::exists(std::filesystem::symlink_status(file, ec)) && !ec;
    // Without a key the password cannot be sealed, so no file is written.
    if (!exists && usable != nullptr) {
        if (auto written = WriteToIniFile(file, start, programFolder, *usable); !written.ok()) {
            error = written.message();
        }
    }
    SettingsRead read;
    // This test follows links, so a dangling one ends in the start settings, as does a file that
    // could not be written above.
    if (std::filesystem::exists(file, ec)) {
        read = ReadFromIniFile(file, start, usable);
    } else {
        read.settings = start;
    }
    // Both failures are kept, one per line, with the key or write error ahead of the read error.
    if (!error.empty()) read.error = read.error.empty() ? error : error + "\n" + read.error;
    return read;
}

}  // namespace numora::workspace
