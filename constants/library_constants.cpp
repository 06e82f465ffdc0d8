/*
 * Copies a library constant into the workspace list and flattens a library into tab-separated
 * lines. The library is only read, and once the constant is found, accepting or refusing it is
 * left to AddConst, whose messages go back unchanged.
 */
#include "constants/library_constants.h"

#include "constants/con_file.h"
#include "constants/library_messages.h"

namespace numora::constants {

ConstantChange AddToConstants(ConstantsList& list, const ConstantsLibrary& library, std::string_view category,
                              std::string_view name) {
    const LibraryConstant* constant = library.Find(category, name);
    if (constant == nullptr) return {false, {std::string(kPleaseEnterConstant)}};
    // RowCount() is one past the last row, so with 6 constants this stores into row 7.
    ConstantChange change = list.AddConst(list.RowCount(), constant->name, constant->rec.Value,
                                          constant->rec.Description);
    // AddConst's result does not carry the computed value; the refresh writes it into the list.
    if (change.stored) list.Refresh();
    return change;
}

std::vector<std::string> LibraryListing(const ConstantsLibrary& library) {
    std::vector<std::string> lines;
    for (const LibraryCategory& category : library.Categories()) {
        for (const LibraryConstant& constant : category.constants) {
            lines.push_back(category.name + '\t' + constant.name + '\t' + constant.rec.Value + '\t' +
                            constant.rec.Description);
        }
    }
    return lines;
}

std::filesystem::path DefaultLibraryFile(const workspace::CalculatorFiles& files) {
    return files.folder / kDefaultLibraryFileName;
}

}  // namespace numora::constants
