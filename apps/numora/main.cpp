// numora: the calculator window. One QApplication; every window is created
// before the event loop starts, and closing the main window ends the program.

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include "apps/numora/calculator_windows.h"
#include "common/heap_reuse.h"
#include "workspace/data_files.h"
#include "workspace/ui/message_service.h"
#include "workspace/ui/calculator_window.h"
#include "workspace/ui/focus_keys.h"

int main(int argc, char** argv) {
    numora::common::KeepLargeBlocksForReuse();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("numora"));
    QApplication::setApplicationVersion(QStringLiteral(NUMORA_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/numora/numora.png")));
    // Tool windows may stay open; only the main window's closing ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    numora::ui::DropUnusedAltKeys(app);

    auto files = numora::workspace::LocateCalculatorFiles();
    if (!files.ok()) {
        QMessageBox::critical(nullptr, QStringLiteral("Numora"), QString::fromStdString(files.error()));
        return 1;
    }

    numora::ui::QtMessageService messages(QStringLiteral("Numora"));
    numora::ui::CalculatorWindows windows(messages, files.value());
    messages.SetMainWindow(&windows.Main());
    QObject::connect(&windows.Main(), &numora::ui::CalculatorWindow::Closed, &app, &QCoreApplication::quit);
    windows.Main().show();
    return QApplication::exec();
}
