/*
 * Turns the table into bytes in memory and hands them to the atomic writer in one piece.
 * SaveDatFile calls DatBytes, which calls DatLine for each row.
 */
#include "tools/table_data_file.h"

#include <algorithm>

#include "common/text_file.h"

namespace numora::tools {

namespace {

bool NeedsQuotes(const std::string& cell) {
    // The cast matters where char is signed: bytes above 0x7F would be negative, compare below a
    // blank and force quotes on non-ASCII text.
    return std::any_of(cell.begin(), cell.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || c == ',' || c == '"' || byte == 0x7F;
    });
}

void AppendCell(std::string& line, const std::string& cell) {
    if (!NeedsQuotes(cell)) {
        line += cell;
        return;
    }
    line += '"';
    // A cell 5" pipe becomes "5"" pipe".
    for (const char c : cell) {
        if (c == '"') line += '"';
        line += c;
    }
    line += '"';
}

}  // namespace

std::string DatLine(const std::vector<std::string>& cells) {
    // Without this the row would be a bare line end, the same as a row without cells. In longer
    // rows empty cells stay bare: an empty cell and 1 give ,1.
    if (cells.size() == 1 && cells.front().empty()) return "\"\"";
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += ',';
        AppendCell(line, cells[i]);
    }
    return line;
}

std::string DatBytes(const FunctionTable& table) {
    std::string bytes;
    for (std::size_t r = 0; r < table.RowCount(); ++r) {
        bytes += DatLine(table.Row(r));
        bytes += "\r\n";
    }
    return bytes;
}

common::Status SaveDatFile(const std::filesystem::path& file, const FunctionTable& table) {
    return common::WriteFileAtomically(file, DatBytes(table));
}

}  // namespace numora::tools
