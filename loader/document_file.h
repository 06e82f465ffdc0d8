#pragma once
// A rate document chosen by the user, read whole within the same size limit
// as a download.

#include <QByteArray>
#include <filesystem>
#include <string>

namespace numora::loader {

struct DocumentFile {
    QByteArray bytes;
    std::string error;  // empty on success
};

DocumentFile ReadDocumentFile(const std::filesystem::path& file);

}  // namespace numora::loader
