#pragma once
// What the host function `Conv` needs from the unit converter. The conversion
// family implements it over its checked table; until a table has been checked
// (and until that family exists) the converter is unchecked, and `Conv`
// answers "Please check conversions" after its argument checks.

#include "engine/host_function.h"

namespace numora::workspace {

class UnitConverter {
public:
    virtual ~UnitConverter() = default;

    // Whether the table has been checked since its last change.
    virtual bool Checked() const = 0;
    // Categories in their sorted order, and the units of category 1..count.
    virtual int CategoryCount() const = 0;
    virtual int UnitCount(int category) const = 0;
    // Converts `value` along the precomputed chain (ids valid, counted from 1);
    // throws EvalError with the step's message, or "No unit converion
    // definition" for an empty chain.
    virtual double Convert(int category, int fromUnit, int toUnit, double value) = 0;
};

// A converter whose table has not been checked: what the calculator starts with.
class UncheckedUnitConverter final : public UnitConverter {
public:
    bool Checked() const override { return false; }
    int CategoryCount() const override { return 0; }
    int UnitCount(int) const override { return 0; }
    double Convert(int, int, int, double) override;
};

// The routine of the host function `Conv` (category, from, to, value): the
// argument checks, then the converter's state, ids and chain. Throws EvalError
// with the function's texts.
void ConvRoutine(UnitConverter& converter, EvalValue* const* args, int count, EvalValue& result);

}  // namespace numora::workspace
