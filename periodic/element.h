#pragma once
// One cell of the periodic table and the categories that colour it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace numora::periodic {

enum class ElementCategory {
    Nonmetal,
    AlkalineMetal,
    AlkalineEarthMetal,
    TransitionMetal,
    Lanthanoid,
    Actinoid,
    OtherMetal,
    Metalloid,
    Halogen,
    NobleGas,
};

enum class ElementState { Solid, Liquid, Gas };

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

struct CategoryStyle {
    std::string_view text;
    Rgb cell;    // fill of the element's cell
    Rgb symbol;  // its symbol
};

const CategoryStyle& StyleOf(ElementCategory category);
std::string_view StateText(ElementState state);

// One property value of an element: the id names a row of the property list.
struct TElProperty {
    std::int32_t Id = 0;
    std::string Value;
    bool operator==(const TElProperty&) const = default;
};
using TElPropArr = std::vector<TElProperty>;

// A cell of the 10 x 18 grid; AtomicNumber 0 marks an empty cell.
struct TPerElem {
    std::string Symbol;
    std::string Name;
    std::string Category;
    std::string State;
    // Built-in values of properties 1 to 4 (amu, C, C, kg/m3); empty when unknown.
    std::string AtomicWeight;
    std::string MeltingPoint;
    std::string BoilingPoint;
    std::string Density;
    std::uint8_t AtomicNumber = 0;
    std::uint8_t Group = 0;   // 0 in the two series rows
    std::uint8_t Period = 0;  // 0 in the two series rows
    std::vector<std::int8_t> OxidationStates;
    std::uint8_t Radioactive = 0;
    std::uint8_t Synthetic = 0;
    std::uint8_t Toxic = 0;
    TElPropArr PropertyValues;
    // Which category colours the cell (meaningful for element cells only).
    ElementCategory Kind = ElementCategory::Nonmetal;

    bool IsElement() const { return AtomicNumber != 0; }
    // The built-in value of property 1..4, empty for other ids.
    std::string_view BuiltinValue(int id) const;
};

}  // namespace numora::periodic
