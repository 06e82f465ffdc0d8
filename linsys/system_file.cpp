/*
 * Converts a pair of texts to and from a file of two brace sections. Writing refuses braces first,
 * then lays out the lines and hands them to the atomic writer. Reading feeds the lines to a
 * section scanner, checks the section counts and only then takes the contents. Failures come back
 * as a status or a result with a message.
 */
#include "linsys/system_file.h"

#include "common/ascii_text.h"
#include "common/text_file.h"
#include "linsys/linsys_messages.h"
#include "workspace/workspace_file.h"

namespace numora::linsys {

namespace {

bool HoldsBrace(const std::string& text) { return text.find_first_of("{}") != std::string::npos; }

}  // namespace

std::vector<std::string> SystemFileLines(const SystemTexts& texts) {
    std::vector<std::string> lines;
    lines.emplace_back(kVariablesTitle);
    lines.emplace_back("{");
    // The variables must fit on one line: "x,\r\ny" is written as "x,y".
    lines.push_back(common::RemoveChar(common::RemoveChar(common::TrimBlanks(texts.variables), '\r'), '\n'));
    lines.emplace_back("}");
    lines.emplace_back();
    lines.emplace_back(kEquationsTitle);
    lines.emplace_back("{");
    for (std::string& line : common::SplitTextLines(texts.equations)) lines.push_back(std::move(line));
    lines.emplace_back("}");
    return lines;
}

common::Status ScrieFisier(const std::filesystem::path& file, const SystemTexts& texts) {
    // Checked before the writer is called, so a refusal never touches the file.
    if (HoldsBrace(texts.variables) || HoldsBrace(texts.equations)) {
        return common::Status::Error(std::string(kBraceNotSaved));
    }
    return common::WriteTextFileAtomically(file, SystemFileLines(texts));
}

SystemFileRead ScanSystemFileLines(common::LineSource lines) {
    workspace::SectionScanner scanner;
    lines.ForEach([&](std::string_view line, std::size_t) {
        if (scanner.Broken()) return false;
        // Whether the line is read inside the second section is decided before
        // its characters are scanned; only the equations keep their line
        // breaks, and blank lines there vanish.
        const bool inEquations = scanner.Inside() && scanner.Opened() == 2;
        scanner.Feed(line);
        // The lines "a", "" and "b" inside the equations feed one CR LF after "a" and one after
        // "b".
        if (inEquations && !common::IsBlank(line)) scanner.Feed("\r\n");
        return true;
    });
    SystemFileRead read;
    // Two opened and one closed means the last brace is missing; one of each means there is no
    // equations section. Both are refused.
    if (scanner.Broken() || scanner.Opened() != scanner.Closed() || scanner.Opened() != 2) {
        read.result = SystemFileRead::Result::BadFormat;
        read.message = std::string(kBadFileFormat);
        return read;
    }
    workspace::WorkspaceSections sections = scanner.TakeSections();
    // The scanner's sections carry the workspace file's field names; here the first holds the
    // variables and the second the equations. Blanks go from the variables alone: "x, y" becomes
    // "x,y".
    std::string variables;
    for (const char c : sections.constants)
        if (!common::IsBlankChar(c)) variables.push_back(c);
    read.result = SystemFileRead::Result::Loaded;
    read.texts = {std::move(variables), std::move(sections.functionVariable)};
    return read;
}

SystemFileRead CitesteFisier(const std::filesystem::path& file) {
    auto text = common::ReadTextFileContent(file);
    if (!text.ok()) {
        SystemFileRead read;
        read.result = SystemFileRead::Result::Unreadable;
        read.message = text.error();
        return read;
    }
    // Only a format failure gets the file name put in front; a read failure above keeps the
    // reader's message unchanged.
    SystemFileRead read = ScanSystemFileLines(text.value().Lines());
    // The window shows it in a box: it names the file it is about.
    if (read.result == SystemFileRead::Result::BadFormat) read.message = file.string() + ": " + read.message;
    return read;
}

}  // namespace numora::linsys
