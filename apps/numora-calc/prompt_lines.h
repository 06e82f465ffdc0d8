#pragma once
// The lines of numora-calc's interactive modes: edited through the line editor
// when standard input and output are terminals, otherwise read plainly (with
// the "> " prompt when standard input alone is a terminal).

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "line_editor.h"

namespace numora::calc {

enum class PromptKind { None, Plain, Editing };

// What standard input and output are: Editing on two terminals, Plain when
// only the input is one, None otherwise.
PromptKind PromptKindOfTerminal();

// The names Tab completes: the built-in functions, and those `engine`-like
// sources add (host functions, user functions, variables, constants).
std::vector<std::string> BuiltinNames();

// numora-calc.history in the data folder; empty when there is no data folder.
std::string HistoryFile();

class PromptLines {
public:
    PromptLines(PromptKind kind, std::istream& in, std::ostream& out,
                std::function<std::vector<std::string>()> names);

    // The next line without its line end (a CR before the LF dropped), or nothing at the end.
    std::optional<std::string> Next();
    // After the last line: ends the prompt's line.
    void Finish();

private:
    PromptKind kind_;
    std::istream& in_;
    std::ostream& out_;
    std::unique_ptr<LineEditor> editor_;
};

}  // namespace numora::calc
