#pragma once
// The 109 elements built into the program, by atomic number, with their place
// in the grid. The table itself is generated (builtin_elements.inc).

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "periodic/element.h"

namespace numora::periodic {

struct BuiltinElement {
    int atomicNumber;
    std::string_view symbol;
    std::string_view name;
    ElementCategory category;
    ElementState state;
    std::string_view atomicWeight;
    std::string_view meltingPoint;
    std::string_view boilingPoint;
    std::string_view density;
    int group;
    int period;
    int row;
    int column;
    std::initializer_list<int> oxidationStates;
    int radioactive;
    int synthetic;
    int toxic;
};

std::span<const BuiltinElement> BuiltinElements();

// The record of one built-in element, with no property values.
TPerElem MakeElement(const BuiltinElement& element);

}  // namespace numora::periodic
