/*
 * Keeps the cell texts as length-prefixed pieces of one growing buffer and the row order as a list
 * of offsets into it. A change first makes the data unshared through Own, then appends new text
 * and edits offsets; replaced or erased text stays behind and is only counted. Once enough has
 * piled up, the buffer is rebuilt from the offsets still in use. Offset 0 has to hold the empty
 * row at all times, since new empty rows are made by writing a zero offset alone.
 */
#include "interpolation/sheet_rows.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace numora::interpolation {
namespace {

// Two zero lengths, one for each cell. The size is given because a plain C string would end at the
// first zero byte.
constexpr std::string_view kEmptyRow{"\0\0", 2};

// Writes seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes
// 0xAC, 0x02.
void PutLength(std::string& out, std::size_t n) {
    while (n >= 0x80) {
        out.push_back(static_cast<char>((n & 0x7F) | 0x80));
        n >>= 7;
    }
    out.push_back(static_cast<char>(n));
}

// Must agree with PutLength, because reservations and the 4 GiB test rely on it: 127 takes one
// byte, 128 takes two.
std::size_t LengthBytes(std::size_t n) {
    std::size_t bytes = 1;
    while (n >= 0x80) {
        n >>= 7;
        ++bytes;
    }
    return bytes;
}

// Reads one length-prefixed cell at `at`, moving `at` past it.
std::string_view TakeCell(std::string_view text, std::size_t& at) {
    std::size_t n = 0;
    int shift = 0;
    for (;;) {
        const auto byte = static_cast<unsigned char>(text[at++]);
        // Undoes PutLength: 0xAC, 0x02 gives 44 + (2 << 7) = 300. `at` must stand on a length
        // prefix when the call begins.
        n |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) break;
        shift += 7;
    }
    const std::string_view cell = text.substr(at, n);
    at += n;
    return cell;
}

}  // namespace

// Cells "12" and "3" take 1 + 2 + 1 + 1 = 5 bytes; a row with both cells empty adds nothing.
std::size_t SheetRows::StoredBytes(std::string_view x, std::string_view f) {
    if (x.empty() && f.empty()) return 0;
    return LengthBytes(x.size()) + x.size() + LengthBytes(f.size()) + f.size();
}

// The other constructors delegate to this one, so the empty row is in place before they add
// offsets.
SheetRows::SheetRows() : data_(std::make_shared<Data>()) { data_->text.assign(kEmptyRow); }

SheetRows::SheetRows(std::size_t count) : SheetRows() { data_->starts.assign(count, 0); }

SheetRows::SheetRows(const std::vector<SheetRow>& rows) : SheetRows() {
    std::size_t bytes = 0;
    for (const SheetRow& row : rows) bytes += StoredBytes(row.x, row.f);
    reserve(rows.size(), bytes);
    for (const SheetRow& row : rows) push_back(row.x, row.f);
}

std::pair<std::string_view, std::string_view> SheetRows::Cells(std::size_t i) const {
    const std::string_view text = data_->text;
    // An index past the last row throws std::out_of_range here.
    std::size_t at = data_->starts.at(i);
    const std::string_view x = TakeCell(text, at);
    return {x, TakeCell(text, at)};
}

std::string_view SheetRows::X(std::size_t i) const { return Cells(i).first; }
std::string_view SheetRows::F(std::size_t i) const { return Cells(i).second; }

std::vector<SheetRow> SheetRows::ToVector() const { return {begin(), end()}; }

SheetRows::Data& SheetRows::Own() {
    // A count of one means no other copy sees the data, and it can be edited in place.
    if (data_.use_count() > 1) data_ = std::make_shared<Data>(*data_);
    return *data_;
}

void SheetRows::reserve(std::size_t count, std::size_t bytes) {
    Data& data = Own();
    data.starts.reserve(count);
    data.text.reserve(data.text.size() + bytes);
}

std::uint32_t SheetRows::Append(Data& data, std::string_view x, std::string_view f) {
    if (x.empty() && f.empty()) return 0;
    // Offsets have 32 bits. The test comes before the first append, so a row that is too long
    // leaves the buffer unchanged.
    if (data.text.size() + StoredBytes(x, f) > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("sheet rows beyond 4 GiB of text");
    }
    const auto start = static_cast<std::uint32_t>(data.text.size());
    PutLength(data.text, x.size());
    data.text.append(x);
    PutLength(data.text, f.size());
    data.text.append(f);
    return start;
}

void SheetRows::Forget(Data& data, std::uint32_t start) {
    // The empty row is shared and stays in use, so it must never be counted as unused.
    if (start == 0) return;
    std::size_t at = start;
    TakeCell(data.text, at);
    TakeCell(data.text, at);
    data.unused += at - start;
}

void SheetRows::push_back(std::string_view x, std::string_view f) {
    Data& data = Own();
    data.starts.push_back(Append(data, x, f));
}

void SheetRows::Replace(std::size_t i, std::string_view x, std::string_view f) {
    Data& data = Own();
    // The new cells may be views of the old ones, which appending can move.
    const std::string newX(x);
    const std::string newF(f);
    const std::uint32_t old = data.starts.at(i);
    data.starts[i] = Append(data, newX, newF);
    // Offsets, unlike views, survive the buffer moving, so the old cells can still be measured
    // after the append.
    Forget(data, old);
    CompactIfWasteful(data);
}

void SheetRows::SetX(std::size_t i, std::string_view x) { Replace(i, x, F(i)); }
void SheetRows::SetF(std::size_t i, std::string_view f) { Replace(i, X(i), f); }

void SheetRows::resize(std::size_t count) {
    // Shrinking goes through erase so that the dropped text is counted; growing adds only zero
    // offsets.
    if (count < size()) {
        erase(count, size());
        return;
    }
    Own().starts.resize(count, 0);
}

void SheetRows::erase(std::size_t first, std::size_t last) {
    Data& data = Own();
    // Counted before the offsets go, since they are the only way to find the text they lead to.
    for (std::size_t i = first; i < last; ++i) Forget(data, data.starts.at(i));
    data.starts.erase(data.starts.begin() + static_cast<std::ptrdiff_t>(first),
                      data.starts.begin() + static_cast<std::ptrdiff_t>(last));
    CompactIfWasteful(data);
}

SheetRows SheetRows::Reordered(const std::vector<int>& order) const {
    SheetRows result = *this;
    Data& data = result.Own();
    std::vector<std::uint32_t> starts;
    starts.reserve(order.size());
    // Own has cloned the text byte for byte, so offsets taken from this object are valid in the
    // result. Order 2, 0, 1 puts the third row first.
    for (const int from : order) starts.push_back(data_->starts.at(static_cast<std::size_t>(from)));
    data.starts = std::move(starts);
    return result;
}

// Small amounts are left alone. Beyond that, 5000 unused bytes of 12000 stay, because 10000 is
// less than 12000, while 6000 of 12000 cause a rebuild.
void SheetRows::CompactIfWasteful(Data& data) {
    // Edits append; the old cells are dropped once they are most of the text.
    if (data.unused < 4096 || data.unused * 2 < data.text.size()) return;
    Data compact;
    compact.text.reserve(data.text.size() - data.unused);
    compact.text.assign(kEmptyRow);
    compact.starts.reserve(data.starts.size());
    for (const std::uint32_t start : data.starts) {
        std::size_t at = start;
        // x is taken in a statement of its own because TakeCell moves `at`, and f begins where x
        // ends.
        const std::string_view x = TakeCell(data.text, at);
        compact.starts.push_back(Append(compact, x, TakeCell(data.text, at)));
    }
    data = std::move(compact);
}

bool operator==(const SheetRows& a, const SheetRows& b) {
    // Copies that still share their data need no comparison. Otherwise the texts are compared and
    // not the offsets, since equal rows may lie at different places after edits.
    if (a.data_ == b.data_) return true;
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a.Cells(i) != b.Cells(i)) return false;
    }
    return true;
}

bool operator==(const SheetRows& a, const std::vector<SheetRow>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a.X(i) != b[i].x || a.F(i) != b[i].f) return false;
    }
    return true;
}

}  // namespace numora::interpolation
