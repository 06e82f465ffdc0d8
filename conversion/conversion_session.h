#pragma once
// The conversion table with its file, its checks and the converter's checked
// state: what the table window, the converter window, `Conv` and numora-calc
// share. Every change of the table goes through here and locks the converter
// until the next check.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/outcome.h"
#include "common/text_lines.h"
#include "conversion/chain_table.h"
#include "conversion/conversion_graph.h"
#include "conversion/conversion_table.h"
#include "engine/eval_value.h"
#include "tools/error_reporter.h"
#include "workspace/unit_converter.h"

namespace numora::conversion {

// One step of a conversion as applied.
struct ConversionStep {
    int arc = 0;
    std::string from;
    std::string to;
    EvalValue value;  // after the step
};

// A conversion along a chain; `ok` false when it stopped (its message has
// been shown).
struct ConversionRun {
    bool ok = false;
    TIntArray chain;
    std::vector<ConversionStep> steps;
    EvalValue result;
};

// 'chain F2 E1 E3', one 'step F2 Kelvin ---> Celcius -273.15' per step, then
// 'result ' + the value's text.
std::vector<std::string> ConversionLines(const ConversionRun& run);

// What the delete dialog's "&Ok" did.
struct DefinitionsDeletion {
    bool closed = false;   // the rows are gone (or the user said No)
    std::string message;   // shown, the dialog stays
};

using Confirmation = std::function<bool(std::string_view question)>;

class ConversionSession final : public workspace::UnitConverter {
public:
    using Show = tools::ErrorReporter::Show;

    // `dataFolder` holds numora.cnv; `show` shows a message (a modal box in
    // the windows, standard error in numora-calc).
    ConversionSession(std::filesystem::path dataFolder, Show show);
    ~ConversionSession() override;
    ConversionSession(const ConversionSession&) = delete;
    ConversionSession& operator=(const ConversionSession&) = delete;

    const ConversionTable& Table() const { return table_; }
    ConversionTable& Table() { return table_; }
    tools::ErrorReporter& Reporter() { return reporter_; }
    void ShowMessage(std::string_view message) const { show_(message); }

    // ---- File.
    std::filesystem::path DefaultConvFilePath() const;
    const std::string& ConvFilePath() const { return convFilePath_; }
    void SetConvFilePath(std::string path) { convFilePath_ = std::move(path); }
    bool Loaded() const { return loaded_; }
    void SetLoaded(bool loaded) { loaded_ = loaded; }
    // The status bar: the path of the file last read.
    const std::string& StatusText() const { return statusText_; }

    // Start-up: read the current file, or write the default one and read it.
    void StartUp();
    // `ReadFromConvFile`. False when nothing was read (no file, or a message).
    bool ReadFromConvFile();
    // A table from `lines` (the built-in one, for numora-calc), without a
    // file behind it: Save writes nothing until a name is chosen.
    bool ReadLines(common::LineSource lines, std::string statusText);
    // `WriteToDefConvFile`: the default file becomes the current path.
    bool WriteToDefConvFile();
    // `WriteToConvFile`: the checks, then the file replaced whole (never
    // when a check or a name fails). False when nothing was written.
    bool WriteToConvFile();
    // Whether the table differs from what it was when last read or written.
    bool Modified() const;
    // Back to the table as last read or written; the converter is locked.
    void RevertToSaved();
    // File > "&New cnv" and "&Open cnv" (after the dialog).
    void NewTable();
    void OpenConvFile(std::string path);

    // ---- Checks.
    bool CheckFailed() const { return checkFailed_; }
    // Refuses a category too large for its chains (the first one found).
    void CheckSizes();
    void IsDuplicate();
    void ParseDefinitions();
    // The chains as the table stands: each category's are searched on its
    // first conversion after this.
    void ConvPaths();
    // "C&heck conversion": both checks, then the chains; the converter is
    // checked when it returns true.
    bool CheckConversions();

    // ---- Converter state.
    // `Lock`: unchecked again; then every listener runs (windows refresh).
    void Lock();
    void AddLockListener(std::function<void()> listener) { lockListeners_.push_back(std::move(listener)); }

    // ---- Changes (each locks the converter).
    common::Outcome<int> AddCategory(std::string_view name);
    common::Outcome<int> RenameCategory(int category, std::string_view name);
    common::Status RemoveCategory(int category);
    // Name dialog, add unit: nothing for an empty name or one already there.
    common::Status AddUnit(int category, std::string_view name);
    // Name dialog, edit unit: rename (merging with a unit of that name and
    // dropping definitions that then join a unit to itself), or remove an
    // unused unit for an empty name.
    common::Status EditUnit(int category, int unit, std::string_view name);
    // Definition editor "&Ok": the checks with `editorEngine`, then the row
    // appended (`row` < 0) or replaced. The row written, or nothing when a
    // message was shown.
    std::optional<int> StoreDefinition(int category, int row, int unitA, int unitB, std::string_view aToB,
                                       std::string_view bToA, TKestroComplexEval& editorEngine);
    // The definition editor's own engine: its compile errors are shown.
    std::unique_ptr<TKestroComplexEval> MakeEditorEngine() const;
    // Delete dialog "&Ok" with its two fields.
    DefinitionsDeletion DeleteDefinitions(int category, std::string_view fromField, std::string_view countField,
                                          const Confirmation& confirm);

    // ---- Conversion (ids from 0 here).
    // "&Calculate"'s steps: each step's engine reports through the shared
    // reporter behind the prefix "FROM ---> TO ".
    ConversionRun ConvertSteps(int category, int from, int to, const EvalValue& value);

    // workspace::UnitConverter, for `Conv` (ids from 1).
    bool Checked() const override { return checked_; }
    int CategoryCount() const override { return table_.CategoryCount(); }
    int UnitCount(int category) const override;
    double Convert(int category, int fromUnit, int toUnit, double value) override;

private:
    // The chain into `chain_` (empty when there is none).
    const TIntArray& Chain(int category, int from, int to);
    // The row's engine for the direction of `arc`, made and compiled on
    // first use; without a program (Vars() null) when the text fails.
    TKestroComplexEval& StepEngine(ConvDefinition& definition, int arc);
    // ReadLines without recording the table as saved.
    bool ReadTable(common::LineSource lines, std::string statusText);
    // Binds the reporter to an engine as the row's kind is bound.
    void BindRowErrors(TKestroComplexEval& engine, bool madeInEditor) const;
    bool CheckDirection(TKestroComplexEval& engine, std::string_view text, const std::string& prefix,
                        std::string_view blank);

    Show show_;
    tools::ErrorReporter reporter_;
    std::filesystem::path dataFolder_;
    ConversionTable table_;
    // By category index, made on the first conversion in it after the
    // check; every change of the table drops them.
    std::unordered_map<int, CategoryChains> chains_;
    bool chainsReady_ = false;
    TIntArray chain_;
    std::string convFilePath_;
    std::string statusText_;
    // The file's lines as last read or written (`CnvFileText`), for
    // Modified and RevertToSaved.
    std::string savedText_;
    bool loaded_ = false;
    bool checkFailed_ = false;
    bool checked_ = false;
    std::vector<std::function<void()>> lockListeners_;
};

}  // namespace numora::conversion
