#pragma once
// The .sle file: two brace sections, the variables and the equations.
//
//   List of variables
//   {
//   x,y,z
//   }
//
//   System of linear equatins
//   {
//   <the equations, line by line>
//   }
//
// Reading takes structure from the braces alone (titles are ignored) and
// needs exactly two sections.

#include <filesystem>
#include <string>
#include <vector>

#include "common/outcome.h"
#include "common/text_lines.h"

namespace numora::linsys {

struct SystemTexts {
    std::string variables;
    std::string equations;
};

// The file's lines without line ends. The variables text loses its outer
// blanks and every line break; the equations keep their lines.
std::vector<std::string> SystemFileLines(const SystemTexts& texts);

// `ScrieFisier`: writes atomically, so a failed save leaves the previous
// file as it was. A brace in either text is refused: it would end its
// section early when read back.
common::Status ScrieFisier(const std::filesystem::path& file, const SystemTexts& texts);

// Scans the lines as the workspace file's reader does, except that only the
// non-blank lines inside the second section get CR LF. Loaded: the variables
// without line breaks or blanks, the equations as scanned.
struct SystemFileRead {
    enum class Result { Loaded, Unreadable, BadFormat };
    Result result = Result::Unreadable;
    SystemTexts texts;    // only when Loaded
    std::string message;  // otherwise
};
SystemFileRead ScanSystemFileLines(common::LineSource lines);

// `CitesteFisier`: the file from disk.
SystemFileRead CitesteFisier(const std::filesystem::path& file);

}  // namespace numora::linsys
