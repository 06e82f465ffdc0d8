/*
 * Fixed lookups behind an element's cell: category to caption and colours, state to text, and
 * property id to the element's own built-in string.
 */
#include "periodic/element.h"

#include <array>

namespace numora::periodic {

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// In the order of ElementCategory.
const std::array<CategoryStyle, 10> kStyles = {{
    {"Nonmetal", {255, 255, 163}, kBlack},
    {"Alkaline Metal", {226, 197, 225}, kBlack},
    {"Alkaline Earth Metal", {0, 194, 240}, kBlack},
    {"Transition Metal", {180, 180, 212}, kBlack},
    {"Lanthanoid", {0, 102, 0}, kWhite},
    {"Actinoid", {45, 45, 132}, kWhite},
    {"Other Metal", {169, 205, 225}, kBlack},
    {"Metalloid", {0, 180, 176}, kBlack},
    {"Halogen", {255, 204, 159}, kBlack},
    {"Noble Gas", {255, 255, 255}, kBlack},
}};

}  // namespace

// The enumerator's value is the index, so Halogen (8) takes the ninth entry and a new category
// needs its style at the same position; at() throws for a value past the table.
const CategoryStyle& StyleOf(ElementCategory category) { return kStyles.at(static_cast<std::size_t>(category)); }

std::string_view StateText(ElementState state) {
    switch (state) {
        case ElementState::Solid: return "Solid";
        case ElementState::Liquid: return "Liquid";
        case ElementState::Gas: return "Gas";
    }
    return {};
}

// The view points into this element's strings, so it must not outlive them.
std::string_view TPerElem::BuiltinValue(int id) const {
    switch (id) {
        case 1: return AtomicWeight;
        case 2: return MeltingPoint;
        case 3: return BoilingPoint;
        case 4: return Density;
        default: return {};
    }
}

}  // namespace numora::periodic
