#pragma once
// The library as the library window holds it: its content, the library file
// it came from (the settings' ConstFilePath, read and written back here), the
// loaded flag that Save needs, and the status line's file name.
//
// ConstFilePath normally names the data folder (the settings write the
// folder when no library was chosen), so the path counts as a library file
// only when it names a regular file.

#include <filesystem>
#include <string>
#include <vector>

#include "common/outcome.h"
#include "constants/constants_library.h"

namespace numora::constants {

class LibraryDocument {
public:
    // `constFilePath` is the settings' value and must outlive the document;
    // `defaultFile` is the default library file (numora.con in the data folder).
    LibraryDocument(std::string& constFilePath, std::filesystem::path defaultFile);

    ConstantsLibrary& Library() { return library_; }
    const ConstantsLibrary& Library() const { return library_; }
    bool Loaded() const { return loaded_; }
    const std::string& StatusText() const { return status_; }
    // The file the Open dialog starts from.
    const std::string& OpenFileName() const { return openFileName_; }
    const std::string& ConstFilePath() const { return constFilePath_; }
    const std::filesystem::path& DefaultFile() const { return defaultFile_; }

    // `ReadFromConstFile`: the file named by ConstFilePath, or the default
    // file when that is not a regular file. With no file at all the path is
    // emptied and nothing changes. A file that does not read leaves the
    // library as it was (and not loaded, so Save cannot write it over the
    // file); the error is the message to show.
    common::Status ReadFromConstFile();
    // `WriteToConstFile`: only when loaded; true when the file was written.
    // Atomic: a failed write keeps the previous file.
    common::Outcome<bool> WriteToConstFile();
    // `WriteToDefConstFile`: the default library into the default file, which
    // then becomes ConstFilePath.
    common::Status WriteToDefConstFile();

    // Window creation: read; when no file was found, write the default file
    // and read it.
    common::Status LoadAtStart();

    // Whether the library differs from what it was when last read or written.
    bool Modified() const;
    // Back to the library as last read or written.
    void RevertToSaved();

    // File menu (after the window's confirmations and file choosers).
    void New() { library_.Clear(); }
    // A file that does not read leaves the remembered path as it was.
    common::Status Open(const std::filesystem::path& file);
    common::Status SaveAs(const std::filesystem::path& file);
    common::Status Default();

private:
    std::string& constFilePath_;
    std::filesystem::path defaultFile_;
    ConstantsLibrary library_;
    // The file's lines as last read or written, for Modified.
    std::vector<std::string> savedLines_;
    bool loaded_ = false;
    std::string status_;
    std::string openFileName_;
};

}  // namespace numora::constants
