#pragma once
// The conversion definition table in memory: unit categories sorted by name,
// each with its definitions in file order and its units sorted by name. Unit
// indices stored in definitions are positions in the sorted unit list, so
// every insertion or removal of a unit renumbers them here, in one place.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/outcome.h"
#include "engine/kestro_complex_eval.h"

namespace numora::conversion {

using TIntArray = std::vector<int>;

// The most categories a table holds (kTooManyCategories says it): each costs
// a couple of hundred bytes beside its header line, so a file of millions
// of bare headers would take many times its size.
inline constexpr int kCategoryLimit = 100000;

// Where the editor puts a unit it creates.
inline constexpr int kNewUnitPosition = 20;

// One unit's vertex position.
struct TCoordPoint {
    int X = kNewUnitPosition;
    int Y = kNewUnitPosition;
};

struct ConvUnit {
    std::string name;
    TCoordPoint point;
};

// One row: A => B converts a value in unit A into unit B, B => A back.
// Its engines are made when a conversion first steps through the row (an
// engine costs far more than the row's text, and most rows of a large
// table are never used); a stored edit, a check or a reload drops them.
struct ConvDefinition {
    int unitB = -1;
    int unitA = -1;
    // In the row itself: a vector of two was a heap block more per row.
    std::array<std::string, 2> expressions;  // [0] A => B, [1] B => A
    std::unique_ptr<TKestroComplexEval> engineAToB;
    std::unique_ptr<TKestroComplexEval> engineBToA;
    // Appended in the definition editor: its engines show compile errors
    // only; a row read from a file shows execution errors too.
    bool madeInEditor = false;

    const std::string& AToB() const { return expressions[0]; }
    const std::string& BToA() const { return expressions[1]; }
};

// A definition engine: no host functions, nothing but its own variable.
std::unique_ptr<TKestroComplexEval> MakeDefinitionEngine();

// Letter case ignored, ASCII letters only (names are compared the same way
// everywhere in the family).
bool NameLess(std::string_view a, std::string_view b);

// One category.
class TRecList {
public:
    std::vector<ConvDefinition> definitions;

    const std::vector<ConvUnit>& Units() const { return units_; }
    std::vector<ConvUnit>& Units() { return units_; }
    int UnitCount() const { return static_cast<int>(units_.size()); }
    const std::string& UnitName(int index) const { return units_.at(static_cast<std::size_t>(index)).name; }
    // Sorted position of `name`, -1 when absent.
    int FindUnit(std::string_view name) const;
    // Inserts `name` at its sorted place unless present; definitions are
    // not renumbered (the reader resolves names afterwards). The index.
    int InsertUnitOnly(std::string_view name, int x, int y);
    // Inserts a new unit and shifts every stored index at or after it.
    // Returns -1 (and changes nothing) when the name is already there.
    int AddUnit(std::string_view name);
    // Removes the unit when no definition uses it (indices after it move
    // down). False when it is used.
    bool RemoveUnit(int index);
    bool UnitUsed(int index) const;

private:
    std::vector<ConvUnit> units_;
};

struct ConvCategory {
    std::string name;
    TRecList list;
};

class ConversionTable {
public:
    ConversionTable() = default;
    ConversionTable(const ConversionTable&) = delete;
    ConversionTable& operator=(const ConversionTable&) = delete;
    ConversionTable(ConversionTable&&) = default;
    ConversionTable& operator=(ConversionTable&&) = default;

    int CategoryCount() const { return static_cast<int>(categories_.size()); }
    const ConvCategory& Category(int index) const { return categories_.at(static_cast<std::size_t>(index)); }
    ConvCategory& Category(int index) { return categories_.at(static_cast<std::size_t>(index)); }
    const std::vector<ConvCategory>& Categories() const { return categories_; }
    std::vector<ConvCategory>& Categories() { return categories_; }
    // Sorted position of `name`, -1 when absent.
    int FindCategory(std::string_view name) const;

    // `FreeStringList`: every category with its definitions and units.
    void Clear() { categories_.clear(); }

    // Name dialog, categories: the trimmed name must not be empty, must fit
    // the file format and must not name another category. The new index.
    common::Outcome<int> AddCategory(std::string_view name);
    common::Outcome<int> RenameCategory(int index, std::string_view name);
    // Refused with "Please delete all definitions" while it has any.
    common::Status RemoveCategory(int index);
    // Inserts an existing list (reader); the index, or -1 when the name exists.
    int InsertCategory(std::string name);

private:
    std::vector<ConvCategory> categories_;
};

// Whether `name` can be written as a section header / a field of a row.
bool IsValidCategoryName(std::string_view name);
bool IsValidField(std::string_view text);

}  // namespace numora::conversion
