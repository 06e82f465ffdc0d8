#include "load_command.h"

#include <QCommandLineParser>
#include <chrono>
#include <memory>
#include <ostream>

#include "common/data_folder.h"
#include "exchange/access_database.h"
#include "loader/document_file.h"
#include "loader/loader_messages.h"
#include "loader/loader_settings.h"
#include "loader/rate_download.h"
#include "loader/rate_store.h"

namespace zelfin {

using namespace numora;

int RunLoad(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    QCommandLineParser parser;
    const QCommandLineOption firebird("firebird", "Firebird exchange database (file or host:/path)", "FILE");
    const QCommandLineOption xml("xml", "rate document to read", "FILE");
    const QCommandLineOption url("url", "address to download the rate document from", "URL");
    const QCommandLineOption timeout("timeout", "download time limit in seconds (60)", "S", "60");
    parser.addOptions({firebird, xml, url, timeout});
    bool seconds = false;
    const double limit = parser.parse(arguments) ? parser.value(timeout).toDouble(&seconds) : 0;
    if (!parser.errorText().isEmpty() || !parser.positionalArguments().isEmpty() || !parser.isSet(firebird) ||
        parser.isSet(xml) == parser.isSet(url) || !seconds || limit <= 0 || limit > 3600) {
        if (!parser.errorText().isEmpty()) err << parser.errorText().toStdString() << '\n';
        err << "Usage: zelfin load --firebird FILE (--xml FILE | --url URL) [--timeout S]\n";
        return 2;
    }
    const std::string target = parser.value(firebird).toStdString();
    if (exchange::IsAccessFileName(target)) {
        err << loader::messages::kAccessReadOnly << '\n';
        return 1;
    }
    const auto folder = common::DataFolder("zelfin");
    if (!folder.ok()) {
        err << folder.error() << '\n';
        return 1;
    }
    const loader::LoaderSettings settings = loader::ReadLoaderSettings(folder.value());

    QByteArray bytes;
    if (parser.isSet(url)) {
        loader::RateDownload download;
        const auto ms = std::chrono::milliseconds(static_cast<long long>(limit * 1000));
        const loader::DownloadOutcome fetched =
            loader::DownloadDailyFile(download, {QUrl(parser.value(url)), ms, loader::kMaxDocumentBytes}, folder.value());
        if (!fetched.ok()) {
            err << fetched.error << '\n';
            return 1;
        }
        bytes = fetched.body;
    } else {
        const loader::DocumentFile file = loader::ReadDocumentFile(parser.value(xml).toStdString());
        if (!file.error.empty()) {
            err << file.error << '\n';
            return 1;
        }
        bytes = file.bytes;
    }
    const loader::RateDocumentOutcome document = loader::ReadRateDocument(bytes);
    if (!document.document) {
        err << document.error << '\n';
        return 1;
    }
    std::unique_ptr<exchange::FirebirdDatabase> database;
    try {
        database = std::make_unique<exchange::FirebirdDatabase>(target, settings.login);
    } catch (const exchange::DatabaseError& error) {
        err << loader::messages::kOpenFirebirdFile << error.what() << '\n';
        return 1;
    }
    try {
        const loader::LoadReport report = loader::StoreRates(*document.document, *database);
        for (const std::string& line : report.log) out << line << '\n';
        for (const std::string& message : report.messages) err << message << '\n';
        err << loader::CountsLine(report) << '\n';
        return report.failed ? 1 : 0;
    } catch (const exchange::DatabaseError& error) {
        err << error.what() << '\n';
        return 1;
    }
}

}  // namespace zelfin
