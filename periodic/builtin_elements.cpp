/*
 * Keeps a fixed table of elements compiled into the program and turns one entry into a TPerElem
 * cell. Callers get a view of the table, not a copy.
 */
#include "periodic/builtin_elements.h"

#include <array>

namespace numora::periodic {

namespace {

const BuiltinElement kElements[] = {
#include "periodic/builtin_elements.inc"
};

// The build stops if an entry is lost or added.
static_assert(std::size(kElements) == 109);

}  // namespace

std::span<const BuiltinElement> BuiltinElements() { return kElements; }

TPerElem MakeElement(const BuiltinElement& e) {
    TPerElem cell;
    cell.Symbol = e.symbol;
    cell.Name = e.name;
    cell.Category = StyleOf(e.category).text;
    cell.State = StateText(e.state);
    cell.AtomicWeight = e.atomicWeight;
    cell.MeltingPoint = e.meltingPoint;
    cell.BoilingPoint = e.boilingPoint;
    cell.Density = e.density;
    // The byte fields need values from 0 to 255, since the cast drops higher bits.
    cell.AtomicNumber = static_cast<std::uint8_t>(e.atomicNumber);
    cell.Group = static_cast<std::uint8_t>(e.group);
    cell.Period = static_cast<std::uint8_t>(e.period);
    for (int state : e.oxidationStates) cell.OxidationStates.push_back(static_cast<std::int8_t>(state));
    cell.Radioactive = static_cast<std::uint8_t>(e.radioactive);
    cell.Synthetic = static_cast<std::uint8_t>(e.synthetic);
    cell.Toxic = static_cast<std::uint8_t>(e.toxic);
    // Kind keeps the category itself, while Category holds its text.
    cell.Kind = e.category;
    return cell;
}

}  // namespace numora::periodic
