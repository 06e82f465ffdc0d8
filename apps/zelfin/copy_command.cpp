#include "copy_command.h"

#include <signal.h>

#include <QCommandLineParser>
#include <ostream>

#include "common/data_folder.h"
#include "loader/access_copy.h"
#include "loader/loader_messages.h"
#include "loader/loader_settings.h"

namespace zelfin {
namespace {

// SIGINT is blocked while the copy runs and polled between rows, so no
// handler and no shared flag are needed: a pending signal is the request.
class InterruptPoll {
public:
    InterruptPoll() {
        sigemptyset(&interrupt_);
        sigaddset(&interrupt_, SIGINT);
        pthread_sigmask(SIG_BLOCK, &interrupt_, &previous_);
    }
    ~InterruptPoll() {
        if (Requested()) {
            const timespec none{};
            sigtimedwait(&interrupt_, nullptr, &none);  // consumed: it did its work
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    bool Requested() const {
        sigset_t pending;
        sigpending(&pending);
        return sigismember(&pending, SIGINT) == 1;
    }

private:
    sigset_t interrupt_{};
    sigset_t previous_{};
};

}  // namespace

using namespace numora;

int RunCopy(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    QCommandLineParser parser;
    const QCommandLineOption access("access", "Access exchange database to read", "FILE");
    const QCommandLineOption firebird("firebird", "Firebird exchange database to write (file or host:/path)", "FILE");
    parser.addOptions({access, firebird});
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
    const loader::LoaderSettings settings = loader::ReadLoaderSettings(folder.value());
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
    const loader::CopyReport report =
        loader::CopyAccessToFirebird(*source, *target, [&] { return interrupt.Requested(); });
    for (const std::string& line : loader::CopyReportLines(report)) out << line << '\n';
    if (report.stopped) err << "Stopped: the rows copied so far are kept\n";
    if (!report.error.empty()) err << report.error << '\n';
    return report.stopped || !report.error.empty() ? 1 : 0;
}

}  // namespace zelfin
