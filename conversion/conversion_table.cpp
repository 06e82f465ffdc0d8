/*
 * Keeps category and unit names unique without regard to letter case, and both lists in NameLess
 * order, while entries are added, renamed and removed. Units are found by binary search, so a list
 * out of that order would make lookups miss entries. Category edits pass CheckedCategoryName and
 * then the duplicate test before anything changes, so a refusal leaves the table as it was. Unit
 * edits also correct the indices that definitions store.
 */
#include "conversion/conversion_table.h"

#include <algorithm>

#include "common/ascii_text.h"
#include "conversion/conversion_messages.h"

namespace numora::conversion {

using common::Outcome;
using common::Status;

std::unique_ptr<TKestroComplexEval> MakeDefinitionEngine() {
    auto engine = std::make_unique<TKestroComplexEval>();
    engine->SetProtectVariables(true);
    engine->SetProtectIndexedVariables(true);
    return engine;
}

bool NameLess(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Compared as unsigned so that bytes above 127 sort after ASCII on every platform; plain
        // char may be signed and would put them first.
        return static_cast<unsigned char>(common::ToLowerAscii(x)) <
               static_cast<unsigned char>(common::ToLowerAscii(y));
    });
}

bool IsValidCategoryName(std::string_view name) {
    // `]` would close the header early and a line break would end its line. An empty name passes
    // here, so CheckedCategoryName tests for that itself.
    return name.find_first_of("]\r\n") == std::string_view::npos;
}

bool IsValidField(std::string_view text) { return text.find_first_of(":\r\n") == std::string_view::npos; }

// ---- TRecList

int TRecList::FindUnit(std::string_view name) const {
    const auto it = std::lower_bound(units_.begin(), units_.end(), name,
                                     [](const ConvUnit& u, std::string_view n) { return NameLess(u.name, n); });
    // lower_bound gives the first unit not less than `name`, which may be another one: "feet"
    // sought among "inches" and "miles" stops at "inches".
    if (it == units_.end() || !common::EqualsIgnoreCase(it->name, name)) return -1;
    return static_cast<int>(it - units_.begin());
}

int TRecList::InsertUnitOnly(std::string_view name, int x, int y) {
    const int found = FindUnit(name);
    // A unit already present keeps its old position; x and y are ignored.
    if (found >= 0) return found;
    const auto it = std::lower_bound(units_.begin(), units_.end(), name,
                                     [](const ConvUnit& u, std::string_view n) { return NameLess(u.name, n); });
    ConvUnit unit;
    unit.name = std::string(name);
    unit.point.X = x;
    unit.point.Y = y;
    const auto inserted = units_.insert(it, std::move(unit));
    return static_cast<int>(inserted - units_.begin());
}

int TRecList::AddUnit(std::string_view name) {
    // Tested first because InsertUnitOnly also returns the index of an existing unit, and the loop
    // would then shift indices of units that had not moved.
    if (FindUnit(name) >= 0) return -1;
    const int index = InsertUnitOnly(name, kNewUnitPosition, kNewUnitPosition);
    for (auto& d : definitions) {
        // With units A and C, a row using C stores 1; inserting B at 1 makes that 2. An unset -1
        // stays as it is, since `index` is at least 0.
        if (d.unitA >= index) ++d.unitA;
        if (d.unitB >= index) ++d.unitB;
    }
    return index;
}

bool TRecList::UnitUsed(int index) const {
    return std::any_of(definitions.begin(), definitions.end(),
                       [index](const ConvDefinition& d) { return d.unitA == index || d.unitB == index; });
}

bool TRecList::RemoveUnit(int index) {
    if (index < 0 || index >= UnitCount() || UnitUsed(index)) return false;
    units_.erase(units_.begin() + index);
    for (auto& d : definitions) {
        // UnitUsed has ruled out any index equal to the removed one, so strictly greater is
        // enough.
        if (d.unitA > index) --d.unitA;
        if (d.unitB > index) --d.unitB;
    }
    return true;
}

// ---- ConversionTable

int ConversionTable::FindCategory(std::string_view name) const {
    for (int i = 0; i < CategoryCount(); ++i) {
        if (common::EqualsIgnoreCase(categories_[static_cast<std::size_t>(i)].name, name)) return i;
    }
    return -1;
}

int ConversionTable::InsertCategory(std::string name) {
    // Only duplicates are refused here; kCategoryLimit and the form of the name are left to the
    // caller.
    if (FindCategory(name) >= 0) return -1;
    const auto it = std::lower_bound(categories_.begin(), categories_.end(), name,
                                     [](const ConvCategory& c, const std::string& n) { return NameLess(c.name, n); });
    ConvCategory category;
    category.name = std::move(name);
    const auto inserted = categories_.insert(it, std::move(category));
    return static_cast<int>(inserted - categories_.begin());
}

namespace {

Outcome<std::string> CheckedCategoryName(std::string_view name) {
    const std::string trimmed(common::TrimBlanks(name));
    if (trimmed.empty()) return Outcome<std::string>::Error(std::string(kEmptyName));
    if (!IsValidCategoryName(trimmed)) return Outcome<std::string>::Error(std::string(kBadCategoryName));
    return trimmed;
}

}  // namespace

Outcome<int> ConversionTable::AddCategory(std::string_view name) {
    auto checked = CheckedCategoryName(name);
    if (!checked.ok()) return Outcome<int>::Error(checked.error());
    // Tested before inserting so that InsertCategory's -1 cannot come back as a successful index.
    if (FindCategory(checked.value()) >= 0) return Outcome<int>::Error(std::string(kDuplicateCategory));
    if (CategoryCount() >= kCategoryLimit) return Outcome<int>::Error(std::string(kTooManyCategories));
    return InsertCategory(std::move(checked).value());
}

Outcome<int> ConversionTable::RenameCategory(int index, std::string_view name) {
    auto checked = CheckedCategoryName(name);
    if (!checked.ok()) return Outcome<int>::Error(checked.error());
    // Two categories of one name would merge on the next read of the file:
    // refused here as adding refuses it.
    const int other = FindCategory(checked.value());
    // A match at `index` itself is let through, so a rename may change letter case alone.
    if (other >= 0 && other != index) return Outcome<int>::Error(std::string(kDuplicateCategory));
    ConvCategory moved = std::move(categories_.at(static_cast<std::size_t>(index)));
    // Taken out before the search, so the new index counts without the old entry: renaming
    // "Angles" to "Mass" in Angles, Length, Power leaves Length, Power and returns 1.
    categories_.erase(categories_.begin() + index);
    moved.name = std::move(checked).value();
    const auto it = std::lower_bound(categories_.begin(), categories_.end(), moved.name,
                                     [](const ConvCategory& c, const std::string& n) { return NameLess(c.name, n); });
    const auto inserted = categories_.insert(it, std::move(moved));
    return static_cast<int>(inserted - categories_.begin());
}

Status ConversionTable::RemoveCategory(int index) {
    auto& category = categories_.at(static_cast<std::size_t>(index));
    // Only definitions hold a category back; units that no row uses go with it.
    if (!category.list.definitions.empty()) return Status::Error(std::string(kDeleteAllDefinitions));
    categories_.erase(categories_.begin() + index);
    return {};
}

}  // namespace numora::conversion
