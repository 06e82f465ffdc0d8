/*
 * Stands in for the user and the disk in the window tests. Tests queue answers before triggering
 * an action; each dialog call records its request and takes the oldest answer, so no real dialog
 * blocks the run. Calculator builds the windows on those scripted messages and a test folder's
 * files, and Fill types through key events as a user would.
 */
#include "ui_test_support.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "workspace/ui/calculator_window.h"

namespace numora::ui::test {

void ScriptedMessages::ShowMessage(QWidget*, const QString& text) { shown_ << text; }

bool ScriptedMessages::Confirm(QWidget*, const QString& text) {
    confirmed << text;
    // An unscripted question is answered with no, so nothing is confirmed by accident.
    return confirmAnswers.isEmpty() ? false : confirmAnswers.takeFirst();
}

QString ScriptedMessages::OpenFileName(QWidget*, const FileDialogRequest& request) {
    openRequests << request;
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
}

QString ScriptedMessages::SaveFileName(QWidget*, const FileDialogRequest& request) {
    saveRequests << request;
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

SaveChoice ScriptedMessages::AskToSave(QWidget*, const QString& text) {
    askedToSave << text;
    return saveChoices.isEmpty() ? SaveChoice::Discard : saveChoices.takeFirst();
}

// Hands over the messages and empties the store, so each call reports only what was shown since
// the last one.
QStringList ScriptedMessages::TakeShown() {
    QStringList taken;
    taken.swap(shown_);
    return taken;
}

namespace {

// CTest gives every test program a home of its own; run by hand, the
// system's temporary folder serves.
QString TestHome() {
    const QString home = qEnvironmentVariable("NUMORA_HOME");
    return home.isEmpty() ? QDir::tempPath() : home;
}

}  // namespace

DataFolder::DataFolder() : dir_(TestHome() + QStringLiteral("/case-XXXXXX")) {}

workspace::CalculatorFiles DataFolder::Files() const {
    return workspace::CalculatorFilesIn(dir_.path().toStdString());
}

Calculator::Calculator(const DataFolder& folder)
    : windows(std::make_unique<CalculatorWindows>(messages, folder.Files())) {}

Calculator::~Calculator() = default;

bool Calculator::Start() {
    CalculatorWindow& main = windows->Main();
    main.show();
    main.activateWindow();
    return QTest::qWaitForWindowActive(&main);
}

void Calculator::Close() { windows->Main().close(); }

QString ReadFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as an empty string, just like an empty file.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

void WriteFile(const QString& path, const QString& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text.toUtf8());
}

void Fill(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void Fill(QPlainTextEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Return goes between lines, not after the last: "a\nb" is typed as a, Return, b.
        if (i > 0) QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, lines[i]);
    }
}

}  // namespace numora::ui::test
