/*
 * Loads a rate document into a Firebird exchange database from a file or a download. Both sources
 * push their bytes into the same DocumentLoad, which calls back with text for `out`, with progress
 * and with the question whether to stop. Finish then receives the input error, if any, and returns
 * the report from which the messages, the counts and the exit status are taken. Usage errors
 * return 2 before anything is opened; other failures return 1.
 */
#include "load_command.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>

#include "common/data_folder.h"
#include "exchange/access_database.h"
#include "interrupt_poll.h"
#include "loader/document_file.h"
#include "loader/document_load.h"
#include "loader/loader_messages.h"
#include "loader/loader_settings.h"
#include "loader/rate_download.h"

namespace zelfin {

using namespace numora;

namespace {

// Shared text for every usage error; the sources in parentheses exclude one another.
constexpr const char* kLoadUsage =
    "Usage: zelfin load --firebird FILE (--xml FILE | --url URL | --daily | --days-90 | --history)\n"
    "                   [--replace] [--timeout S]\n";

// One line on a terminal: the first day at once, then at most ten times a second.
class ProgressLine {
public:
    // With `on` false Show prints nothing, so shown_ stays false and Clear is silent too. The
    // caller need not ask whether there is a progress line.
    ProgressLine(std::ostream& err, bool on) : err_(err), on_(on) { clock_.start(); }
    void Show(const loader::LoadProgress& progress) {
        // shown_ lets the first call through whatever the clock says. After that, a call 40 ms
        // after the last printed one is dropped, and one at 100 ms is printed.
        if (!on_ || (shown_ && clock_.elapsed() < 100)) return;
        clock_.restart();
        QString text = QString::fromUtf8(loader::messages::kProgress).arg(progress.days).arg(progress.rows);
        // The total stays out of the division until it is known. With 512 of 2048 bytes done the
        // line ends in (25%).
        if (progress.bytesTotal > 0) text += QStringLiteral(" (%1%)").arg(100 * progress.bytesDone / progress.bytesTotal);
        // The carriage return goes back to the start of the line and the escape sequence erases to
        // its end, so a shorter text leaves no tail of a longer one. There is no newline, hence
        // the explicit flush.
        err_ << '\r' << text.toStdString() << "\x1b[K" << std::flush;
        shown_ = true;
    }
    // Must run before other text goes to the terminal, or that text would land on the progress
    // line. Calling it twice is harmless.
    void Clear() {
        if (shown_) err_ << "\r\x1b[K" << std::flush;
        shown_ = false;
    }

private:
    std::ostream& err_;
    bool on_;
    bool shown_ = false;
    QElapsedTimer clock_;
};

}  // namespace

// `arguments` starts with a name that the parser skips. `progressLine` affects nothing but the
// progress display.
int RunLoad(const QStringList& arguments, std::ostream& out, std::ostream& err, bool progressLine) {
    QCommandLineParser parser;
    const QCommandLineOption firebird("firebird", "Firebird exchange database (file or host:/path)", "FILE");
    const QCommandLineOption xml("xml", "rate document to read", "FILE");
    const QCommandLineOption url("url", "address to download the rate document from", "URL");
    const QCommandLineOption daily("daily", "the bank's daily document (address from the settings)");
    const QCommandLineOption days90("days-90", "the bank's last 90 days");
    const QCommandLineOption history("history", "the bank's whole history");
    const QCommandLineOption replace("replace", "a stored rate the document contradicts takes its value");
    const QCommandLineOption timeout("timeout", "download time limit in seconds (60, 600 for --days-90 and --history)",
                                     "S");
    parser.addOptions({firebird, xml, url, daily, days90, history, replace, timeout});
    const bool parsed = parser.parse(arguments);
    // Counts the sources given, so that none and several fail the same test: --daily with
    // --history makes 2 and leads to the usage text.
    const int sources = int(parser.isSet(xml)) + int(parser.isSet(url)) + int(parser.isSet(daily)) +
                        int(parser.isSet(days90)) + int(parser.isSet(history));
    const bool long_ = parser.isSet(days90) || parser.isSet(history);
    bool seconds = true;
    // Without --timeout the limit is 600 seconds for the two long documents and 60 otherwise. Text
    // that is not a number sets `seconds` to false and is refused below.
    const double limit = parser.isSet(timeout) ? parser.value(timeout).toDouble(&seconds) : long_ ? 600 : 60;
    if (!parsed || !parser.positionalArguments().isEmpty() || !parser.isSet(firebird) || sources != 1 || !seconds ||
        limit <= 0 || limit > 3600) {
        if (!parser.errorText().isEmpty()) err << parser.errorText().toStdString() << '\n';
        err << kLoadUsage;
        return 2;
    }
    const std::string target = parser.value(firebird).toStdString();
    // Tested by name before anything is opened. The command line is well formed, so the status is
    // 1 and not the 2 of a usage error.
    if (exchange::IsAccessFileName(target)) {
        err << loader::messages::kAccessReadOnly << '\n';
        return 1;
    }
    // From here on Ctrl+C is a stop request.
    InterruptPoll interrupt;
    const auto folder = common::DataFolder("zelfin");
    if (!folder.ok()) {
        err << folder.error() << '\n';
        return 1;
    }
    const loader::LoaderSettings settings = loader::ReadLoaderSettings(folder.value());
    std::unique_ptr<exchange::FirebirdDatabase> database;
    try {
        database = std::make_unique<exchange::FirebirdDatabase>(target, settings.login);
    } catch (const exchange::DatabaseError& error) {
        err << loader::messages::kOpenFirebirdFile << error.what() << '\n';
        return 1;
    }

    // Declared outside the try block so that the handler can still clear the line before it prints
    // its message.
    ProgressLine line(err, progressLine);
    try {
        loader::DocumentLoad load(*database, {parser.isSet(replace)},
                                  {[&](const std::string& text) { out << text << '\n'; },
                                   [&](const loader::LoadProgress& progress) { line.Show(progress); },
                                   [&] { return interrupt.Requested(); }});
        // Stays empty when the input was read without an error; both branches below fill it the
        // same way.
        std::string inputError;
        if (parser.isSet(xml)) {
            inputError = loader::FeedFile(
                parser.value(xml).toStdString(), [&](const QByteArray& bytes) { return load.Feed(bytes); },
                [&](qint64 total) { load.SetExpectedBytes(total); });
        } else {
            // With --url neither test matches, so the kind is Daily; it then settles the file name
            // passed to the download but not the address.
            const loader::FeedKind kind = parser.isSet(history)  ? loader::FeedKind::History
                                          : parser.isSet(days90) ? loader::FeedKind::Days90
                                                                 : loader::FeedKind::Daily;
            const QUrl address = parser.isSet(url) ? QUrl(parser.value(url)) : loader::DocumentUrl(settings, kind);
            loader::RateDownload download;
            // A transfer that hangs must still hear Ctrl+C.
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (interrupt.Requested()) download.Cancel();
            });
            // Asks ten times a second, independently of arriving data. The timer is declared after
            // `download`, so it is destroyed first and cannot fire into a dead object.
            poll.start(100);
            // Multiplied before the cast so that fractions of a second survive: 1.5 becomes 1500
            // ms.
            const auto ms = std::chrono::milliseconds(static_cast<long long>(limit * 1000));
            const loader::DownloadOutcome fetched = loader::DownloadDocument(
                download, {address, ms, loader::kMaxDocumentBytes}, folder.value(), loader::FeedFileName(kind),
                [&](const QByteArray& bytes) { return load.Feed(bytes); },
                [&](qint64 total) { load.SetExpectedBytes(total); });
            inputError = fetched.error;
        }
        // Called after a failed input too, so the load decides what becomes of the days already
        // fed and its report covers both outcomes.
        const loader::LoadReport report = load.Finish(inputError);
        line.Clear();
        // Flushed before the messages so that, when both streams go to one terminal, the lines
        // about the load come ahead of its summary.
        out << std::flush;
        for (const std::string& message : report.messages) err << message << '\n';
        // A document refused as a whole stored nothing: no counts to give.
        if (!report.discarded) err << loader::CountsLine(report) << '\n';
        // A stop requested with Ctrl+C counts as 1, like a failure, so a script can tell an
        // incomplete load from a complete one.
        return report.failed || report.stopped ? 1 : 0;
    } catch (const exchange::DatabaseError& error) {
        line.Clear();
        err << error.what() << '\n';
        return 1;
    }
}

}  // namespace zelfin
