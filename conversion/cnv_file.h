#pragma once
// The ".cnv" file: ini form, one section per category, one line per
// definition "n=A : B : A=>B : B=>A : xA : yA : xB : yB". The row order of
// the file is the order of the definitions, which fixes their arc numbers,
// so the rows are taken in file order as the ini line visitor meets them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/outcome.h"
#include "common/text_lines.h"
#include "conversion/conversion_table.h"

namespace numora::conversion {

// The fields of one line, as read.
struct CnvLine {
    std::string unitA;
    std::string unitB;
    std::string aToB;
    std::string bToA;
    int xA = 0;
    int yA = 0;
    int xB = 0;
    int yB = 0;
};

// One line's text after its "=" split into fields.
CnvLine ParseCnvLine(std::string_view text);

// Replaces `table` with the file's lines: texts only, no engines (a
// conversion makes them). `file` + kNotACnvFile (table cleared) for text
// that holds no definition and more than category lines, another kind of
// file (a constants library, a workspace).
common::Status ReadCnvLines(common::LineSource lines, ConversionTable& table, std::string_view file = {});
inline common::Status ReadCnvLines(const std::vector<std::string>& lines, ConversionTable& table,
                                   std::string_view file = {}) {
    return ReadCnvLines(common::LineSource(lines), table, file);
}

// The file's lines; with `emptyLineAfterLast` false no empty line follows
// the last category (the built-in default file's layout).
std::vector<std::string> CnvFileLines(const ConversionTable& table, bool emptyLineAfterLast = true);

// The same lines one by one, each view valid during its call only.
void VisitCnvFileLines(const ConversionTable& table, bool emptyLineAfterLast,
                       const std::function<void(std::string_view)>& visit);

// The lines with an empty line after the last category, each ended by "\n"
// (`common::LineSource::OfText` gives them back): one block, where a list of
// lines costs a string each.
std::string CnvFileText(const ConversionTable& table);

// The first name or text the file format cannot carry, as a message.
common::Status CheckWritable(const ConversionTable& table);

}  // namespace numora::conversion
