/*
 * Reads .con text into a ConstantsLibrary and turns a library back into lines. ReadConFile loads
 * the text and ParseConFile walks it once, passing each name and constant through the library's
 * own checks before FromChecked sorts the result. ConFileLines goes the other way and writes a
 * form that the parser reads back to the same texts. The default library takes the same path as a
 * file on disk: its lines are parsed, not built by hand.
 */
#include "constants/con_file.h"

#include <unordered_set>

#include "common/ascii_text.h"
#include "common/text_file.h"
#include "constants/library_messages.h"

namespace numora::constants {

namespace {

constexpr std::string_view kCommentMark = "//";

}  // namespace

common::Outcome<ConstantsLibrary> ParseConFile(common::LineSource lines, std::string_view file) {
    // The categories are gathered first and sorted once at the end: inserting
    // each name into its sorted place would move half the list every time.
    // Duplicates are found by the folded names met so far, so the first
    // refused line is the one the line-by-line reading refuses.
    std::vector<LibraryCategory> categories;
    std::unordered_set<std::string> categoryKeys;
    // Cleared at each header, so two categories may hold the same constant name while one category
    // may not.
    std::unordered_set<std::string> constantKeys;  // of the current category
    std::string error;
    std::size_t firstStrayLine = 0;  // text before any section
    // Sets the error and returns false, so a branch of the walk can record its message and stop in
    // one statement. Without a file name the message stands alone.
    const auto refuse = [&](std::size_t number, std::string message) {
        error = file.empty() ? std::move(message) : common::FileLineMessage(file, number, message);
        return false;
    };
    lines.ForEach([&](std::string_view raw, std::size_t number) {
        // Trimming comes first, so an indented "[" or ";" still counts as the first character of
        // its line.
        const std::string_view line = common::TrimBlanks(raw);
        if (line.empty() || line.front() == ';') return true;
        if (line.front() == '[') {
            std::string_view name = line.substr(1);
            // Whatever follows the first "]" is dropped, and a missing "]" is accepted: "[Units]
            // old" and "[Units" both give "Units".
            if (const auto close = name.find(']'); close != std::string_view::npos) name = name.substr(0, close);
            const std::string_view trimmed = common::TrimBlanks(name);
            if (auto check = CheckCategoryName(trimmed); !check.ok()) return refuse(number, check.message());
            if (!categoryKeys.insert(common::ToLowerAscii(trimmed)).second) {
                return refuse(number, DuplicateMessage(trimmed));
            }
            categories.push_back({std::string(trimmed), {}});
            constantKeys.clear();
            return true;
        }
        if (categories.empty()) {
            // ini readers skip what comes before the first section
            if (firstStrayLine == 0) firstStrayLine = number;
            return true;
        }
        // Only the first "=" splits, so a value may hold more of them. A line such as "// note" is
        // no comment here: it has no "=" and is refused once a section is open.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            return refuse(number, std::string(kMissingEquals) + common::QuotedLine(line));
        }
        std::string_view value = line.substr(equals + 1);
        std::string_view description;
        if (const auto mark = value.find(kCommentMark); mark != std::string_view::npos) {
            // The description must be taken before the value is cut, since both come from the same
            // view. For "R = 5 // (1/m)" the value becomes " 5 " and the description " (1/m)";
            // CheckedConstant trims the value but keeps the description's leading blank.
            description = value.substr(mark + kCommentMark.size());
            value = value.substr(0, mark);
        }
        auto constant = CheckedConstant(line.substr(0, equals), value, description);
        if (!constant.ok()) return refuse(number, constant.error());
        if (!constantKeys.insert(common::ToLowerAscii(constant.value().name)).second) {
            return refuse(number, DuplicateMessage(constant.value().name));
        }
        // The constant is moved out only here, after its name has served for the duplicate key and
        // the message.
        categories.back().constants.push_back(std::move(constant).value());
        return true;
    });
    // Text without a single section is some other kind of file, not an empty library.
    if (error.empty() && categories.empty() && firstStrayLine != 0) refuse(firstStrayLine, std::string(kNotALibrary));
    // A file that is empty or holds only comments gets past this with no categories and gives an
    // empty library.
    if (!error.empty()) return common::Outcome<ConstantsLibrary>::Error(error);
    return ConstantsLibrary::FromChecked(std::move(categories));
}

common::Outcome<ConstantsLibrary> ParseConFile(const std::vector<std::string>& lines, std::string_view file) {
    return ParseConFile(common::LineSource(lines), file);
}

std::vector<std::string> ConFileLines(const ConstantsLibrary& library) {
    std::vector<std::string> lines;
    for (const LibraryCategory& category : library.Categories()) {
        lines.push_back("[" + category.name + "]");
        for (const LibraryConstant& constant : category.constants) {
            // The blank before "//" keeps a value ending in "/" whole: "1/" is written as "1/ //",
            // while "1///" would be read back as "1". Nothing is put after the mark, because the
            // parser would take it as part of the description.
            lines.push_back(constant.name + "=" + constant.rec.Value + " //" + constant.rec.Description);
        }
        lines.emplace_back();
    }
    return lines;
}

const std::vector<std::string>& DefaultLibraryLines() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::string> lines = {
        "[Physical constants]",
        "Speed_of_light_in_vacuum = 299792458 //(m/s)",
        "Elementary_charge = 1.60217738E-019 //(C)",
        "Electron_mass = 9.1093897E-031 //(kg)",
        "Proton_mass = 1.672623E-027 //(kg)",
        "Neutron_mass = 1.6749286E-027 //(kg)",
        "Muon_mass = 1.8835326E-028 //(kg)",
        "Electron_charge_to_mass_ratio = 175881961000 //(C/kg)",
        "Permittivity_constant = 8.85418781762E-012 //(F/m)",
        "Permeability_constant = 1.25663706143E-006 //(H/m)",
        "Planck_constant = 6.6260754E-034 //(J*s)",
        "Electron_Compton_wavelength = 2.42631058E-012 //(m)",
        "Universal_gas_constant = 8.31451 //(J/mol*K)",
        "Avogadro_constant = 6.0221367E+023 //(1/mol)",
        "Boltzmann_constant = 1.380657E-023 //(J/K)",
        "Molar_volume_of_ideal_gas_at_STP = 0.02241409 //(m^3/mol)",
        "Faraday_constant = 96485.309 //(C/mol)",
        "Stefan_Boltzmann_constant = 5.6705E-008 //(W/m^2*K^4)",
        "Rydberg_constant = 10973731.534 // (1/m)",
        "Gravitational_constant = 6.6726E-011 // (m^3/s^2*kg)",
        "Bohr_radius = 5.29177249E-011 // (m)",
        "Electron_magnetic_moment = 9.28477E-024 //(J/T)",
        "Proton_magnetic_moment = 1.41060761E-026 //(J/T)",
        "Bohr_magneton = 9.2740154E-024 //(J/T)",
        "Nuclear_magneton = 5.0507865E-027 //(J/T)",
        "",
    };
    return lines;
}

// Parses anew on each call and returns a separate library. Its order is the sorted one, not that
// of the lines: Avogadro_constant comes first, not Speed_of_light_in_vacuum.
ConstantsLibrary DefaultLibrary() {
    // The built-in lines always parse; a failure here is a broken build.
    return ParseConFile(DefaultLibraryLines()).value();
}

common::Outcome<ConstantsLibrary> ReadConFile(const std::filesystem::path& file) {
    auto content = common::ReadTextFileContent(file);
    if (!content.ok()) return common::Outcome<ConstantsLibrary>::Error(content.error());
    return ParseConFile(content.value().Lines(), file.string());
}

common::Status WriteConFile(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    return common::WriteTextFileAtomically(file, lines);
}

}  // namespace numora::constants
