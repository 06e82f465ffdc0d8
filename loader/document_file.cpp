#include "loader/document_file.h"

#include <QFile>

#include "loader/loader_messages.h"
#include "loader/rate_download.h"

namespace numora::loader {

DocumentFile ReadDocumentFile(const std::filesystem::path& file) {
    QFile in(QString::fromStdString(file.string()));
    if (!in.open(QIODevice::ReadOnly)) return {{}, "Cannot open " + file.string() + ": " + in.errorString().toStdString()};
    QByteArray bytes = in.read(kMaxDocumentBytes + 1);
    if (bytes.size() > kMaxDocumentBytes) return {{}, file.string() + " is larger than 1 MiB"};
    return {bytes, {}};
}

}  // namespace numora::loader
