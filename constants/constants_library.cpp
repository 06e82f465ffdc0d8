/*
 * Keeps categories, and the constants in each, sorted by case-folded name, and guards what may
 * enter. Lookups are binary searches, so they work only while that order holds; the changing
 * methods keep it by taking an item out and inserting it at its new place. Indexes a caller holds
 * can therefore shift after any change. Unfit text comes back as an error message with the library
 * unchanged, while an index out of range in a changing method mostly throws. FromChecked is the
 * bulk way in and relies on checks its caller has made.
 */
#include "constants/constants_library.h"

#include <algorithm>
#include <stdexcept>

#include "common/ascii_text.h"
#include "common/text_lines.h"
#include "constants/library_messages.h"

namespace numora::constants {

namespace {

// Each constant takes one line of the .con file, so a break inside a text would split it in two.
bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Trailing blanks go because the parser trims whole lines and would lose them on reading. Leading
// ones survive there, so they are kept here.
std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && common::IsBlankChar(text.back())) text.remove_suffix(1);
    return text;
}

// Where `name` goes to keep `items` sorted.
template <class Item>
std::size_t SortedPosition(const std::vector<Item>& items, std::string_view name) {
    // Gives the first item that does not sort before the name, or the size when all do: "Beta"
    // among "Alpha" and "gamma" gives 1.
    const auto at = std::lower_bound(items.begin(), items.end(), name,
                                     [](const Item& item, std::string_view n) { return LibraryNameLess(item.name, n); });
    return static_cast<std::size_t>(at - items.begin());
}

// The lists are sorted by the folded names, and names equal without regard
// to case fold alike, so the one place to look is where the name would go.
template <class Item>
int IndexOf(const std::vector<Item>& items, std::string_view name) {
    const std::size_t at = SortedPosition(items, name);
    // The position may be one past the end or hold a different name, so both are tested.
    if (at < items.size() && common::EqualsIgnoreCase(items[at].name, name)) return static_cast<int>(at);
    return -1;
}

// std::sort leaves equal names in no fixed order, which does not matter while names are unique.
template <class Item>
void SortByName(std::vector<Item>& items) {
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return LibraryNameLess(a.name, b.name); });
}

// Callers rule out a duplicate first. The position is found before the item is moved, since the
// search reads its name.
template <class Item>
int InsertSorted(std::vector<Item>& items, Item item) {
    const std::size_t at = SortedPosition(items, item.name);
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    return static_cast<int>(at);
}

}  // namespace

// Folding decides "Electron_charge" against "Electron_Compton": both "c" match, then "h" sorts
// before "o". Unfolded, the capital "C" would come first. Folding to lower case also puts "_"
// before the letters, where upper case would put it after them.
bool LibraryNameLess(std::string_view a, std::string_view b) {
    // The byte order of the folded texts, without folding copies.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Plain char may be signed, and bytes above 127 would then sort before the ASCII ones.
        const auto ca = static_cast<unsigned char>(common::ToLowerAscii(a[i]));
        const auto cb = static_cast<unsigned char>(common::ToLowerAscii(b[i]));
        if (ca != cb) return ca < cb;
    }
    // When one name begins the other, the shorter comes first. Equal names give false, as sort and
    // lower_bound require.
    return a.size() < b.size();
}

ConstantsLibrary ConstantsLibrary::FromChecked(std::vector<LibraryCategory> categories) {
    // Both levels are sorted, as CategoryIndex and ConstantIndex each search their own list by
    // halves.
    for (LibraryCategory& category : categories) SortByName(category.constants);
    SortByName(categories);
    ConstantsLibrary library;
    library.categories_ = std::move(categories);
    return library;
}

// The checks see the trimmed texts, the very ones that are stored. The result owns copies, so the
// caller's line buffer may go afterwards.
common::Outcome<LibraryConstant> CheckedConstant(std::string_view name, std::string_view value,
                                                 std::string_view description) {
    const std::string_view n = common::TrimBlanks(name);
    const std::string_view v = common::TrimBlanks(value);
    const std::string_view d = TrimRight(description);
    if (auto check = CheckConstantTexts(n, v, d); !check.ok()) return common::Outcome<LibraryConstant>::Error(check);
    return LibraryConstant{std::string(n), {std::string(v), std::string(d)}};
}

common::Status CheckCategoryName(std::string_view name) {
    if (name.empty()) return common::Status::Error(std::string(kEmptyCategory));
    if (HasLineBreak(name)) return common::Status::Error(std::string(kLineBreak) + common::QuotedLine(name));
    // The parser ends a header at the first "]", so "a]b" would be read back as "a".
    if (name.find(']') != std::string_view::npos) {
        return common::Status::Error(std::string(kCategoryWithBracket) + common::QuotedLine(name));
    }
    return {};
}

common::Status CheckConstantTexts(std::string_view name, std::string_view value, std::string_view description) {
    // Must come first: name.front() below needs a name that is not empty.
    if (name.empty()) return common::Status::Error(std::string(kEmptyConstantName));
    for (std::string_view text : {name, value, description}) {
        if (HasLineBreak(text)) return common::Status::Error(std::string(kLineBreak) + common::QuotedLine(text));
    }
    // "a=b" with value 1 would be written "a=b=1" and read back as name "a" with value "b=1". In a
    // value "=" does no harm, because only the first one splits.
    if (name.find('=') != std::string_view::npos) {
        return common::Status::Error(std::string(kNameWithEquals) + common::QuotedLine(name));
    }
    // The file would read such a line as a section header or a comment.
    if (name.front() == '[' || name.front() == ';') {
        return common::Status::Error(std::string(kNameWithLeadingMark) + common::QuotedLine(name));
    }
    // The parser would cut the value here: "1//2" would come back as "1" with the description "2".
    // A description may hold "//", since only the first mark counts.
    if (value.find("//") != std::string_view::npos) {
        return common::Status::Error(std::string(kValueWithComment) + common::QuotedLine(value));
    }
    return {};
}

int ConstantsLibrary::CategoryIndex(std::string_view name) const {
    return IndexOf(categories_, common::TrimBlanks(name));
}

// Accepts the -1 that CategoryIndex gives for an unknown name, which lets Find chain the two calls
// without a test between them.
int ConstantsLibrary::ConstantIndex(int category, std::string_view name) const {
    if (category < 0 || category >= static_cast<int>(categories_.size())) return -1;
    return IndexOf(categories_[static_cast<std::size_t>(category)].constants, common::TrimBlanks(name));
}

const LibraryConstant* ConstantsLibrary::Find(std::string_view category, std::string_view name) const {
    const int c = CategoryIndex(category);
    const int k = ConstantIndex(c, name);
    if (k < 0) return nullptr;
    // Points into the library's own list, so the pointer is good only until the library changes.
    return &categories_[static_cast<std::size_t>(c)].constants[static_cast<std::size_t>(k)];
}

LibraryCategory& ConstantsLibrary::At(int category) {
    if (category < 0 || category >= static_cast<int>(categories_.size())) {
        throw std::out_of_range("library category");
    }
    return categories_[static_cast<std::size_t>(category)];
}

common::Outcome<int> ConstantsLibrary::AddCategory(std::string_view name) {
    const std::string_view trimmed = common::TrimBlanks(name);
    if (auto check = CheckCategoryName(trimmed); !check.ok()) return common::Outcome<int>::Error(check);
    if (IndexOf(categories_, trimmed) >= 0) return common::Outcome<int>::Error(DuplicateMessage(trimmed));
    return InsertSorted(categories_, LibraryCategory{std::string(trimmed), {}});
}

common::Outcome<int> ConstantsLibrary::RenameCategory(int index, std::string_view name) {
    const std::string_view trimmed = common::TrimBlanks(name);
    if (auto check = CheckCategoryName(trimmed); !check.ok()) return common::Outcome<int>::Error(check);
    // Called only for its range check, which must come before the index is used below.
    At(index);
    const int same = IndexOf(categories_, trimmed);
    // Finding the category itself is no clash, so a rename may change letter case alone, "alpha"
    // to "Alpha".
    if (same >= 0 && same != index) return common::Outcome<int>::Error(DuplicateMessage(trimmed));
    LibraryCategory moved = std::move(categories_[static_cast<std::size_t>(index)]);
    // Taken out first, so the new place is counted without it: in A, B, C, renaming A to D leaves
    // B, C and returns 2.
    categories_.erase(categories_.begin() + index);
    moved.name = std::string(trimmed);
    return InsertSorted(categories_, std::move(moved));
}

common::Status ConstantsLibrary::DeleteCategory(int index) {
    if (!At(index).constants.empty()) return common::Status::Error(std::string(kDeleteAllConstants));
    categories_.erase(categories_.begin() + index);
    return {};
}

common::Outcome<int> ConstantsLibrary::AddConstant(int category, std::string_view name, std::string_view value,
                                                   std::string_view description) {
    LibraryCategory& owner = At(category);
    auto constant = CheckedConstant(name, value, description);
    if (!constant.ok()) return common::Outcome<int>::Error(constant.error());
    if (IndexOf(owner.constants, constant.value().name) >= 0) {
        return common::Outcome<int>::Error(DuplicateMessage(constant.value().name));
    }
    return InsertSorted(owner.constants, std::move(constant).value());
}

common::Outcome<int> ConstantsLibrary::EditConstant(int category, int constant, std::string_view name,
                                                    std::string_view value, std::string_view description) {
    LibraryCategory& owner = At(category);
    if (constant < 0 || constant >= static_cast<int>(owner.constants.size())) {
        throw std::out_of_range("library constant");
    }
    const std::string_view n = common::TrimBlanks(name);
    const std::string_view v = common::TrimBlanks(value);
    const std::string_view d = TrimRight(description);
    // All checks come before the erase, so a refused edit leaves the old constant in place.
    if (auto check = CheckConstantTexts(n, v, d); !check.ok()) return common::Outcome<int>::Error(check);
    const int same = IndexOf(owner.constants, n);
    if (same >= 0 && same != constant) return common::Outcome<int>::Error(DuplicateMessage(n));
    owner.constants.erase(owner.constants.begin() + constant);
    return InsertSorted(owner.constants, LibraryConstant{std::string(n), {std::string(v), std::string(d)}});
}

int ConstantsLibrary::DeleteConstants(int category, int from, int count) {
    auto& constants = At(category).constants;
    const int size = static_cast<int>(constants.size());
    // A bad start or count removes nothing and returns 0, but a bad category throws in At.
    if (from < 0 || from >= size || count < 1) return 0;
    // With 5 constants, from 3 and count 10, this gives min(10, 2) = 2. Subtracting instead of
    // adding from and count keeps a huge count from overflowing.
    const int gone = std::min(count, size - from);
    constants.erase(constants.begin() + from, constants.begin() + from + gone);
    return gone;
}

}  // namespace numora::constants
