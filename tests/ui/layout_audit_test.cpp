// Every window and dialog of both programs, opened as a user opens them,
// shows its texts whole at its first size: with the platform's font, and
// with the larger font of a typical Linux desktop.

#include <QApplication>
#include <QTest>

#include "every_window.h"
#include "layout_audit.h"

using namespace numora::ui::test;

namespace {

QStringList CutTextsOfEveryWindow() {
    QStringList cut;
    const auto audit = [&cut](QWidget& window, const QString& state) {
        const QString name = window.objectName() + (state.isEmpty() ? QString() : QLatin1Char(' ') + state);
        for (const QString& line : CutTexts(window)) cut << name + QStringLiteral(": ") + line;
    };
    VisitCalculatorWindows(audit);
    VisitLoaderWindows(audit);
    return cut;
}

}  // namespace

class LayoutAuditTest : public QObject {
    Q_OBJECT

private slots:
    void everyWindowShowsItsTextsWhole() {
        const QStringList cut = CutTextsOfEveryWindow();
        for (const QString& line : cut) qInfo("cut: %s", qPrintable(line));
        QVERIFY2(cut.isEmpty(), "texts do not fit (the lines above)");
    }

    void everyWindowShowsItsTextsWholeWithALargerDesktopFont() {
        const QFont platform = QApplication::font();
        QFont desktop = platform;
        desktop.setPointSizeF(11);
        QApplication::setFont(desktop);
        const QStringList cut = CutTextsOfEveryWindow();
        QApplication::setFont(platform);
        for (const QString& line : cut) qInfo("cut: %s", qPrintable(line));
        QVERIFY2(cut.isEmpty(), "texts do not fit (the lines above)");
    }
};

QTEST_MAIN(LayoutAuditTest)
#include "layout_audit_test.moc"
