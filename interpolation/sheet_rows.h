#pragma once
// A sheet's rows held compactly: a sheet may have a million rows, and a row
// as two strings costs 64 bytes before any text. Here every cell's text lives
// in one buffer and a row costs its 4-byte place plus its bytes; empty rows
// share one place. Copies share the buffer until one of them changes, so the
// rows last saved cost nothing while they equal the rows shown.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace numora::interpolation {

// One data row of a sheet: the texts of its x and f(x) cells.
struct SheetRow {
    std::string x;
    std::string f;
    bool operator==(const SheetRow&) const = default;
};

class SheetRows {
public:
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = SheetRow;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = SheetRow;
        const_iterator(const SheetRows* rows, std::size_t i) : rows_(rows), i_(i) {}
        SheetRow operator*() const { return (*rows_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        const SheetRows* rows_;
        std::size_t i_;
    };
    using iterator = const_iterator;
    using value_type = SheetRow;

    SheetRows();
    // `count` empty rows.
    explicit SheetRows(std::size_t count);
    SheetRows(const std::vector<SheetRow>& rows);  // NOLINT: lists of rows convert

    std::size_t size() const { return data_->starts.size(); }
    bool empty() const { return size() == 0; }
    // The cells of row i (from 0); valid until the rows next change.
    std::string_view X(std::size_t i) const;
    std::string_view F(std::size_t i) const;
    SheetRow operator[](std::size_t i) const { return {std::string(X(i)), std::string(F(i))}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    std::vector<SheetRow> ToVector() const;

    // The bytes one row of these cells takes in the buffer.
    static std::size_t StoredBytes(std::string_view x, std::string_view f);
    // Room for `count` rows that take `bytes` in the buffer (StoredBytes).
    void reserve(std::size_t count, std::size_t bytes);
    void push_back(std::string_view x, std::string_view f);
    void SetX(std::size_t i, std::string_view x);
    void SetF(std::size_t i, std::string_view f);
    // Cuts to, or fills with empty rows up to, `count` rows.
    void resize(std::size_t count);
    // Removes rows first..last-1.
    void erase(std::size_t first, std::size_t last);
    // The rows in the order `order` gives: row i of the result is row order[i].
    SheetRows Reordered(const std::vector<int>& order) const;

    friend bool operator==(const SheetRows& a, const SheetRows& b);
    friend bool operator==(const SheetRows& a, const std::vector<SheetRow>& b);

private:
    struct Data {
        // Per row: varint length of x, x, varint length of f, f. Offset 0
        // holds the empty row that every empty row points at.
        std::string text;
        std::vector<std::uint32_t> starts;
        // Bytes of text no row points at any more.
        std::size_t unused = 0;
    };
    std::pair<std::string_view, std::string_view> Cells(std::size_t i) const;
    // The data, no longer shared with another copy.
    Data& Own();
    // Appends one row's cells and returns their place.
    static std::uint32_t Append(Data& data, std::string_view x, std::string_view f);
    void Replace(std::size_t i, std::string_view x, std::string_view f);
    static void Forget(Data& data, std::uint32_t start);
    static void CompactIfWasteful(Data& data);

    std::shared_ptr<Data> data_;
};

}  // namespace numora::interpolation
