// Closing with changes that are not in their files: one Save / Discard /
// Cancel question naming each, answered every way through the real close;
// and a file that fails to load is never the one remembered for next time.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "constants/ui/constants_library_window.h"
#include "constants/ui/library_constant_dialog.h"
#include "conversion/ui/conversion_name_dialog.h"
#include "conversion/ui/conversion_table_window.h"
#include "interpolation/ui/interpolation_window.h"
#include "linsys/ui/linear_system_window.h"
#include "periodic/ui/periodic_table_window.h"
#include "ui_test_support.h"
#include "workspace/ui/calculator_window.h"

using namespace numora::ui;
using namespace numora::ui::test;

// Makes the enum known to QVariant, because addColumn and QFETCH carry the answer through Qt's
// meta-type system. The macro specializes a Qt template, so it has to stand at global scope,
// outside the anonymous namespace below.
Q_DECLARE_METATYPE(numora::ui::SaveChoice)

namespace {

// The order of the members matters. The folder must exist before the calculator that works in it,
// and the two references bind to parts of calc, so they come last. Destruction runs backwards, so
// the windows are gone before the temporary folder is removed.
struct Fixture {
    DataFolder folder;
    Calculator calc{folder};
    CalculatorWindow& main = calc.windows->Main();
    ScriptedMessages& messages = calc.messages;

    // These four readers go to the disk at every call, so a copy taken before a close can be
    // compared with a fresh read after it. A file that cannot be read gives empty text, not an
    // error.
    QString Workspace() const { return ReadFile(folder.File(QStringLiteral("numora.txt"))); }
    QString Conversions() const { return ReadFile(folder.File(QStringLiteral("numora.cnv"))); }
    QString Library() const { return ReadFile(folder.File(QStringLiteral("numora.con"))); }
    QString Settings() const { return ReadFile(folder.File(QStringLiteral("numora.ini"))); }

    // What a new user did in the issue: an expression, a conversion
    // category and a library constant, each through its own window.
    void EditThreeDocuments() {
        Fill(main.ExpressionsPane(), QStringLiteral("2+2"));

        ConversionTableWindow& table = calc.windows->ConversionTable();
        // The window is opened through the main window's own action, as a user would open it. The
        // add action then returns with the name dialog still waiting, which is why the lines below
        // can fill it and click OK.
        main.ToolAction(ToolItem::DefConversions)->trigger();
        table.AddCategory1()->trigger();
        ConversionNameDialog& names = calc.windows->ConversionName();
        Fill(names.NameEdit(), QStringLiteral("Aaa"));
        QTest::mouseClick(names.OkButton(), Qt::LeftButton);

        ConstantsLibraryWindow& library = calc.windows->ConstantsLibrary();
        main.ToolAction(ToolItem::DefConstants)->trigger();
        library.Addconst1()->trigger();
        LibraryConstantDialog& constant = calc.windows->LibraryConstant();
        Fill(constant.NameEdit(), QStringLiteral("myconst"));
        Fill(constant.ValueEdit(), QStringLiteral("42"));
        Fill(constant.DescriptionEdit(), QStringLiteral("mine"));
        QTest::mouseClick(constant.OkButton(), Qt::LeftButton);
        // The clicks above ended in another window, so the main window is asked to become active
        // again before a test goes on to close it.
        main.activateWindow();
    }
};

}  // namespace

// QtTest runs the private slots as separate tests. Each builds a Fixture of its own, so folders,
// windows and queued answers do not carry over from one test to the next.
class UnsavedChangesTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest pairs this slot with the test of the same name by its _data ending, so renaming one
    // without the other would leave the test without rows. The three rows run the whole test three
    // times, each with a new Fixture.
    void closingTheCalculatorAsksOnceForEveryChangedFile_data() {
        QTest::addColumn<SaveChoice>("answer");
        QTest::newRow("save") << SaveChoice::Save;
        QTest::newRow("discard") << SaveChoice::Discard;
        QTest::newRow("cancel") << SaveChoice::Cancel;
    }

    void closingTheCalculatorAsksOnceForEveryChangedFile() {
        // The variable name must equal the column name "answer" and the type must be the one given
        // to addColumn, or the fetch fails at run time.
        QFETCH(SaveChoice, answer);
        Fixture f;
        QVERIFY(f.calc.Start());
        // These are the texts on disk after the start and before the edits. Discard and Cancel
        // must both leave the files equal to them.
        const QString workspace = f.Workspace();
        const QString conversions = f.Conversions();
        const QString library = f.Library();
        f.EditThreeDocuments();
        // The edits themselves must go through without a message. A failed edit would otherwise
        // surface later as a puzzling mismatch in the question or the files.
        QCOMPARE(f.messages.TakeShown(), QStringList());

        // The answer has to be queued before the close, since the question is answered from the
        // queue during it. With an empty queue the reply would be Discard, and the save and cancel
        // rows would test the wrong thing.
        f.messages.saveChoices << answer;
        f.calc.Close();
        QCOMPARE(f.messages.askedToSave.size(), 1);
        const QString& asked = f.messages.askedToSave.front();
        // Each document has to be named together with its full path. The check looks for
        // substrings, so the order of the three in the question is left open.
        for (const QString& name : {"Workspace (" + f.folder.File("numora.txt") + ")",
                                    "Conversion definitions (" + f.folder.File("numora.cnv") + ")",
                                    "Constants library (" + f.folder.File("numora.con") + ")"}) {
            QVERIFY2(asked.contains(name), qPrintable(asked));
        }
        // Saving asks no "ARE YOU SURE ?" on top: the user has just said Save.
        QVERIFY(f.messages.confirmed.isEmpty());

        switch (answer) {
        case SaveChoice::Save:
            QVERIFY(!f.main.isVisible());
            // The line ends on both sides show that 2+2 is a whole line of the file; a line such
            // as 12+2 would not match. On failure the file's text is printed.
            QVERIFY2(f.Workspace().contains(QStringLiteral("\r\n2+2\r\n")), qPrintable(f.Workspace()));
            QVERIFY(f.Conversions().contains(QStringLiteral("[Aaa]")));
            // The three dialog fields come together in one line of the library: name myconst,
            // value 42 and description mine.
            QVERIFY(f.Library().contains(QStringLiteral("myconst=42 //mine")));
            break;
        case SaveChoice::Discard:
            QVERIFY(!f.main.isVisible());
            QCOMPARE(f.Workspace(), workspace);
            QCOMPARE(f.Conversions(), conversions);
            QCOMPARE(f.Library(), library);
            break;
        case SaveChoice::Cancel:
            // Everything stays open and as the user left it.
            QVERIFY(f.main.isVisible());
            QVERIFY(f.calc.windows->ConversionTable().isVisible());
            QCOMPARE(f.main.ExpressionsPane()->toPlainText(), QStringLiteral("2+2"));
            QCOMPARE(f.Workspace(), workspace);
            QCOMPARE(f.Conversions(), conversions);
            QCOMPARE(f.Library(), library);
            // Asked again at the next close.
            f.calc.Close();
            // The count runs over the whole test: one question from the cancelled close and one
            // from this one. The answer queue is empty by now, so the second question is answered
            // with Discard and the window does close.
            QCOMPARE(f.messages.askedToSave.size(), 2);
            QVERIFY(!f.main.isVisible());
            break;
        }
    }

    void nothingChangedNothingAsked() {
        Fixture f;
        QVERIFY(f.calc.Start());
        // Looking is not changing: typing a text and taking it back out.
        Fill(f.main.ExpressionsPane(), QStringLiteral("1"));
        // Filling with an empty string selects all, deletes and types nothing. The question
        // therefore has to depend on the content itself; a mere mark that something was once typed
        // would fail this test.
        Fill(f.main.ExpressionsPane(), QString());
        // The four tool windows are opened and left open for the close, so neither showing them
        // nor closing them along with the calculator may count as a change.
        f.main.ToolAction(ToolItem::DefConversions)->trigger();
        f.main.ToolAction(ToolItem::DefConstants)->trigger();
        f.main.ToolAction(ToolItem::Interpolation)->trigger();
        f.main.ToolAction(ToolItem::SystemSolver)->trigger();
        f.calc.Close();
        // This is the check that catches a needless question. The empty queue would answer it with
        // Discard and the window would still close, so visibility alone would not show it.
        QVERIFY(f.messages.askedToSave.isEmpty());
        QVERIFY(!f.main.isVisible());
    }

    // Covers two ways in which Save is chosen but no file gets written: content that is refused
    // and a file chooser that is cancelled. In both cases the close has to stop, or the user's
    // edits would be lost.
    void aSaveThatDoesNotHappenKeepsTheCalculatorOpen() {
        Fixture f;
        QVERIFY(f.calc.Start());
        // A workspace whose definitions fail is never written.
        Fill(f.main.DefinitionsPane(), QStringLiteral("f(x)~Sin(x"));
        f.messages.saveChoices << SaveChoice::Save;
        f.calc.Close();
        QVERIFY(f.main.isVisible());
        QVERIFY(!f.Workspace().contains(QStringLiteral("Sin(x\r\n")));

        // A workspace without a file asks for one; cancelling that chooser cancels the close.
        Fill(f.main.DefinitionsPane(), QStringLiteral("y=2"));
        // The test does not create new.txt, so the open action gets a path with no file behind it.
        // The Save further down then has to go through the chooser.
        f.messages.openAnswers << f.folder.File(QStringLiteral("new.txt"));
        f.main.Open1()->trigger();
        Fill(f.main.ExpressionsPane(), QStringLiteral("y*3"));
        f.messages.saveChoices << SaveChoice::Save;
        f.calc.Close();
        QVERIFY(f.main.isVisible());
        // No save answer was queued, so the chooser was cancelled. The count covers the test so
        // far, which also shows that the refused save above stopped before it asked for a file
        // name.
        QCOMPARE(f.messages.saveRequests.size(), 1);

        const QString chosen = f.folder.File(QStringLiteral("chosen.txt"));
        // This close needs two answers from two queues: Save for the question and a path for the
        // chooser that follows it. The edit has survived the two failed attempts and lands in the
        // chosen file.
        f.messages.saveChoices << SaveChoice::Save;
        f.messages.saveAnswers << chosen;
        f.calc.Close();
        QVERIFY(!f.main.isVisible());
        QVERIFY(ReadFile(chosen).contains(QStringLiteral("\r\ny*3\r\n")));
    }

    void closingAToolWindowAsksAboutItsOwnChanges() {
        Fixture f;
        QVERIFY(f.calc.Start());
        // One reference serves for the whole test, because closing hides this window and the tool
        // action shows the same object again.
        LinearSystemWindow& solver = f.calc.windows->LinearSystem();
        f.main.ToolAction(ToolItem::SystemSolver)->trigger();
        // The text before the first edit, kept to show that Discard brings back the content and
        // does not merely hide the window.
        const QString variables = solver.VariablesArea()->toPlainText();
        Fill(solver.VariablesArea(), QStringLiteral("a,b,c"));

        // Cancel: the window stays, with the edit.
        f.messages.saveChoices << SaveChoice::Cancel;
        // Escape has to lead to the same question as close(), which the later steps use.
        QTest::keyClick(&solver, Qt::Key_Escape);
        QVERIFY(solver.isVisible());
        QCOMPARE(solver.VariablesArea()->toPlainText(), QStringLiteral("a,b,c"));
        // Comparing the whole list checks the wording and the number of questions at once.
        QCOMPARE(f.messages.askedToSave, QStringList{"These changes are not saved:\nLinear system\n\nSave them before closing?"});

        // Discard: closed, and the system is back to what it was.
        f.messages.saveChoices << SaveChoice::Discard;
        solver.close();
        QVERIFY(!solver.isVisible());
        QCOMPARE(solver.VariablesArea()->toPlainText(), variables);

        // Save: the file chooser, the file written, closed; then nothing is left to ask.
        f.main.ToolAction(ToolItem::SystemSolver)->trigger();
        Fill(solver.VariablesArea(), QStringLiteral("p,q,r"));
        const QString file = f.folder.File(QStringLiteral("system.sle"));
        f.messages.saveChoices << SaveChoice::Save;
        f.messages.saveAnswers << file;
        solver.close();
        QVERIFY(!solver.isVisible());
        QVERIFY(ReadFile(file).contains(QStringLiteral("p,q,r")));
        f.calc.Close();
        // One question each for Cancel, Discard and Save makes three. Had the discarded or saved
        // edit still counted as a change, closing the calculator would have made it four.
        QCOMPARE(f.messages.askedToSave.size(), 3);
    }

    void discardingASheetOrATableGoesBackToTheFile() {
        Fixture f;
        QVERIFY(f.calc.Start());
        InterpolationWindow& sheets = f.calc.windows->Interpolation();
        f.main.ToolAction(ToolItem::Interpolation)->trigger();
        sheets.AddSheet1()->trigger();
        // Tab positions count from 0 while Grid goes by the number in the sheet's name, so
        // position 1 and Grid(2) both mean Sheet2.
        sheets.Tabs()->setCurrentIndex(1);
        QTableView* grid = sheets.Grid(2);
        // The value goes straight into the model, at the first row and second column, without an
        // editor being opened. It must still count as a change of the sheet.
        grid->model()->setData(grid->model()->index(0, 1), QStringLiteral("7"));
        f.messages.saveChoices << SaveChoice::Discard;
        sheets.close();
        QCOMPARE(f.messages.askedToSave.back(),
                 QStringLiteral("These changes are not saved:\nInterpolation table: Sheet2\n\nSave them before closing?"));
        // Sheet2 itself is still there after the discard, with the cell empty again. The model is
        // fetched anew, so the check does not depend on the discard keeping the old model object.
        QCOMPARE(sheets.Grid(2)->model()->index(0, 1).data().toString(), QString());

        ConversionTableWindow& table = f.calc.windows->ConversionTable();
        f.main.ToolAction(ToolItem::DefConversions)->trigger();
        const int categories = table.CategoryBox()->count();
        table.AddCategory1()->trigger();
        Fill(f.calc.windows->ConversionName().NameEdit(), QStringLiteral("Aaa"));
        QTest::mouseClick(f.calc.windows->ConversionName().OkButton(), Qt::LeftButton);
        // Proves that the category really was added; without this, the equal count after the
        // discard could also mean that nothing had happened.
        QCOMPARE(table.CategoryBox()->count(), categories + 1);
        f.messages.saveChoices << SaveChoice::Discard;
        table.close();
        QCOMPARE(table.CategoryBox()->count(), categories);
        f.calc.Close();
        // One question for the sheet and one for the table. The final close adds none, so both
        // discards also cleared the changed state.
        QCOMPARE(f.messages.askedToSave.size(), 2);
    }

    void aFileThatFailsToLoadIsNotRememberedForTheNextStart() {
        Fixture f;
        QVERIFY(f.calc.Start());
        const QString brokenLibrary = f.folder.File(QStringLiteral("twice.con"));
        // The group name occurs twice, as [A] and [a], which differ only in letter case.
        WriteFile(brokenLibrary, QStringLiteral("[A]\r\nx = 1 //\r\n[a]\r\n"));
        const QString brokenTable = f.folder.File(QStringLiteral("bad.pte"));
        WriteFile(brokenTable, QStringLiteral("[Properties]\r\nabc=Name\r\n"));
        const QString missingConversions = f.folder.File(QStringLiteral("missing.cnv"));

        // The three choosers draw from one queue, so the paths must stand in the order of the
        // triggers below: library, table, conversions. Swapping two would hand a window the wrong
        // kind of file.
        f.messages.openAnswers << brokenLibrary << brokenTable << missingConversions;
        f.calc.windows->ConstantsLibrary().Openconst1()->trigger();
        f.calc.windows->PeriodicTable().OpenPTE1()->trigger();
        f.calc.windows->ConversionTable().OpenCnv1()->trigger();
        QCOMPARE(f.messages.TakeShown().size(), 2);
        f.calc.Close();

        // Read after the close, because closing the main window is what writes the settings.
        const QString settings = f.Settings();
        // The entry must still name the file used since the start. Including the line end pins
        // down the whole path, so a longer path that begins the same way would not pass.
        QVERIFY2(settings.contains("ConstFilePath=" + f.folder.File("numora.con") + "\r\n"), qPrintable(settings));
        QVERIFY2(settings.contains("PTEFilePath=" + f.folder.File("numora.pte") + "\r\n"), qPrintable(settings));
        QVERIFY2(settings.contains("ConvFilePath=" + f.folder.File("numora.cnv") + "\r\n"), qPrintable(settings));
    }
};

// Supplies main() with an application object and runs the slots. The moc output is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(UnsavedChangesTest)
#include "unsaved_changes_test.moc"
