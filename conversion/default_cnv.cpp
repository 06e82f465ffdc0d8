/*
 * Turns a constant table of unit conversions into the text lines of a definition file. Each row
 * joins two units of one category by a formula in each direction and gives both units a position.
 * DefaultCnvLines walks the rows once, in order, and opens a new section whenever the category
 * changes, so the rows of a category must stand together. Formulas are copied as text and not
 * evaluated, so a mistake in one passes through unnoticed.
 */
#include "conversion/default_cnv.h"

#include <string_view>

namespace numora::conversion {
namespace {

// The views point at string literals, so the table can be constexpr and needs no allocation. Names
// and formulas must satisfy IsValidCategoryName and IsValidField, which are not called here: a `:`
// inside a unit name would look like a field separator.
struct DefaultRow {
    std::string_view category;
    std::string_view unitA;
    std::string_view unitB;
    // Written in x, the value in unitA. For Celcius to Fahrenheit, "1.8*x+32" takes 100 to 212.
    std::string_view aToB;
    // Must undo aToB, as nothing here derives one from the other: "(x-32)*5/9" takes 212 back to
    // 100. Where a factor is rounded, both directions use the same rounded figure, as in "x*0.738"
    // and "x/0.738", so a round trip does not drift by the rounding.
    std::string_view bToA;
    // A unit named in several rows of a category repeats its position in each; "degrees" stands at
    // 452, 304 in all four of its rows. Change them together, because TRecList::InsertUnitOnly
    // keeps the first position given for a name and ignores later ones.
    int xA, yA, xB, yB;
};

// Category by category, rows in their file order.
constexpr DefaultRow kDefaultRows[] = {
    {"Angles", "pi radians", "degrees", "x*180", "x/180", 674, 287, 452, 304},
    {"Angles", "pi radians", "gradients", "x*200", "x/200", 674, 287, 677, 467},
    {"Angles", "degrees", "minutes", "x*60", "x/60", 452, 304, 453, 468},
    {"Angles", "minutes", "seconds", "x*60", "x/60", 453, 468, 235, 462},
    {"Angles", "circles", "degrees", "x*360", "x/360", 444, 118, 452, 304},
    {"Angles", "quadrants", "degrees", "x*90", "x/90", 254, 284, 452, 304},
    {"Bits & Bytes", "megabytes", "bytes", "x*2^20", "x/(2^20)", 233, 468, 398, 373},
    {"Bits & Bytes", "kilobytes", "bytes", "x*2^10", "x/(2^10)", 573, 470, 398, 373},
    {"Bits & Bytes", "bytes", "bits (micro)", "x*8", "x/8", 398, 373, 402, 207},
    {"Capacity", "gallons", "quarts", "x*4", "x/4", 275, 235, 588, 294},
    {"Capacity", "quarts", "pints", "x*2", "x/2", 588, 294, 688, 421},
    {"Capacity", "pints", "gills", "x*4", "x/4", 688, 421, 524, 574},
    {"Capacity", "gills", "fluid ounces", "x*4", "x/4", 524, 574, 254, 502},
    {"Capacity", "gallons", "liters", "x*3.785", "x/3.785", 275, 235, 423, 94},
    {"Capacity", "liters", "deciliters", "x*10", "x/10", 423, 94, 668, 154},
    {"Capacity", "deciliters", "centiliters", "x*10", "x/10", 668, 154, 733, 270},
    {"Capacity", "centiliters", "milliliters", "x*10", "x/10", 733, 270, 788, 397},
    {"Capacity", "cups", "fluid ounces", "x*8", "x/8", 234, 298, 254, 502},
    {"Capacity", "fluid ounces", "tablespoons", "x*2", "x/2", 254, 502, 413, 353},
    {"Capacity", "tablespoons", "teaspoons", "x*3", "x/3", 413, 353, 584, 393},
    {"Current", "A", "C/s", "x", "x", 361, 257, 527, 361},
    {"Current", "A", "mA", "x*1000", "x/1000", 361, 257, 223, 371},
    {"Current", "A", "uA", "x*1000000", "x/1000000", 361, 257, 330, 91},
    {"Energy", "J", "ft lb", "x*0.738", "x/0.738", 433, 227, 275, 125},
    {"Energy", "J", "ergs", "x*10^7", "x/10^7", 433, 227, 357, 417},
    {"Energy", "cal", "J", "x*4.186", "x/4.186", 638, 330, 433, 227},
    {"Energy", "Btu", "cal", "x*252", "x/252", 644, 502, 638, 330},
    {"Energy", "eV", "J", "x*1.6e-19", "x/1.6e-19", 458, 67, 433, 227},
    {"Energy", "MeV", "eV", "x*10^6", "x/10^6", 685, 66, 458, 67},
    {"Energy", "kWh", "J", "x*3.6e6", "x/3.6e6", 632, 169, 433, 227},
    {"Energy", "kJ", "J", "x*1000", "x/1000", 242, 299, 433, 227},
    {"Energy", "L atm", "J", "x*101.3", "x/101.3", 522, 428, 433, 227},
    {"Length", "megameters", "kilometers", "x*1000", "x/1000", 949, 127, 685, 205},
    {"Length", "kilometers", "hectometers", "x*10", "x/10", 685, 205, 783, 52},
    {"Length", "hectometers", "dekameters", "x*10", "x/10", 783, 52, 572, 74},
    {"Length", "dekameters", "meters", "x*10", "x/10", 572, 74, 279, 205},
    {"Length", "meters", "decimeters", "x*10", "x/10", 279, 205, 173, 382},
    {"Length", "decimeters", "centimeters", "x*10", "x/10", 173, 382, 207, 567},
    {"Length", "centimeters", "millimeters", "x*10", "x/10", 207, 567, 54, 442},
    {"Length", "millimeters", "micrometers", "x*1000", "x/1000", 54, 442, 74, 226},
    {"Length", "micrometers", "nanometers", "x*1000", "x/1000", 74, 226, 148, 79},
    {"Length", "nanometers", "angstroms", "x*10", "x/10", 148, 79, 355, 31},
    {"Length", "inches", "centimeters", "x*2.54", "x/2.54", 423, 603, 207, 567},
    {"Length", "leagues", "miles", "x*3", "x/3", 530, 252, 820, 243},
    {"Length", "miles", "furlongs", "x*8", "x/8", 820, 243, 940, 346},
    {"Length", "nautical miles", "meters", "x*1852", "x/1852", 191, 126, 279, 205},
    {"Length", "furlongs", "rods", "x*40", "x/40", 940, 346, 671, 362},
    {"Length", "rods", "yards", "x*5.5", "x/5.5", 671, 362, 525, 422},
    {"Length", "fathoms", "feet", "x*6", "x/6", 640, 153, 416, 227},
    {"Length", "yards", "feet", "x*3", "x/3", 525, 422, 416, 227},
    {"Length", "feet", "inches", "x*12", "x/12", 416, 227, 423, 603},
    {"Length", "inches", "mils", "x*1000", "x/1000", 423, 603, 738, 634},
    {"Length", "picas", "points", "x*12", "x/12", 784, 516, 948, 402},
    {"Length", "picas", "inches", "x/6", "x*6", 784, 516, 423, 603},
    {"Length", "lightyears", "meters", "x*9.461*10^15", "x/(9.461*10^15)", 333, 499, 279, 205},
    {"Power", "hp", "ft lb/s", "x*550", "x/550", 605, 136, 390, 138},
    {"Power", "W", "ft lb/s", "x*0.738", "x/0.738", 397, 306, 390, 138},
    {"Power", "W", "J/s", "x", "x", 397, 306, 562, 435},
    {"Power", "kW", "W", "x*1000", "x/1000", 264, 412, 397, 306},
    {"Pressure", "kPa", "Pa", "x*1000", "x/1000", 386, 248, 562, 242},
    {"Pressure", "atm", "kPa", "x*101.325", "x/101.325", 313, 62, 386, 248},
    {"Pressure", "bar", "Pa", "x*1e5", "x/1e5", 765, 331, 562, 242},
    {"Pressure", "mm Hg", "Pa", "x*133.322", "x/133.322", 529, 390, 562, 242},
    {"Pressure", "lb/in^2", "kPa", "x*6.894757", "x/6.894757", 224, 329, 386, 248},
    {"Pressure", "cm Hg", "mm Hg", "x*10", "x/10", 362, 458, 529, 390},
    {"Pressure", "Pa", "N/m^2", "x", "x", 562, 242, 786, 161},
    {"Pressure", "torr", "mm Hg", "x", "x", 705, 505, 529, 390},
    {"Pressure", "lb/ft^2", "Pa", "x*47.88", "x/47.88", 527, 47, 562, 242},
    {"Temperature", "Celcius", "Fahrenheit", "1.8*x+32", "(x-32)*5/9", 409, 244, 597, 244},
    {"Temperature", "Celcius", "Kelvin", "x+273.15", "x-273.15", 409, 244, 404, 66},
    {"Temperature", "Fahrenheit", "Rankine", "x+459.67", "x-459.67", 597, 244, 589, 414},
    {"Time", "years", "days", "x*365", "x/365", 323, 128, 329, 291},
    {"Time", "days", "hours", "x*24", "x/24", 329, 291, 592, 298},
    {"Time", "hours", "minutes", "x*60", "x/60", 592, 298, 597, 446},
    {"Time", "minutes", "seconds", "x*60", "x/60", 597, 446, 338, 438},
    {"Weight", "tons (metric)", "kilograms", "x*1000", "x/1000", 67, 80, 428, 49},
    {"Weight", "kilograms", "hectograms", "x*10", "x/10", 428, 49, 104, 209},
    {"Weight", "hectograms", "dekagrams", "x*10", "x/10", 104, 209, 79, 372},
    {"Weight", "dekagrams", "grams", "x*10", "x/10", 79, 372, 166, 497},
    {"Weight", "grams", "decigrams", "x*10", "x/10", 166, 497, 277, 592},
    {"Weight", "decigrams", "centigrams", "x*10", "x/10", 277, 592, 441, 526},
    {"Weight", "centigrams", "milligrams", "x*10", "x/10", 441, 526, 639, 557},
    {"Weight", "tons (ST)", "hundredweights", "x*20", "x/20", 853, 429, 852, 171},
    {"Weight", "hundredweights", "pounds", "x*100", "x/100", 852, 171, 610, 166},
    {"Weight", "pounds", "ounces", "x*16", "x/16", 610, 166, 630, 436},
    {"Weight", "ounces", "drams", "x*16", "x/16", 630, 436, 247, 429},
    {"Weight", "ounces", "grains", "x*437.5", "x/437.5", 630, 436, 312, 249},
    {"Weight", "carats", "milligrams", "x*200", "x/200", 836, 515, 639, 557},
    {"Weight", "kilograms", "pounds", "x*2.2046", "x/2.2046", 428, 49, 610, 166},
};

}  // namespace

// The result begins with "[Angles]" and "1=pi radians : degrees : x*180 : x/180 : 674 : 287 : 452
// : 304". With 89 rows, 11 headers and 10 empty lines between sections it has 110 entries, none of
// which carries a line ending.
std::vector<std::string> DefaultCnvLines() {
    std::vector<std::string> lines;
    // Starts empty, so the first row always differs from it and opens the first section. This
    // relies on no row having an empty category.
    std::string_view category;
    int row = 0;
    for (const auto& r : kDefaultRows) {
        // Compared with the previous row only: a category that came back further down would get a
        // second header and be numbered from 1 again.
        if (r.category != category) {
            // The empty line goes in front of a header instead of after a section, which is why
            // none follows the last one; the first header is exempt.
            if (!category.empty()) lines.emplace_back();
            category = r.category;
            // Numbers count within a category: the seventh row of the table, megabytes to bytes,
            // is written as "1=".
            row = 0;
            lines.push_back("[" + std::string(category) + "]");
        }
        std::string line = std::to_string(++row) + "=";
        // The order fixes what each field means; swapping the two formulas here would reverse the
        // direction of every conversion.
        for (std::string_view field : {r.unitA, r.unitB, r.aToB, r.bToA}) {
            line += field;
            line += " : ";
        }
        // The loop has already put a separator after bToA, so xA follows directly and yB ends the
        // line: eight fields, seven separators.
        line += std::to_string(r.xA) + " : " + std::to_string(r.yA) + " : " + std::to_string(r.xB) + " : " +
                std::to_string(r.yB);
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace numora::conversion
