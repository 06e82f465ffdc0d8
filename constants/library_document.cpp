/*
 * Keeps one constants library in memory in step with a file. Reading replaces the library and
 * records its lines as the saved state, which Modified and RevertToSaved work from. The loaded_
 * flag decides whether WriteToConstFile may write, and an empty path after a read tells
 * LoadAtStart that no file was found.
 */
#include "constants/library_document.h"

#include <system_error>
#include <utility>

#include "constants/con_file.h"

namespace numora::constants {

namespace {

bool IsRegularFile(const std::filesystem::path& path) {
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

LibraryDocument::LibraryDocument(std::string& constFilePath, std::filesystem::path defaultFile)
    : constFilePath_(constFilePath), defaultFile_(std::move(defaultFile)) {}

// Falls back to the default file; when that is absent too, it clears the path and still reports
// success. After a failed parse the old library stays in memory, but loaded_ is false.
common::Status LibraryDocument::ReadFromConstFile() {
    status_.clear();
    loaded_ = false;
    std::filesystem::path file = constFilePath_;
    if (!IsRegularFile(file)) file = defaultFile_;
    if (!IsRegularFile(file)) {
        constFilePath_.clear();
        return {};
    }
    openFileName_ = file.string();
    constFilePath_ = file.string();
    // Parsed aside and swapped in whole: a half-read library must never be
    // the one a later Save writes over the file.
    auto read = ReadConFile(file);
    if (!read.ok()) return common::Status::Error(read.error());
    library_ = std::move(read).value();
    savedLines_ = ConFileLines(library_);
    status_ = file.string();
    loaded_ = true;
    return {};
}

// False means nothing was loaded, so nothing was written; a failed write is an error and leaves
// savedLines_ alone, so changes still count as unsaved.
common::Outcome<bool> LibraryDocument::WriteToConstFile() {
    if (!loaded_) return false;
    std::vector<std::string> lines = ConFileLines(library_);
    if (auto written = WriteConFile(constFilePath_, lines); !written.ok()) {
        return common::Outcome<bool>::Error(written);
    }
    savedLines_ = std::move(lines);
    return true;
}

// Compares content, so an edit that is later undone by hand no longer counts as a change.
bool LibraryDocument::Modified() const { return ConFileLines(library_) != savedLines_; }

void LibraryDocument::RevertToSaved() {
    // The saved lines were read or written by this library, so they parse.
    if (auto saved = ParseConFile(savedLines_); saved.ok()) library_ = std::move(saved).value();
}

// Changes the path but not the library in memory, so its callers read the file afterwards.
common::Status LibraryDocument::WriteToDefConstFile() {
    if (auto written = WriteConFile(defaultFile_, DefaultLibraryLines()); !written.ok()) return written;
    constFilePath_ = defaultFile_.string();
    return {};
}

common::Status LibraryDocument::LoadAtStart() {
    if (auto read = ReadFromConstFile(); !read.ok()) return read;
    if (!constFilePath_.empty()) return {};
    if (auto written = WriteToDefConstFile(); !written.ok()) return written;
    return ReadFromConstFile();
}

common::Status LibraryDocument::Open(const std::filesystem::path& file) {
    const std::string remembered = constFilePath_;
    loaded_ = true;
    constFilePath_ = file.string();
    if (!IsRegularFile(file)) {
        loaded_ = false;
        return {};
    }
    common::Status read = ReadFromConstFile();
    // The next start goes back to the last library that did read.
    if (!read.ok()) constFilePath_ = remembered;
    // After a failed read loaded_ stays false, so a save cannot put the old library over the
    // remembered file.
    return read;
}

common::Status LibraryDocument::SaveAs(const std::filesystem::path& file) {
    // Lets WriteToConstFile go ahead even when no library was read before.
    loaded_ = true;
    constFilePath_ = file.string();
    auto written = WriteToConstFile();
    if (!written.ok()) return common::Status::Error(written.error());
    return {};
}

common::Status LibraryDocument::Default() {
    if (auto written = WriteToDefConstFile(); !written.ok()) return written;
    return ReadFromConstFile();
}

}  // namespace numora::constants
