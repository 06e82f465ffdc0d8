/*
 * Copies an Access exchange database into a Firebird one in a single pass: check the arguments,
 * read the settings, open the source, open the target, copy, report. A step that fails writes its
 * reason to `err` and returns at once, so nothing later is opened or changed. The results of the
 * copy go to `out`, apart from the messages.
 */
#include "copy_command.h"

#include <QCommandLineParser>
#include <ostream>

#include "common/data_folder.h"
#include "loader/access_copy.h"
#include "loader/loader_messages.h"
#include "loader/loader_settings.h"
#include "interrupt_poll.h"

namespace zelfin {

using namespace numora;

// `arguments` must begin with a program or command name, because QCommandLineParser skips the
// first entry.
int RunCopy(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    QCommandLineParser parser;
    const QCommandLineOption access("access", "Access exchange database to read", "FILE");
    const QCommandLineOption firebird("firebird", "Firebird exchange database to write (file or host:/path)", "FILE");
    parser.addOptions({access, firebird});
    // parse() reports a failure by its result, where process() would end the program. With
    // --firebird missing the parse itself succeeds and errorText() is empty, so the usage line
    // appears alone.
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty() || !parser.isSet(access) ||
        !parser.isSet(firebird)) {
        if (!parser.errorText().isEmpty()) err << parser.errorText().toStdString() << '\n';
        err << "Usage: zelfin copy --access FILE --firebird FILE\n";
        return 2;
    }
    // From here on Ctrl+C is a stop request, even while the files open.
    InterruptPoll interrupt;
    const auto folder = common::DataFolder("zelfin");
    if (!folder.ok()) {
        err << folder.error() << '\n';
        return 1;
    }
    // Supplies the login for the Firebird side; the Access side is opened with just its file name.
    const loader::LoaderSettings settings = loader::ReadLoaderSettings(folder.value());
    // A pointer lets the database be opened inside the try block and used after it, so each file
    // gets its own message when it fails to open.
    std::unique_ptr<exchange::AccessDatabase> source;
    try {
        source = std::make_unique<exchange::AccessDatabase>(parser.value(access).toStdString());
    } catch (const exchange::DatabaseError& error) {
        err << loader::messages::kOpenAccessFile << error.what() << '\n';
        return 1;
    }
    std::unique_ptr<exchange::FirebirdDatabase> target;
    try {
        target = std::make_unique<exchange::FirebirdDatabase>(parser.value(firebird).toStdString(), settings.login);
    } catch (const exchange::DatabaseError& error) {
        err << loader::messages::kOpenFirebirdFile << error.what() << '\n';
        return 1;
    }
    // The copy calls back to learn of a stop request, and this answers from the pending signal.
    const loader::CopyReport report =
        loader::CopyAccessToFirebird(*source, *target, [&] { return interrupt.Requested(); });
    // Printed for a stopped or failed copy too, since the report still describes what was done.
    for (const std::string& line : loader::CopyReportLines(report)) out << line << '\n';
    if (report.stopped) err << loader::messages::kCopyStopped << '\n';
    if (!report.error.empty()) err << report.error << '\n';
    return report.stopped || !report.error.empty() ? 1 : 0;
}

}  // namespace zelfin
