#pragma once
// What the element window shows for one element, and what its commands hand
// on: the label lines, the property grid, the constant for "&Add to Const"
// and the converter's status text. numora-calc prints the same lines.

#include <string>
#include <vector>

#include "periodic/element.h"
#include "periodic/periodic_table.h"

namespace numora::periodic {

// Atomic number, symbol, name, "Group: g" and "Period: p" (left out when 0),
// state, "Radioactive", "Toxic", "Synthetic" (each when set), one line per
// oxidation state ("+" before a positive one), category.
std::vector<std::string> ElementLabelLines(const TPerElem& element);

struct PropertyRow {
    std::string property;
    std::string value;
    std::string unit;
    bool operator==(const PropertyRow&) const = default;
};

// The property grid: row 0 the header, then one row per property name. Each
// name, unit and value lands in the row numbered by its id (a later entry of
// the same id wins); ids below 1 or not below the row count are not shown.
std::vector<PropertyRow> PropertyGrid(const PeriodicTable& table, const TPerElem& element);

// What "&Add to Const" gives the constant editor.
struct ConstantProposal {
    std::string name;         // symbol "_" property, inner blanks as "_"
    std::string expression;   // the value
    std::string description;  // "(" unit ")"
};
ConstantProposal ConstantFromProperty(const TPerElem& element, const PropertyRow& row);

// "NAME = EXPRESSION //DESCRIPTION", as a constants library line.
std::string ConstantLine(const ConstantProposal& constant);

// " Initial " + name + " " + property + " = " + value + " " + unit.
std::string ConverterStatusText(const TPerElem& element, const PropertyRow& row);

// numora-calc --element: the label lines, one "Property<TAB>Value<TAB>Unit"
// line per grid row, then the constant line of property 1.
std::vector<std::string> ElementReport(const PeriodicTable& table, const TPerElem& element);

}  // namespace numora::periodic
