#include "constants/con_file.h"

#include "common/ascii_text.h"
#include "common/text_file.h"
#include "constants/library_messages.h"

namespace numora::constants {

namespace {

constexpr std::string_view kCommentMark = "//";

}  // namespace

common::Outcome<ConstantsLibrary> ParseConFile(const std::vector<std::string>& lines) {
    ConstantsLibrary library;
    int category = -1;
    for (const std::string& raw : lines) {
        const std::string_view line = common::TrimBlanks(raw);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            std::string_view name = line.substr(1);
            if (const auto close = name.find(']'); close != std::string_view::npos) name = name.substr(0, close);
            auto added = library.AddCategory(name);
            if (!added.ok()) return common::Outcome<ConstantsLibrary>::Error(added.error());
            // Only adding a category reorders the categories, so this index
            // holds until the next header.
            category = added.value();
            continue;
        }
        if (category < 0) continue;  // ini readers skip what comes before the first section
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            return common::Outcome<ConstantsLibrary>::Error(std::string(kMissingEquals) + std::string(line));
        }
        const std::string_view name = line.substr(0, equals);
        std::string_view value = line.substr(equals + 1);
        std::string_view description;
        if (const auto mark = value.find(kCommentMark); mark != std::string_view::npos) {
            description = value.substr(mark + kCommentMark.size());
            value = value.substr(0, mark);
        }
        auto added = library.AddConstant(category, name, value, description);
        if (!added.ok()) return common::Outcome<ConstantsLibrary>::Error(added.error());
    }
    return library;
}

std::vector<std::string> ConFileLines(const ConstantsLibrary& library) {
    std::vector<std::string> lines;
    for (const LibraryCategory& category : library.Categories()) {
        lines.push_back("[" + category.name + "]");
        for (const LibraryConstant& constant : category.constants) {
            lines.push_back(constant.name + "=" + constant.rec.Value + " //" + constant.rec.Description);
        }
        lines.emplace_back();
    }
    return lines;
}

const std::vector<std::string>& DefaultLibraryLines() {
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

ConstantsLibrary DefaultLibrary() {
    // The built-in lines always parse; a failure here is a broken build.
    return ParseConFile(DefaultLibraryLines()).value();
}

common::Outcome<ConstantsLibrary> ReadConFile(const std::filesystem::path& file) {
    auto lines = common::ReadTextFile(file);
    if (!lines.ok()) return common::Outcome<ConstantsLibrary>::Error(lines.error());
    return ParseConFile(lines.value());
}

common::Status WriteConFile(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    return common::WriteTextFileAtomically(file, lines);
}

}  // namespace numora::constants
