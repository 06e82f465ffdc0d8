// zelfin: the rate loader. Headless commands for scripts and cron.

#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QStringList>
#include <iostream>
#include <string>

#include "copy_command.h"
#include "create_command.h"
#include "common/data_folder.h"
#include "load_command.h"
#include "loader/loader_settings.h"
#include "loader/ui/loader_window.h"
#include "workspace/ui/focus_keys.h"
#include "workspace/ui/message_service.h"

namespace {

constexpr const char* kUsage =
    "Usage: zelfin load --firebird FILE (--xml FILE | --url URL | --daily | --days-90 | --history)\n"
    "                   [--replace] [--timeout S]\n"
    "       zelfin copy --access FILE --firebird FILE\n"
    "       zelfin create [--no-currencies] FILE.fdb\n"
    "       zelfin create --add-retired FILE\n"
    "  load     store euro reference rates into a Firebird exchange database: a document,\n"
    "           or the bank's day, last 90 days or whole history (addresses in the settings)\n"
    "  copy     copy an Access exchange database into a Firebird one\n"
    "  create   make a new Firebird exchange database with the ISO 4217 currencies and the\n"
    "           retired ones the bank's history uses; --add-retired adds those to an existing one\n"
    "Without arguments zelfin opens its window.\n";

// Without arguments: the loader's window.
int RunWindow(int argc, char** argv) {
    // Qt widgets need an application object, so it is built first. The locals are destroyed in
    // reverse order: the window goes first, then the message service, then the application.
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/zelfin/zelfin.png")));
    QGuiApplication::setDesktopFileName(QStringLiteral("zelfin"));
    const auto folder = numora::common::DataFolder("zelfin");
    if (!folder.ok()) {
        std::cerr << folder.error() << '\n';
        return 1;
    }
    numora::ui::QtMessageService messages(QStringLiteral("Zelfin"));
    numora::ui::DropUnusedAltKeys(app);
    numora::ui::LoaderWindow window(folder.value(), messages);
    // The window takes the service in its constructor, so the service has to exist first and
    // learns of the window only here, before anything is shown.
    messages.SetMainWindow(&window);
    window.show();
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    // A process may hold only one Qt application object, so the window path branches off before
    // the QCoreApplication below is created and builds a QApplication of its own.
    if (argc == 1) return RunWindow(argc, argv);
    // Qt's SQL drivers are plugins found through the application object.
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString command = arguments.size() > 1 ? arguments[1] : QString();
    if (arguments.size() == 2 && (command == "--help" || command == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    // The parsers expect the program name first.
    QStringList rest = arguments.mid(1);
    // isatty gives 1 only for a terminal, so with `2>load.log` the last argument is false and the
    // progress line stays out of the log.
    if (command == "load") return zelfin::RunLoad(rest, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
    if (command == "copy") return zelfin::RunCopy(rest, std::cout, std::cerr);
    if (command == "create") {
        // The counts include the program name and the command: `zelfin create new.fdb` gives 3 and
        // the file is argv[2]. An option makes it 4 and moves the file to argv[3].
        if (arguments.size() == 3) return zelfin::RunCreate(argv[2], true, std::cout, std::cerr);
        if (arguments.size() == 4 && arguments[2] == "--no-currencies") {
            return zelfin::RunCreate(argv[3], false, std::cout, std::cerr);
        }
        if (arguments.size() == 4 && arguments[2] == "--add-retired") {
            // Only this form of create needs the data folder: the login for the existing database
            // comes from the loader settings kept there.
            const auto folder = numora::common::DataFolder("zelfin");
            if (!folder.ok()) {
                std::cerr << folder.error() << '\n';
                return 1;
            }
            return zelfin::RunAddRetired(argv[3], numora::loader::ReadLoaderSettings(folder.value()).login, std::cout,
                                         std::cerr);
        }
    }
    // Reached by an unknown command and by a create whose argument count or option fits no form
    // above. Usage goes to standard error with status 2, while a request for help prints it to
    // standard output with 0.
    std::cerr << kUsage;
    return 2;
}
