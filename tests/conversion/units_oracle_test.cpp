// GNU units as an oracle for the built-in table: every definition, both
// ways, agrees with `units` within the precision of its own constants (one
// unit in the last written digit of each number; the numbers of a power
// such as 2^20 are exact).

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/value_text.h"
#include "tests/conversion/conversion_rig.h"

// Converts the value 7 through each definition of the built-in table in both directions and
// compares the result with what the units program prints. The test walks categories and
// definitions, translates both unit names through kUnitsNames, and calls RunUnits for the expected
// number and ConvertSteps for the actual one. Precision derives the allowed relative error from
// the text of the expression being tested, so coarse constants get a wide margin and long ones a
// narrow margin. A table unit without an entry in kUnitsNames stops the test.
extern char** environ;

namespace numora::conversion_test {
namespace {

// Table name -> GNU units name, by "category/unit".
const std::map<std::string, std::string> kUnitsNames = {
    {"Angles/pi radians", "pi radian"}, {"Angles/degrees", "deg"}, {"Angles/gradients", "grade"},
    {"Angles/minutes", "arcmin"}, {"Angles/seconds", "arcsec"}, {"Angles/circles", "circle"},
    {"Angles/quadrants", "quadrant"},
    // The table's megabyte and kilobyte are binary.
    {"Bits & Bytes/megabytes", "MiB"}, {"Bits & Bytes/kilobytes", "KiB"}, {"Bits & Bytes/bytes", "byte"},
    {"Bits & Bytes/bits (micro)", "bit"},
    {"Capacity/gallons", "gallon"}, {"Capacity/quarts", "quart"}, {"Capacity/pints", "pint"},
    {"Capacity/gills", "gill"}, {"Capacity/fluid ounces", "floz"}, {"Capacity/liters", "liter"},
    {"Capacity/deciliters", "deciliter"}, {"Capacity/centiliters", "centiliter"},
    {"Capacity/milliliters", "milliliter"}, {"Capacity/cups", "cup"}, {"Capacity/tablespoons", "tbsp"},
    {"Capacity/teaspoons", "tsp"},
    {"Current/A", "A"}, {"Current/C/s", "C/s"}, {"Current/mA", "mA"}, {"Current/uA", "uA"},
    {"Energy/J", "J"}, {"Energy/ft lb", "ft lbf"}, {"Energy/ergs", "erg"}, {"Energy/cal", "cal_IT"},
    {"Energy/Btu", "britishthermalunit"}, {"Energy/eV", "eV"}, {"Energy/MeV", "MeV"}, {"Energy/kWh", "kWh"},
    {"Energy/kJ", "kJ"}, {"Energy/L atm", "L atm"},
    {"Length/megameters", "megameter"}, {"Length/kilometers", "km"}, {"Length/hectometers", "hectometer"},
    {"Length/dekameters", "dekameter"}, {"Length/meters", "m"}, {"Length/decimeters", "decimeter"},
    {"Length/centimeters", "cm"}, {"Length/millimeters", "mm"}, {"Length/micrometers", "micrometer"},
    {"Length/nanometers", "nm"}, {"Length/angstroms", "angstrom"}, {"Length/inches", "inch"},
    {"Length/leagues", "league"}, {"Length/miles", "mile"}, {"Length/nautical miles", "nmi"},
    {"Length/furlongs", "furlong"}, {"Length/rods", "rod"}, {"Length/yards", "yd"}, {"Length/fathoms", "fathom"},
    {"Length/feet", "ft"}, {"Length/mils", "mil"}, {"Length/picas", "computerpica"},
    {"Length/points", "computerpoint"}, {"Length/lightyears", "lightyear"},
    {"Power/hp", "hp"}, {"Power/ft lb/s", "ft lbf/s"}, {"Power/W", "W"}, {"Power/J/s", "J/s"}, {"Power/kW", "kW"},
    {"Pressure/kPa", "kPa"}, {"Pressure/Pa", "Pa"}, {"Pressure/atm", "atm"}, {"Pressure/bar", "bar"},
    {"Pressure/mm Hg", "mmHg"}, {"Pressure/lb/in^2", "lbf/in^2"}, {"Pressure/cm Hg", "cm Hg"},
    {"Pressure/N/m^2", "N/m^2"}, {"Pressure/torr", "torr"}, {"Pressure/lb/ft^2", "lbf/ft^2"},
    {"Temperature/Celcius", "tempC"}, {"Temperature/Fahrenheit", "tempF"}, {"Temperature/Kelvin", "tempK"},
    {"Temperature/Rankine", "tempR"},
    {"Time/years", "commonyear"}, {"Time/days", "day"}, {"Time/hours", "hr"}, {"Time/minutes", "min"},
    {"Time/seconds", "s"},
    {"Weight/tons (metric)", "tonne"}, {"Weight/kilograms", "kg"}, {"Weight/hectograms", "hectogram"},
    {"Weight/dekagrams", "dekagram"}, {"Weight/grams", "g"}, {"Weight/decigrams", "decigram"},
    {"Weight/centigrams", "centigram"}, {"Weight/milligrams", "mg"}, {"Weight/tons (ST)", "shortton"},
    {"Weight/hundredweights", "hundredweight"}, {"Weight/pounds", "lb"}, {"Weight/ounces", "oz"},
    {"Weight/drams", "dram"}, {"Weight/grains", "grain"}, {"Weight/carats", "carat"},
};

// `units -t -d 15 FROM TO`, run without a shell; its first output line.
std::string RunUnits(const std::string& from, const std::string& to) {
    int out[2];
    // An empty string stands for no answer, whether the pipe, the spawn or the program is at
    // fault; the test asserts on it before parsing a number.
    if (::pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Each element reaches the program as one argument, so spaces, parentheses and "^" in names
    // such as "lbf/in^2" need no quoting. The -t option asks for the bare number and -d 15 for
    // fifteen significant digits.
    std::vector<std::string> args = {"units", "-t", "-d", "15", from, to};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // posix_spawnp finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The result is an error number, zero on success; the program is looked up through PATH.
    const int spawned = posix_spawnp(&pid, "units", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    // Without a successful spawn pid names no child, so the wait below must not be reached.
    if (spawned != 0) return {};
    int status = 0;
    ::waitpid(pid, &status, 0);
    // If there is no newline, find returns npos and substr keeps the whole text.
    return text.substr(0, text.find('\n'));
}

// One unit in the last written digit of every number of `text`, relative
// to the number; the base and exponent of a power count as exact.
double Precision(const std::string& text) {
    // Relative errors of factors add up to first order, so the numbers' shares are summed. For
    // "x*2.54" the only share is 0.01/2.54, about 0.0039; for "x/1024" it is 1/1024, about
    // 0.00098.
    double relative = 0;
    // The loop header does not advance i; each path through the body must move it on, or the scan
    // would never end.
    for (std::size_t i = 0; i < text.size();) {
        // Letters, operators and signs are passed over, so a minus sign has no effect and the
        // values read are never negative. The cast is needed because isdigit is undefined for
        // negative char values.
        if (!std::isdigit(static_cast<unsigned char>(text[i])) && text[i] != '.') {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) ++i;
        const std::string mantissa = text.substr(start, i - start);
        int exponent = 0;
        // The bound on i + 1 keeps the look at text[j] below inside the string.
        if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
            std::size_t j = i + 1;
            if (text[j] == '-' || text[j] == '+') ++j;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
            // The sign belongs to the substring: for "6.25E-3" stoi receives "-3".
            exponent = std::stoi(text.substr(i + 1, j - i - 1));
            i = j;
        }
        // In "2^20" the 2 is followed by "^" and the 20 is preceded by it, so both are left out.
        // Since i already stands past the number, continue is enough to go on.
        const bool power = (start > 0 && text[start - 1] == '^') || (i < text.size() && text[i] == '^');
        if (power) continue;
        const auto dot = mantissa.find('.');
        // Digits after the point fix the place of the last digit: "2.54" has 2, a number without a
        // point has 0.
        const int decimals = dot == std::string::npos ? 0 : static_cast<int>(mantissa.size() - dot - 1);
        const double value = std::stod(mantissa) * std::pow(10.0, exponent);
        // The exponent shifts that place too: "1.5e3" gives 10^(3-1)/1500, about 0.067.
        relative += std::pow(10.0, exponent - decimals) / value;
    }
    return relative;
}

TEST(UnitsOracle, EveryDefaultDefinitionAgreesBothWays) {
    ConversionRig rig;
    rig.StartChecked();
    // A trial conversion first, so a missing program is reported once with its package name and
    // not as a failing table entry.
    ASSERT_FALSE(RunUnits("1 m", "cm").empty()) << "GNU units (Debian package units) is needed";
    // The input must not be zero: a purely proportional conversion would then expect 0, and a
    // tolerance relative to 0 would leave no room at all.
    const double value = 7;
    int compared = 0;
    for (int c = 0; c < rig.session.Table().CategoryCount(); ++c) {
        const auto& category = rig.session.Table().Category(c);
        const bool temperature = category.name == "Temperature";
        for (const auto& d : category.list.definitions) {
            for (const bool forward : {true, false}) {
                const int from = forward ? d.unitA : d.unitB;
                const int to = forward ? d.unitB : d.unitA;
                const std::string fromName = category.list.UnitName(from);
                const std::string toName = category.list.UnitName(to);
                // The category is part of the key because unit names repeat: "minutes" is arcmin
                // under Angles but min under Time.
                const auto fromUnits = kUnitsNames.find(category.name + "/" + fromName);
                const auto toUnits = kUnitsNames.find(category.name + "/" + toName);
                ASSERT_NE(fromUnits, kUnitsNames.end()) << fromName;
                ASSERT_NE(toUnits, kUnitsNames.end()) << toName;
                // GNU units treats temperature scales as functions, written tempC(7), because
                // their zero points differ; other units are written as a product such as "7 km".
                const std::string quantity = temperature ? fromUnits->second + "(" + RealToText(value) + ")"
                                                         : RealToText(value) + " " + fromUnits->second;
                const std::string answer = RunUnits(quantity, toUnits->second);
                ASSERT_FALSE(answer.empty()) << quantity << " -> " << toUnits->second;
                const double expected = std::stod(answer);
                const auto run = rig.session.ConvertSteps(c, from, to, EvalValue::Real(value));
                ASSERT_TRUE(run.ok);
                // One step means that the definition itself was used and not a detour through
                // other units, whose constants the tolerance below would not account for.
                ASSERT_EQ(run.chain.size(), 1u) << fromName << " -> " << toName;
                const double got = AsDouble(run.result);
                // The floor covers torr = mm Hg (x): the torr is 101325/760 Pa,
                // 1.4e-7 away from the conventional millimetre of mercury.
                const double tolerance = Precision(d.expressions[forward ? 0 : 1]) + 1e-6;
                EXPECT_LE(std::fabs(got - expected), tolerance * std::fabs(expected))
                    << category.name << ": " << value << " " << fromName << " -> " << toName << " gave " << got
                    << ", units says " << expected;
                ++compared;
            }
        }
    }
    // Guards against a loop that silently covers less: 89 definitions in two directions make 178
    // comparisons, and adding or removing a definition means changing this number.
    EXPECT_EQ(compared, 2 * 89);
}

}  // namespace
}  // namespace numora::conversion_test
