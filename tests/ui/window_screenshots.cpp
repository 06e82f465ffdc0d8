// Writes a picture of every window and dialog of both programs at its
// first size, frame and caption included, into the folder named by its
// argument: run under a real X server with a window manager (see
// scripts/desktop-screenshots), so that a reader can look at all of them
// at once.

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "every_window.h"

using namespace numora::ui::test;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_screenshots FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    int count = 0;
    const auto shoot = [&](QWidget& window, const QString& state) {
        // The window manager frames and places the window a little after it maps.
        QTest::qWait(400);
        QString name = QStringLiteral("%1-%2").arg(++count, 2, 10, QLatin1Char('0')).arg(window.objectName());
        if (!state.isEmpty()) name += QLatin1Char('-') + QString(state).replace(QLatin1Char(' '), QLatin1Char('-'));
        name.remove(QLatin1Char('>'));
        const QRect frame = window.frameGeometry();
        QScreen* screen = window.screen();
        const QPixmap shot = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        if (!shot.save(folder.filePath(name + QStringLiteral(".png"))))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
        std::printf("%s %dx%d\n", qPrintable(name), window.width(), window.height());
    };
    VisitCalculatorWindows(shoot);
    VisitLoaderWindows(shoot);
    return 0;
}
