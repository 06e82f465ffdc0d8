/*
 * Turns one element and the table's shared property lists into plain text, changing neither. The
 * longest path is ElementReport: it takes the label lines, adds the grid in which names, units and
 * values are joined by id, and ends with the constant made from the first property row. The
 * constant and status functions work on a single grid row, so they rely on that join having been
 * done.
 */
#include "periodic/element_view.h"

#include "common/ascii_text.h"
#include "periodic/periodic_messages.h"

namespace numora::periodic {

std::vector<std::string> ElementLabelLines(const TPerElem& e) {
    std::vector<std::string> lines;
    lines.push_back(std::to_string(e.AtomicNumber));
    lines.push_back(e.Symbol);
    lines.push_back(e.Name);
    if (e.Group != 0) lines.push_back(std::string(kGroupLabel) + std::to_string(e.Group));
    if (e.Period != 0) lines.push_back(std::string(kPeriodLabel) + std::to_string(e.Period));
    lines.push_back(e.State);
    if (e.Radioactive != 0) lines.emplace_back(kRadioactive);
    if (e.Toxic != 0) lines.emplace_back(kToxic);
    if (e.Synthetic != 0) lines.emplace_back(kSynthetic);
    // to_string brings its own minus sign, so 2 gives "+2", -2 gives "-2" and 0 stays "0".
    for (std::int8_t state : e.OxidationStates) lines.push_back((state > 0 ? "+" : "") + std::to_string(state));
    lines.push_back(e.Category);
    return lines;
}

std::vector<PropertyRow> PropertyGrid(const PeriodicTable& table, const TPerElem& element) {
    // The row count comes from the number of names, not from the highest id: names with ids 1, 2,
    // 3, 4 and 7 give rows 0 to 5, so id 7 is dropped and row 5 stays blank.
    std::vector<PropertyRow> rows(table.PropertyNames().size() + 1);
    rows[0] = {std::string(kPropertyHeader[0]), std::string(kPropertyHeader[1]), std::string(kPropertyHeader[2])};
    // Id 0 would land on the header row: ignored like an id beyond the last row.
    const auto put = [&](std::int32_t id, std::string PropertyRow::*column, const std::string& text) {
        if (id >= 1 && static_cast<std::size_t>(id) < rows.size()) rows[static_cast<std::size_t>(id)].*column = text;
    };
    for (const PropertyText& name : table.PropertyNames()) put(name.id, &PropertyRow::property, name.text);
    for (const PropertyText& unit : table.Units()) put(unit.id, &PropertyRow::unit, unit.text);
    for (const TElProperty& value : element.PropertyValues) put(value.Id, &PropertyRow::value, value.Value);
    return rows;
}

ConstantProposal ConstantFromProperty(const TPerElem& element, const PropertyRow& row) {
    // Trimming comes first so that outer blanks do not turn into underscores; Fe with "Melting
    // Point" gives "Fe_Melting_Point".
    std::string property(common::TrimBlanks(row.property));
    for (char& c : property) {
        if (c == ' ') c = '_';
    }
    return {element.Symbol + "_" + property, row.value, "(" + row.unit + ")"};
}

std::string ConstantLine(const ConstantProposal& constant) {
    return constant.name + " = " + constant.expression + " //" + constant.description;
}

std::string ConverterStatusText(const TPerElem& element, const PropertyRow& row) {
    return std::string(kConverterInitial) + element.Name + " " + row.property + " = " + row.value + " " + row.unit;
}

std::vector<std::string> ElementReport(const PeriodicTable& table, const TPerElem& element) {
    std::vector<std::string> lines = ElementLabelLines(element);
    const std::vector<PropertyRow> grid = PropertyGrid(table, element);
    for (std::size_t r = 1; r < grid.size(); ++r) {
        lines.push_back(grid[r].property + "\t" + grid[r].value + "\t" + grid[r].unit);
    }
    // Without property names the grid is only its header and there is no row 1 to read.
    if (grid.size() > 1) lines.push_back(ConstantLine(ConstantFromProperty(element, grid[1])));
    return lines;
}

}  // namespace numora::periodic
