/*
 * Keeps one conversion table in step with its file, its checks and the conversions run over it.
 * Reading fills the table and drops its chains; the checks run in the order sizes, duplicates,
 * expressions, and a full pass unlocks the converter until the next Lock. A conversion asks for
 * the chain of arcs between two units, then feeds each step's result into the next step's engine
 * as x. Chains and step engines are made on first use and kept, so whatever changes the table or
 * an expression has to drop them.
 */
#include "conversion/conversion_session.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <cstdint>
#include <system_error>
#include <unordered_map>

#include "common/ascii_text.h"
#include "common/field_integer.h"
#include "common/text_file.h"
#include "conversion/chain_table.h"
#include "conversion/cnv_file.h"
#include "conversion/conversion_messages.h"
#include "conversion/default_cnv.h"
#include "engine/engine_error.h"
#include "engine/value_text.h"
#include "workspace/host_function_messages.h"

namespace numora::conversion {

using common::Outcome;
using common::Status;

namespace {

constexpr std::string_view kFileName = "numora.cnv";

// Detaches an engine's execution-error event and puts it back on every exit.
class ExecuteEventDetached {
public:
    // The handler is copied before the body clears it, so a failure inside the scope reaches
    // nobody through the event and has to be read from the engine afterwards.
    explicit ExecuteEventDetached(TKestroComplexEval& engine) : engine_(engine), saved_(engine.OnExecuteError) {
        engine_.OnExecuteError = nullptr;
    }
    // Runs on a throw as well. The engines are kept in their rows and used again by ConvertSteps,
    // which relies on the handler being back.
    ~ExecuteEventDetached() { engine_.OnExecuteError = std::move(saved_); }
    // A copy would restore the event a second time, from a handler already moved away.
    ExecuteEventDetached(const ExecuteEventDetached&) = delete;
    ExecuteEventDetached& operator=(const ExecuteEventDetached&) = delete;

private:
    TKestroComplexEval& engine_;
    EngineEvent saved_;
};


}  // namespace

// Steps that finished are listed even for a run that stopped early; the result line then stays
// out. A run without a chain gives the single line "chain".
std::vector<std::string> ConversionLines(const ConversionRun& run) {
    std::vector<std::string> lines;
    std::string chain = "chain";
    for (const int arc : run.chain) chain += " " + ArcLabel(arc);
    lines.push_back(std::move(chain));
    for (const auto& step : run.steps) {
        lines.push_back("step " + ArcLabel(step.arc) + " " + step.from + std::string(kStepArrow) + step.to + " " +
                        ValueToText(step.value));
    }
    if (run.ok) lines.push_back("result " + ValueToText(run.result));
    return lines;
}

// The reporter is built from the member show_, not from the moved parameter, so show_ has to stay
// declared before reporter_.
ConversionSession::ConversionSession(std::filesystem::path dataFolder, Show show)
    : show_(std::move(show)), reporter_(show_), dataFolder_(std::move(dataFolder)) {}

// The table's engines hold handlers that point at the reporter: they go first.
ConversionSession::~ConversionSession() { table_.Clear(); }

std::filesystem::path ConversionSession::DefaultConvFilePath() const { return dataFolder_ / kFileName; }

// ---- File

void ConversionSession::StartUp() {
    ReadFromConvFile();
    // An empty path is how ReadFromConvFile tells that no file was found. A file that exists but
    // fails to read keeps its path, so the default table is not written over it.
    if (convFilePath_.empty()) {
        if (WriteToDefConvFile()) ReadFromConvFile();
    }
}

// Falls back to the default file when the current path is empty, has no file name or is not a
// regular file. loaded_ turns true only at the end, so every early return leaves the session not
// loaded, and WriteToConvFile then writes nothing.
bool ConversionSession::ReadFromConvFile() {
    statusText_.clear();
    loaded_ = false;
    std::filesystem::path path(convFilePath_);
    std::error_code ec;
    if (convFilePath_.empty() || !path.has_filename() || !std::filesystem::is_regular_file(path, ec)) {
        path = DefaultConvFilePath();
    }
    if (!std::filesystem::exists(path, ec)) {
        // The table itself is left untouched here; it is cleared only once there is a file to
        // read.
        convFilePath_.clear();
        return false;
    }
    convFilePath_ = path.string();
    table_.Clear();
    {
        // The file's text goes before the saved copy is made: never both.
        auto text = common::ReadTextFileContent(path);
        if (!text.ok()) {
            show_(text.error());
            return false;
        }
        if (!ReadTable(text.value().Lines(), convFilePath_)) return false;
    }
    // Taken from the table rather than from the file's raw text, so a file with different spacing
    // or layout does not count as modified right after reading.
    savedText_ = CnvFileText(table_);
    loaded_ = true;
    return true;
}

// loaded_ and the path are left alone, since the lines need not come from a file. The table
// becomes the saved state only when the whole read succeeds.
bool ConversionSession::ReadLines(common::LineSource lines, std::string statusText) {
    if (!ReadTable(lines, std::move(statusText))) return false;
    savedText_ = CnvFileText(table_);
    return true;
}

// Does not touch checked_: OpenConvFile and RevertToSaved call Lock after reading. The status text
// changes only on success.
bool ConversionSession::ReadTable(common::LineSource lines, std::string statusText) {
    // A table just read has no chains until it is checked.
    chains_.clear();
    // Until ConvPaths sets this again, Chain answers with an empty chain.
    chainsReady_ = false;
    if (const Status read = ReadCnvLines(lines, table_, statusText); !read.ok()) {
        show_(read.message());
        return false;
    }
    statusText_ = std::move(statusText);
    return true;
}

bool ConversionSession::WriteToDefConvFile() {
    // The path changes before the write, so it names the default file even when writing fails.
    convFilePath_ = DefaultConvFilePath().string();
    const Status written = common::WriteTextFileAtomically(DefaultConvFilePath(), DefaultCnvLines());
    if (!written.ok()) {
        show_(written.message());
        return false;
    }
    return true;
}

bool ConversionSession::WriteToConvFile() {
    // The checks only ever set this flag, so it is cleared before the first one. Each later check
    // runs only if the earlier ones passed, which leaves the user with one message at a time.
    checkFailed_ = false;
    CheckSizes();
    if (!checkFailed_) IsDuplicate();
    if (!checkFailed_) ParseDefinitions();
    if (checkFailed_) return false;
    // Comes before the loaded_ test, so the chains are ready even when no file is written.
    // checked_ is not set here: saving alone does not unlock the converter.
    ConvPaths();
    if (!loaded_) return false;
    // Tested before the file is replaced, so a name the format cannot carry leaves the old file as
    // it was.
    if (const Status writable = CheckWritable(table_); !writable.ok()) {
        show_(writable.message());
        return false;
    }
    const Status written = common::WriteTextFileAtomically(convFilePath_, CnvFileLines(table_));
    if (!written.ok()) {
        show_(written.message());
        return false;
    }
    // Updated only after a successful write; after a failed one Modified still compares with the
    // earlier text.
    savedText_ = CnvFileText(table_);
    return true;
}

bool ConversionSession::Modified() const { return CnvFileText(table_) != savedText_; }

void ConversionSession::RevertToSaved() {
    // A copy, because ReadLines assigns savedText_ and the source text must outlive the read.
    const std::string saved = savedText_;
    ReadLines(common::LineSource::OfText(saved), statusText_);
    Lock();
}

// The path, loaded_ and savedText_ stay as they are, so Modified compares the empty table with the
// text last read or written.
void ConversionSession::NewTable() {
    table_.Clear();
    Lock();
}

// A path that does not exist is kept as the current one, but the table stays and nothing is
// locked. A path that exists without being a regular file, such as a folder, makes
// ReadFromConvFile take the default file.
void ConversionSession::OpenConvFile(std::string path) {
    convFilePath_ = std::move(path);
    loaded_ = true;
    std::error_code ec;
    if (std::filesystem::exists(convFilePath_, ec)) {
        ReadFromConvFile();
        Lock();
    } else {
        loaded_ = false;
    }
}

// ---- Checks

void ConversionSession::CheckSizes() {
    // Limits are inclusive: a count equal to the limit passes. The first category over a limit
    // ends the check, so the table-wide sum is reached only when each category fits.
    for (const auto& category : table_.Categories()) {
        const auto refuse = [&](std::size_t count, std::string_view text, int limit) {
            show_(std::string(kErrorInCategory) + category.name + " : " + std::to_string(count) + std::string(text) +
                  std::to_string(limit));
            checkFailed_ = true;
        };
        if (category.list.UnitCount() > kCategoryUnitLimit) {
            refuse(static_cast<std::size_t>(category.list.UnitCount()), kUnitsOverLimit, kCategoryUnitLimit);
            return;
        }
        if (category.list.definitions.size() > static_cast<std::size_t>(kCategoryDefinitionLimit)) {
            refuse(category.list.definitions.size(), kDefinitionsOverLimit, kCategoryDefinitionLimit);
            return;
        }
    }
    long long pairs = 0;
    for (const auto& category : table_.Categories()) {
        // Ordered pairs, a unit with itself included: categories of 3 and 4 units give 9 + 16 =
        // 25. Widening before the multiplication keeps the product out of int range trouble.
        pairs += static_cast<long long>(category.list.UnitCount()) * category.list.UnitCount();
    }
    if (pairs > kTablePairLimit) {
        show_(std::to_string(pairs) + std::string(kPairsOverLimit) + std::to_string(kTablePairLimit));
        checkFailed_ = true;
    }
}

// Stops at the first bad row in table order and numbers rows from 1. A unit joined to itself is
// reported before any duplicate of the same row.
void ConversionSession::IsDuplicate() {
    for (const auto& category : table_.Categories()) {
        const auto& rows = category.list.definitions;
        // The first two rows joining each pair of units, either way round:
        // the row a duplicate names is the first other row of its pair.
        std::unordered_map<std::uint64_t, std::pair<std::size_t, std::size_t>> firstRows;
        const auto pairOf = [&](const ConvDefinition& d) {
            const auto [low, high] = std::minmax(d.unitA, d.unitB);
            // The smaller index goes in the upper half, so units 2 and 5 give 0x0000000200000005
            // in either order.
            return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(low)) << 32) | static_cast<std::uint32_t>(high);
        };
        constexpr std::size_t kNone = static_cast<std::size_t>(-1);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            auto [it, added] = firstRows.try_emplace(pairOf(rows[i]), i, kNone);
            // A third or later row of the same pair changes nothing; two are enough to name a
            // duplicate.
            if (!added && it->second.second == kNone) it->second.second = i;
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string head = std::string(kErrorInCategory) + category.name + std::string(kRowLabel);
            if (rows[i].unitA == rows[i].unitB) {
                show_(head + std::to_string(i + 1) + std::string(kUnitsIdentical));
                checkFailed_ = true;
                return;
            }
            const auto [first, second] = firstRows.at(pairOf(rows[i]));
            // With rows 1-2, 3-4 and 2-1 the first pair maps to rows 0 and 2. At i = 0, first is
            // the row itself, so j = 2 and the message names Row# 1 and Row#3. A row alone in its
            // pair yields kNone.
            const std::size_t j = first != i ? first : second;
            if (j != kNone) {
                show_(head + std::to_string(i + 1) + std::string(kAndRowLabel) + std::to_string(j + 1) +
                      std::string(kRowsIdentical));
                checkFailed_ = true;
                return;
            }
        }
    }
}

// A syntax failure is shown by the handler bound to the engine, behind the prefix set here; the
// other two failures are shown directly. IsLinear and DependsOnVariables ask about the text just
// compiled, so they must follow VerifySyntaxSemantics.
bool ConversionSession::CheckDirection(TKestroComplexEval& engine, std::string_view text,
                                       const std::string& prefix, std::string_view blank) {
    reporter_.SetMessagePrefix(prefix);
    if (!engine.VerifySyntaxSemantics(text, kVariableList, false)) return false;
    if (!engine.IsLinear()) {
        // The prefix already ends in a space, so a blank of " " puts two spaces before the message
        // and an empty one leaves one.
        show_(prefix + std::string(blank) + std::string(kMustBeLinear));
        return false;
    }
    if (!engine.DependsOnVariables()) {
        show_(prefix + std::string(blank) + std::string(kMustContainX));
        return false;
    }
    return true;
}

// Rows read from a file report compile and execution errors, rows made in the editor only compile
// errors. ConvertSteps makes up for the difference when a step fails.
void ConversionSession::BindRowErrors(TKestroComplexEval& engine, bool madeInEditor) const {
    if (madeInEditor) {
        reporter_.BindParseError(engine);
    } else {
        reporter_.BindBothErrors(engine);
    }
}

void ConversionSession::ParseDefinitions() {
    // Each row is compiled in a scratch engine of its kind, and nothing is
    // kept: conversions make their own engines from the checked texts.
    const std::unique_ptr<TKestroComplexEval> readRows = MakeDefinitionEngine();
    const std::unique_ptr<TKestroComplexEval> editorRows = MakeDefinitionEngine();
    BindRowErrors(*readRows, false);
    BindRowErrors(*editorRows, true);
    for (auto& category : table_.Categories()) {
        for (auto& d : category.list.definitions) {
            // Engines are dropped in the whole table before the first row is checked, so a check
            // that fails midway leaves none compiled from an earlier text.
            d.engineAToB.reset();
            d.engineBToA.reset();
        }
    }
    for (const auto& category : table_.Categories()) {
        int row = 0;
        for (const auto& d : category.list.definitions) {
            const std::string head = std::string(kErrorInCategory) + category.name + std::string(kRowLabel) +
                                     std::to_string(++row) + " ";
            TKestroComplexEval& engine = d.madeInEditor ? *editorRows : *readRows;
            bool passed = false;
            try {
                // The second direction is not compiled when the first fails, so one bad row gives
                // one message.
                passed = CheckDirection(engine, d.AToB(), head + std::string(kDirectionAToB), " ") &&
                         CheckDirection(engine, d.BToA(), head + std::string(kDirectionBToA), " ");
            } catch (const std::exception& e) {
                // A row that cannot be compiled fails the check like any other
                // bad row, rather than leaving an engine without a program.
                show_(e.what());
            }
            if (!passed) {
                checkFailed_ = true;
                return;
            }
        }
    }
}

void ConversionSession::ConvPaths() {
    chains_.clear();
    // Nothing is searched yet: this only allows Chain to build a category's chains on demand.
    chainsReady_ = true;
}

bool ConversionSession::CheckConversions() {
    checkFailed_ = false;
    CheckSizes();
    if (!checkFailed_) IsDuplicate();
    if (!checkFailed_) ParseDefinitions();
    if (checkFailed_) return false;
    ConvPaths();
    // The one place that unlocks the converter; Lock is the one that locks it.
    checked_ = true;
    return true;
}

// Listeners run last, so a window that refreshes from one already sees the unchecked state.
// chainsReady_ is kept, and a later Chain call builds from the table as it then stands.
void ConversionSession::Lock() {
    checked_ = false;
    chains_.clear();
    for (const auto& listener : lockListeners_) listener();
}

// ---- Changes

Outcome<int> ConversionSession::AddCategory(std::string_view name) {
    auto added = table_.AddCategory(name);
    // A refused change leaves the table alone, so an earlier successful check stays valid.
    if (added.ok()) Lock();
    return added;
}

Outcome<int> ConversionSession::RenameCategory(int category, std::string_view name) {
    auto renamed = table_.RenameCategory(category, name);
    if (renamed.ok()) Lock();
    return renamed;
}

Status ConversionSession::RemoveCategory(int category) {
    Status removed = table_.RemoveCategory(category);
    if (removed.ok()) Lock();
    return removed;
}

Status ConversionSession::AddUnit(int category, std::string_view name) {
    const std::string_view trimmed = common::TrimBlanks(name);
    // No category or a blank name counts as success with nothing done, and the converter is not
    // locked.
    if (category < 0 || trimmed.empty()) return {};
    if (!IsValidField(trimmed)) return Status::Error(std::string(kColonInField));
    table_.Category(category).list.AddUnit(trimmed);
    Lock();
    return {};
}

// Definitions refer to units by index, and removing or inserting a unit shifts indices. The rows
// are therefore noted by name first, the unit list is changed, and the indices are looked up
// again.
Status ConversionSession::EditUnit(int category, int unit, std::string_view name) {
    if (category < 0) return {};
    auto& list = table_.Category(category).list;
    if (unit < 0 || unit >= list.UnitCount()) return {};
    const std::string trimmed(common::TrimBlanks(name));
    if (trimmed.empty()) {
        list.RemoveUnit(unit);
        Lock();
        return {};
    }
    if (!IsValidField(trimmed)) return Status::Error(std::string(kColonInField));
    // Definitions by unit names, the edited unit under its new name.
    std::vector<std::pair<std::string, std::string>> names;
    // Renaming B to C among units A, B, C with rows A-B and B-C notes A-C and C-C. After the merge
    // these become 0-1 and 1-1, and the second row is dropped below.
    for (const auto& d : list.definitions) {
        names.emplace_back(d.unitA == unit ? trimmed : list.UnitName(d.unitA),
                           d.unitB == unit ? trimmed : list.UnitName(d.unitB));
    }
    auto& units = list.Units();
    // Moved out before the erase, so a renamed unit keeps its point.
    ConvUnit edited = std::move(units[static_cast<std::size_t>(unit)]);
    units.erase(units.begin() + unit);
    // A unit of the new name already there keeps its position: the two merge.
    if (list.FindUnit(trimmed) < 0) list.InsertUnitOnly(trimmed, edited.point.X, edited.point.Y);
    for (std::size_t r = 0; r < names.size(); ++r) {
        const int a = list.FindUnit(names[r].first);
        const int b = list.FindUnit(names[r].second);
        // Without both indices the rows would point at wrong units, so the whole table is emptied
        // rather than kept half converted.
        if (a < 0 || b < 0) {
            table_.Clear();
            Lock();
            return Status::Error(std::string(kInternalError));
        }
        list.definitions[r].unitA = a;
        list.definitions[r].unitB = b;
    }
    // Merging can also leave two rows for the same pair, as when A-B and A-C both become A-C;
    // those stay for IsDuplicate to report.
    std::erase_if(list.definitions, [](const ConvDefinition& d) { return d.unitA == d.unitB; });
    Lock();
    return {};
}

std::unique_ptr<TKestroComplexEval> ConversionSession::MakeEditorEngine() const {
    auto engine = MakeDefinitionEngine();
    reporter_.BindParseError(*engine);
    return engine;
}

// The table is untouched until every test has passed. The same engine compiles both directions in
// turn, so it ends up holding the B to A text.
std::optional<int> ConversionSession::StoreDefinition(int category, int row, int unitA, int unitB,
                                                      std::string_view aToB, std::string_view bToA,
                                                      TKestroComplexEval& editorEngine) {
    if (category < 0) return std::nullopt;
    if (unitA < 0 || unitB < 0) {
        show_(kSelectItems);
        return std::nullopt;
    }
    if (unitA == unitB) {
        show_(kItemsMustDiffer);
        return std::nullopt;
    }
    if (!IsValidField(aToB) || !IsValidField(bToA)) {
        show_(kColonInField);
        return std::nullopt;
    }
    if (!CheckDirection(editorEngine, aToB, std::string(kDirectionAToB), " ")) return std::nullopt;
    if (!CheckDirection(editorEngine, bToA, std::string(kDirectionBToA), "")) return std::nullopt;
    auto& definitions = table_.Category(category).list.definitions;
    // A row past the end is appended too, not only a negative one. Only an appended row is marked
    // as made in the editor; a replaced row keeps its kind and with it its way of reporting
    // errors.
    if (row < 0 || row >= static_cast<int>(definitions.size())) {
        ConvDefinition d;
        d.madeInEditor = true;
        definitions.push_back(std::move(d));
        row = static_cast<int>(definitions.size()) - 1;
    }
    // Taken after the append, which may move the vector's elements.
    auto& d = definitions[static_cast<std::size_t>(row)];
    d.unitA = unitA;
    d.unitB = unitB;
    d.expressions = {std::string(aToB), std::string(bToA)};
    // A kept engine would go on converting with the old expression.
    d.engineAToB.reset();
    d.engineBToA.reset();
    Lock();
    return row;
}

DefinitionsDeletion ConversionSession::DeleteDefinitions(int category, std::string_view fromField,
                                                         std::string_view countField, const Confirmation& confirm) {
    DefinitionsDeletion outcome;
    const auto from = common::FieldInteger(fromField);
    if (!from) {
        outcome.message = common::NotAnIntegerMessage(fromField);
        return outcome;
    }
    const auto count = common::FieldInteger(countField);
    if (!count) {
        outcome.message = common::NotAnIntegerMessage(countField);
        return outcome;
    }
    const int rows = category < 0 ? 0 : static_cast<int>(table_.Category(category).list.definitions.size());
    // The grid keeps a header and at least one (empty) row.
    const int gridRows = std::max(rows + 1, 2);
    if (*from < 1 || *from >= gridRows) {
        outcome.message = kInvalidRowNumber;
        return outcome;
    }
    if (*count < 1) {
        outcome.message = kInvalidCount;
        return outcome;
    }
    // A refusal returns with closed false and no message, and the converter is not locked.
    if (!confirm(kAreYouSure)) return outcome;
    if (category >= 0) {
        auto& definitions = table_.Category(category).list.definitions;
        // A count past the end is cut to the rows left: with 5 rows, from 4 and count 10, min(10,
        // 2) erases rows 4 and 5. An empty table gives 0.
        const int removed = std::min(*count, rows - *from + 1);
        if (removed > 0) {
            definitions.erase(definitions.begin() + (*from - 1), definitions.begin() + (*from - 1 + removed));
        }
    }
    Lock();
    outcome.closed = true;
    return outcome;
}

// ---- Conversion

const TIntArray& ConversionSession::Chain(int category, int from, int to) {
    chain_.clear();
    if (!chainsReady_ || category < 0 || category >= table_.CategoryCount()) return chain_;
    auto found = chains_.find(category);
    if (found == chains_.end()) found = chains_.try_emplace(category, table_.Category(category).list).first;
    found->second.Between(from, to, chain_);
    return chain_;
}

TKestroComplexEval& ConversionSession::StepEngine(ConvDefinition& definition, int arc) {
    // Arcs count from 1, two to a row: arc 5 is row (5 - 1) / 2 = 2 from A to B, arc 6 is the same
    // row from B to A.
    const bool forward = arc % 2 == 1;
    std::unique_ptr<TKestroComplexEval>& engine = forward ? definition.engineAToB : definition.engineBToA;
    if (engine) return *engine;
    // Compiled before it is bound: the check has shown what a bad text
    // says, and a text that fails here leaves the engine without a program.
    auto made = MakeDefinitionEngine();
    bool compiled = false;
    try {
        compiled = made->VerifySyntaxSemantics(forward ? definition.AToB() : definition.BToA(), kVariableList, false);
    } catch (const std::exception&) {
    }
    // The engine is kept even without a program, so the failed text is not compiled again at each
    // conversion; callers recognise it by Vars() being null or empty.
    if (!compiled) made->Free();
    BindRowErrors(*made, definition.madeInEditor);
    engine = std::move(made);
    return *engine;
}

// Stops at the first failing step and returns what was done until then, with ok false. The chain
// is copied into the run, since chain_ is reused.
ConversionRun ConversionSession::ConvertSteps(int category, int from, int to, const EvalValue& value) {
    ConversionRun run;
    if (!checked_) {
        show_(workspace::kCheckConversions);
        return run;
    }
    run.chain = Chain(category, from, to);
    if (run.chain.empty()) {
        show_(workspace::kNoConversionDefinition);
        return run;
    }
    auto& list = table_.Category(category).list;
    EvalValue current = value;
    for (const int arc : run.chain) {
        auto& d = list.definitions.at(static_cast<std::size_t>((arc - 1) / 2));
        const bool forward = arc % 2 == 1;
        ConversionStep step;
        step.arc = arc;
        step.from = list.UnitName(forward ? d.unitA : d.unitB);
        step.to = list.UnitName(forward ? d.unitB : d.unitA);
        reporter_.SetMessagePrefix(step.from + std::string(kStepArrow) + step.to + " ");
        TKestroComplexEval& engine = StepEngine(d, arc);
        const auto* vars = engine.Vars();
        // x is written through the first variable, so an engine without a program has to be turned
        // away before that.
        if (vars == nullptr || vars->empty()) {
            show_(workspace::kCheckConversions);
            return run;
        }
        *vars->front().Value = current;
        EvalValue result;
        engine.DoMathExpression(result);
        if (engine.HasError()) {
            // An engine made in the editor shows only its compile errors; the
            // failure of a step must not go unseen.
            if (!engine.OnExecuteError) reporter_.ExecuteErrorMesssage(engine);
            return run;
        }
        // Each result becomes the next x: steps "x*2" and "x+1" turn 3 into 6, then 7.
        current = result;
        step.value = current;
        run.steps.push_back(std::move(step));
    }
    run.ok = true;
    run.result = current;
    return run;
}

int ConversionSession::UnitCount(int category) const {
    // Ids count from 1 here, and an id out of range has 0 units.
    if (category < 1 || category > table_.CategoryCount()) return 0;
    return table_.Category(category - 1).list.UnitCount();
}

// Failures are thrown as EvalError instead of shown. Unlike ConvertSteps it does not test checked_
// itself. Category 0 becomes -1, for which Chain is empty, so it ends in the missing definition
// error.
double ConversionSession::Convert(int category, int fromUnit, int toUnit, double value) {
    const TIntArray& chain = Chain(category - 1, fromUnit - 1, toUnit - 1);
    if (chain.empty()) throw EvalError(std::string(workspace::kNoConversionDefinition));
    auto& list = table_.Category(category - 1).list;
    double current = value;
    for (const int arc : chain) {
        auto& d = list.definitions.at(static_cast<std::size_t>((arc - 1) / 2));
        const bool forward = arc % 2 == 1;
        const std::string step = list.UnitName(forward ? d.unitA : d.unitB) + std::string(kStepArrow) +
                                 list.UnitName(forward ? d.unitB : d.unitA) + std::string(kStepErrorSeparator);
        TKestroComplexEval& engine = StepEngine(d, arc);
        const auto* vars = engine.Vars();
        if (vars == nullptr || vars->empty()) throw EvalError(std::string(workspace::kCheckConversions));
        *vars->front().Value = EvalValue::Real(current);
        EvalValue result;
        {
            // No message box from inside an expression: the failure travels
            // as Conv's own error.
            ExecuteEventDetached detached(engine);
            engine.DoMathExpression(result);
        }
        if (engine.HasError()) throw EvalError(step + engine.ErrorText());
        // The value travels as a plain double between steps, so another kind of result cannot be
        // carried on; ConvertSteps keeps the whole EvalValue and has no such test.
        if (!result.IsReal() && !result.IsCurrency()) throw EvalError(step + std::string(workspace::kIncorrectRealType));
        current = AsDouble(result);
    }
    return current;
}

}  // namespace numora::conversion
