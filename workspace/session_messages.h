#pragma once
// The workspace session's own texts: messages, status-bar texts, the caption
// and the help list's fixed lines.

#include <array>
#include <string_view>

namespace numora::workspace {

inline constexpr std::string_view kCalculatorCaption = "Calculator";

// Asked when a window with unsaved changes closes: the intro, one line per
// document, then the question.
inline constexpr std::string_view kUnsavedChangesIntro = "These changes are not saved:";
inline constexpr std::string_view kUnsavedChangesQuestion = "Save them before closing?";
// The workspace's line in that list, followed by its file name when it has one.
inline constexpr std::string_view kUnsavedWorkspace = "Workspace";

// Shown instead of an evaluation.
inline constexpr std::string_view kCorrectFunctionVariable = "Please correct function varable name";
inline constexpr std::string_view kCorrectUserDefinitions = "Please corect user definitions";
// Put before the text of an exception raised while the definitions are evaluated.
inline constexpr std::string_view kDefinitionsExceptionPrefix = "Frame31Memo1Exit-> ";

// A session used without its constants list cannot store a loaded constant.
inline constexpr std::string_view kNoConstantsList = "The constants list is not available: the constant was not stored";

// Results pane.
inline constexpr std::string_view kErrorWord = "ERROR";
inline constexpr std::string_view kNotCurrency = "Not Currency";

// Status bar.
inline constexpr std::string_view kScientificStatus = "TYPE: Scientific";
inline constexpr std::string_view kCurrencyStatus = "TYPE: Currency";
inline constexpr std::string_view kMemoryStatusPrefix = "Total allocated memory: ";
inline constexpr std::string_view kMemoryStatusSuffix = " bytes";

// The constants engine's start: every control variable from its default function.
inline constexpr std::string_view kControlVariableDefinitions =
    "from=_from,to=_to,step=_step,colwidth=_colwidth,dettolerance=_dettolerance,integrtolerance=_integrtolerance";

// Parsed in place of an empty definitions pane, and the user-function text when there is none.
inline constexpr std::string_view kNothingText = "nan";

// The block that carries the user functions into the expressions engine.
inline constexpr std::string_view kUserFunctionBlockOpen = "Bk(";
inline constexpr std::string_view kUserFunctionBlockClose = "),";

// Help list.
inline constexpr std::string_view kHelpShortcutsTitle = "COMMAND SHORTCUTS";
inline constexpr std::array<std::string_view, 7> kHelpShortcuts = {
    "Clear -> [Esc]",
    "Undo ->  [F1]",
    "Redo ->  [F2]",
    "Memo Zoom In ->  [Ctrl+'Gray +']",
    "Memo Zoom Out ->  [Ctrl+'Gray -']",
    "Form Zoom In ->  [Ctrl+Shift+'Gray +']",
    "Form Zoom Out ->  [Ctrl+Shift+'Gray -']",
};
inline constexpr std::string_view kHelpFunctionsTitle = "BUILT-IN FUNCTIONS";
inline constexpr std::string_view kHelpNumberSeparator = ".  ";
inline constexpr std::size_t kHelpRuleLength = 52;

}  // namespace numora::workspace
