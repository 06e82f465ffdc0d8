#pragma once
// The periodic table file (".pte"): ini form with "[Properties]" (id=name),
// "[Units]" (id=unit) and one section per element named by its symbol
// (id=value), written with CR LF and an empty line after each section.

#include <filesystem>
#include <string>
#include <vector>

#include "common/outcome.h"
#include "common/text_lines.h"
#include "periodic/periodic_table.h"

namespace numora::periodic {

// The default file's name in the data folder: "numora.pte".
std::filesystem::path DefaultPteFile(const std::filesystem::path& dataFolder);

// The default file's lines: the four built-in properties and units, then
// every element (grid rows, then columns) with its built-in values 1 to 4.
std::vector<std::string> DefaultPteLines();

// A file's lines as content for `table`: property names with ids 1 to 4
// forced to the built-in names (appended when missing), units as given, and
// each element's values with the built-in values for ids 1 to 4 it lacks.
// Fails on a key that is not a whole number, and on text that holds none of
// the sections the table reads (another kind of file); `file` names it in
// the message.
common::Outcome<PteContent> ParsePteLines(common::LineSource lines, const PeriodicTable& table,
                                          const std::string& file);

struct PteReading {
    bool loaded = false;    // the table now holds the file's content
    std::string fileName;   // the file read (or tried), for the status line and the open dialog
    std::string error;      // why the file was refused; the table is as it was
    bool folderReplaced = false;  // the path named a folder, so the default file was tried
};

// `ReadFromPTEFile`: reads `pteFilePath`, or the default file when that path
// is empty, a folder or missing. When neither exists the path is emptied and
// nothing is read. Anything else in the path's place (a FIFO, a device) is
// refused by the reader. Otherwise the path becomes the file read, and
// the table takes the file's content only when all of it was understood.
PteReading ReadFromPTEFile(PeriodicTable& table, std::string& pteFilePath, const std::filesystem::path& defaultFile);

// `WriteToDefPTEFile`: writes the default file (atomically) and makes it the
// periodic-table file path.
common::Status WriteToDefPTEFile(std::string& pteFilePath, const std::filesystem::path& defaultFile);

}  // namespace numora::periodic
