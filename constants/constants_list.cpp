// The list itself: its rows, the refresh from the constants engine, the
// rebuild of the engine from the rows, and what loading a workspace asks of it.

#include "constants/constants_list.h"

#include <cmath>
#include <stdexcept>

#include "common/ascii_text.h"
#include "constants/constants_messages.h"
#include "engine/value_text.h"

namespace numora::constants {

// The list attaches itself to the session before the first Refresh. No loading is under way yet,
// so that Refresh has no appended rows to flush and goes straight to evaluating the engine.
ConstantsList::ConstantsList(workspace::WorkspaceSession& session)
    : session_(session),
      editor_(session.HostFunctions()),
      probe_(session.HostFunctions()),
      dateTimeProbe_(session.HostFunctions()) {
    session_.AttachErrorHandlers(editor_);
    // Slot 0 is an empty placeholder for the header, so a constant's row index is its 1-based
    // number, while its variable sits at row - 1 in the engine's Vars().
    rows_.resize(1);
    for (const auto& row : workspace::ControlVariableRows()) {
        rows_.push_back({{}, row.name, {}, row.expression, row.description});
    }
    session_.AttachConstants(this);
    Refresh();
    CheckEditorTakesRows();
}

ConstantsList::~ConstantsList() { session_.AttachConstants(nullptr); }

// A row or column out of range, negative ones included, throws std::out_of_range: a negative int
// becomes a huge size_t for at(), or reaches the switch's default.
const std::string& ConstantsList::Cell(int row, int column) const {
    static_assert(kListHeader.size() == 5);
    if (row == 0) {
        // The header is fixed text; keep it as strings for a uniform interface.
        static const std::array<std::string, 5> header = {std::string(kListHeader[0]), std::string(kListHeader[1]),
                                                          std::string(kListHeader[2]), std::string(kListHeader[3]),
                                                          std::string(kListHeader[4])};
        return header.at(static_cast<std::size_t>(column));
    }
    const ConstantsListRow& r = Row(row);
    switch (column) {
        case 0: return r.number;
        case 1: return r.name;
        case 2: return r.value;
        case 3: return r.expression;
        case 4: return r.description;
        default: throw std::out_of_range("constants list column");
    }
}

// Trims the name searched for but not the stored ones. The search starts at 1, which leaves the
// header's index 0 free to mean "not found".
int ConstantsList::FindRow(std::string_view name) const {
    const std::string_view trimmed = common::TrimBlanks(name);
    for (int r = 1; r < RowCount(); ++r) {
        if (common::EqualsIgnoreCase(rows_[static_cast<std::size_t>(r)].name, trimmed)) return r;
    }
    return 0;
}

// Flushes first, so that rows appended while loading are in the engine before it is evaluated.
// When the engine gives no variables, the numbers and values already shown stay.
void ConstantsList::Refresh() {
    FlushAppended();
    TKestroDateTimeEval& engine = session_.ConstantsEngine();
    engine.DoVectorOfMathExpressions();
    const std::vector<TRecord3>* vars = engine.Vars();
    if (vars == nullptr) return;
    // Bounded by both sides, as their sizes can differ: with 5 variables and 7 constants, rows 1
    // to 5 are written and rows 6 and 7 keep their old text.
    for (std::size_t r = 1; r <= vars->size() && r < rows_.size(); ++r) {
        rows_[r].number = std::to_string(r);
        rows_[r].value = ValueToText(*(*vars)[r - 1].Value);
    }
}

// Rows a = 2 and b = a+1 give the text "a=2,b=a+1" and the names "a,b".
// EngineIsRebuildOfRowsBeforeLast matches this exact format piece by piece, so the two must change
// together.
ConstantsList::Definitions ConstantsList::DefinitionsOf(const std::vector<ConstantsListRow>& rows) const {
    Definitions d;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        if (r > 1) {
            d.text += ',';
            d.names += ',';
        }
        d.text += rows[r].name + "=" + rows[r].expression;
        d.names += rows[r].name;
    }
    return d;
}

// Compares the count and the names in order, not the values. VarName counts from 1, like the rows.
bool ConstantsList::EngineMatchesRows() const {
    const TKestroDateTimeEval& engine = session_.ConstantsEngine();
    if (engine.VarCount() != ConstantCount()) return false;
    for (int r = 1; r <= ConstantCount(); ++r) {
        if (!common::EqualsIgnoreCase(engine.VarName(r), common::TrimBlanks(Row(r).name))) return false;
    }
    return true;
}

bool ConstantsList::RebuildConstantsEngine(bool declaredNames) {
    TKestroDateTimeEval& engine = session_.ConstantsEngine();
    const Definitions d = DefinitionsOf(rows_);
    engine.SetProtectVariables(false);
    engine.SetProtectIndexedVariables(false);
    // Compiled in pieces where the engine can (silently); otherwise whole,
    // reporting what fails.
    engine.Free();
    const bool parsed = declaredNames ? engine.AppendExpressions(d.text, d.names) ||
                                            engine.VerifySyntaxSemantics(d.text, d.names, false)
                                      : engine.VerifySyntaxSemantics(d.text);
    // A failed parse skips the evaluation. The name check comes last because an engine that
    // evaluates can still hold other variables than the rows.
    const bool ok = parsed && engine.DoVectorOfMathExpressions() != nullptr && EngineMatchesRows();
    engine.SetProtectVariables(true);
    engine.SetProtectIndexedVariables(true);
    // Told on failure too, since Free has already discarded the engine's earlier content.
    session_.ConstantsEngineRebuilt();
    return ok;
}

// Needs a non-null Vars(), which AppendToConstantsEngine checks beforehand. With rows a=2, b=a+1
// and c=5, the engine must hold two unprotected variables, a and b, and exactly the text
// "a=2,b=a+1".
bool ConstantsList::EngineIsRebuildOfRowsBeforeLast() const {
    const TKestroDateTimeEval& engine = session_.ConstantsEngine();
    if (engine.VarCount() + 1 != ConstantCount()) return false;
    // The text and the names, letter case included, that a rebuild from these
    // rows compiles: engines made otherwise (at start, after a deletion) name
    // their variables as their own text does.
    const std::vector<TRecord3>& vars = *engine.Vars();
    std::string_view text = engine.MathExpressionString();
    const auto take = [&text](std::string_view piece) {
        if (!text.starts_with(piece)) return false;
        text.remove_prefix(piece.size());
        return true;
    };
    for (std::size_t r = 1; r + 1 < rows_.size(); ++r) {
        if (vars[r - 1].Name != common::TrimBlanks(rows_[r].name) || vars[r - 1].Protected != 0) return false;
        if ((r > 1 && !take(",")) || !take(rows_[r].name) || !take("=") || !take(rows_[r].expression)) return false;
    }
    // Text left over means the engine was compiled from more than these rows.
    return text.empty();
}

// A false from the first test leaves the engine untouched; a later one comes after the append was
// tried, so the caller must rebuild.
bool ConstantsList::AppendToConstantsEngine() {
    TKestroDateTimeEval& engine = session_.ConstantsEngine();
    if (engine.Vars() == nullptr || !EngineIsRebuildOfRowsBeforeLast()) return false;
    const ConstantsListRow& last = rows_.back();
    engine.SetProtectVariables(false);
    engine.SetProtectIndexedVariables(false);
    // The engine refuses anything but a plain list of definitions, and is
    // then left empty for the rebuild.
    const bool ok = engine.AppendExpressions(last.name + "=" + last.expression, last.name) &&
                    engine.DoVectorOfMathExpressions() != nullptr && EngineMatchesRows();
    engine.SetProtectVariables(true);
    engine.SetProtectIndexedVariables(true);
    // Told on success alone: after a failure AppendCertainNow calls RebuildConstantsEngine, which
    // tells the session itself.
    if (ok) session_.ConstantsEngineRebuilt();
    return ok;
}

std::vector<workspace::ConstantRow> ConstantsList::Rows() const {
    std::vector<workspace::ConstantRow> rows;
    rows.reserve(rows_.size() - 1);
    for (std::size_t r = 1; r < rows_.size(); ++r) rows.push_back({rows_[r].name, rows_[r].expression, rows_[r].description});
    return rows;
}

void ConstantsList::Reset() {
    // Dropped without a flush, because the rows still waiting for the engine are about to be
    // discarded.
    loading_.reset();
    rows_.resize(1);
    for (const auto& row : workspace::ControlVariableRows()) {
        rows_.push_back({{}, row.name, {}, row.expression, row.description});
    }
    session_.ResetConstantsEngine();
    CheckEditorTakesRows();
    // Must come last: it copies the engine's values and the row names, which have to be the reset
    // ones.
    StartLoading();
}

// Row 0 stands for a new constant, and an empty result means it was stored. The quick append is
// tried for new constants during loading; otherwise AddConst decides, with RowCount() as the row
// that appends.
std::vector<std::string> ConstantsList::Store(int row, const workspace::ConstantRow& constant) {
    if (loading_ && row == 0 && AppendCertain(constant)) return {};
    return AddConst(row == 0 ? RowCount() : row, constant.name, constant.expression, constant.description).messages;
}

void ConstantsList::RefreshAfterLoading() {
    // Has to precede the reset of loading_, which records the rows still to be compiled; without
    // it FlushAppended does nothing and they would stay out of the engine.
    FlushAppended();
    loading_.reset();
    Refresh();
    const std::vector<TRecord3>* vars = session_.ConstantsEngine().Vars();
    for (int i = 1; i <= workspace::kControlVariableCount; ++i) {
        // Control variable i is read from index i - 1. One that is missing or whose value is not
        // real is passed on as NaN.
        const bool real = vars != nullptr && static_cast<std::size_t>(i) <= vars->size() &&
                          (*vars)[static_cast<std::size_t>(i - 1)].Value->IsReal();
        // NaN restores the default.
        session_.SetControlVariable(i, real ? (*vars)[static_cast<std::size_t>(i - 1)].Value->real : std::nan(""));
    }
}

}  // namespace numora::constants
