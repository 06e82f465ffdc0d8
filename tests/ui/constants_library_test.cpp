// The constants library window and its three dialogs driven through their
// own controls: the default library at first start, "&Add to Constants",
// the constant, delete and category dialogs, and the File menu.

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "constants/ui/category_name_dialog.h"
#include "constants/ui/constants_library_window.h"
#include "constants/ui/constants_window.h"
#include "constants/ui/delete_library_constant_dialog.h"
#include "constants/ui/library_constant_dialog.h"
#include "ui_test_support.h"
#include "workspace/ui/calculator_window.h"

using namespace numora::ui;
using namespace numora::ui::test;

namespace {

// A column's planned width, or its header's and values' when wider.
int FittedWidth(QTableView* grid, int column, int planned) {
    // QTableView redeclares sizeHintForColumn as protected, while the base class has it public.
    // The cast makes the call compile, and being virtual it still runs the table's own version.
    const int content = std::max(static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(column),
                                 grid->horizontalHeader()->sectionSizeHint(column));
    return std::max(planned, content);
}

// Both grids read through their models: the library's items and the list's.
QString Cell(QTableView* grid, int row, int column) {
    // Rows are counted from 1 as in the "#" column, while columns start at 0 as in the model. Row
    // 0 gives an invalid index and so an empty string.
    return grid->model()->index(row - 1, column).data().toString();
}

QStringList Column(QTableView* grid, int column) {
    QStringList cells;
    // Runs from 1 up to and including the row count, to match the row numbers Cell expects.
    for (int r = 1; r <= grid->model()->rowCount(); ++r) cells << Cell(grid, r, column);
    return cells;
}

QStringList Items(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

// The folder comes first and the calculator second, since the references below are taken from the
// calculator's windows. They stay valid for as long as the fixture lives. The dialogs are reached
// through these references even while they are hidden.
struct LibraryFixture {
    DataFolder folder;
    Calculator calc{folder};
    CalculatorWindow& main = calc.windows->Main();
    ConstantsLibraryWindow& library = calc.windows->ConstantsLibrary();
    LibraryConstantDialog& constant = calc.windows->LibraryConstant();
    DeleteLibraryConstantDialog& remover = calc.windows->DeleteLibraryConstants();
    CategoryNameDialog& category = calc.windows->CategoryName();

    bool Start() {
        if (!calc.Start()) return false;
        // The library opens through the main window's menu action, as for a user. The result
        // covers both the start and the opening.
        main.ToolAction(ToolItem::DefConstants)->trigger();
        return library.isVisible();
    }

    // Types `name` in the search selector and presses Enter, as a user chooses.
    void Choose(const QString& name) {
        QLineEdit* edit = library.SearchSelector()->lineEdit();
        Fill(edit, name);
        // Typing only fills the edit field; the Enter key is what makes the selector act on the
        // name.
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Edit > Add const with the three fields, "&Ok".
    void AddConstant(const QString& name, const QString& value, const QString& description) {
        // The helper does not check that the dialog closes. After a refused entry it stays open
        // with its fields, and some tests go on from that state.
        library.Addconst1()->trigger();
        Fill(constant.NameEdit(), name);
        Fill(constant.ValueEdit(), value);
        Fill(constant.DescriptionEdit(), description);
        QTest::mouseClick(constant.OkButton(), Qt::LeftButton);
    }

    void AddCategory(const QString& name) {
        // Adding does not select the new category. Call SelectCategory before adding constants to
        // it.
        library.Addcategory1()->trigger();
        Fill(category.NameEdit(), name);
        QTest::mouseClick(category.OkButton(), Qt::LeftButton);
    }

    void SelectCategory(const QString& name) {
        // The lookup is case sensitive. A name that is not in the list gives -1, which clears the
        // selection instead of failing here.
        library.CategorySelector()->setCurrentIndex(library.CategorySelector()->findText(name));
    }

    void Delete(const QString& from, const QString& count) {
        // Ok leads to a question when the input passes the checks. With no answer queued in the
        // message double the question counts as No, and the dialog stays open.
        library.Deleteconst1()->trigger();
        Fill(remover.FromEdit(), from);
        Fill(remover.CountEdit(), count);
        QTest::mouseClick(remover.OkButton(), Qt::LeftButton);
    }

    // Hands over the messages shown since the last call and empties the list, so a check sees only
    // what came after the one before it.
    QStringList Shown() { return calc.messages.TakeShown(); }
};

}  // namespace

class ConstantsLibraryTest : public QObject {
    Q_OBJECT

private slots:
    void firstStartShowsTheDefaultLibrary() {
        LibraryFixture f;
        QVERIFY(f.Start());
        QCOMPARE(f.library.windowTitle(), QStringLiteral("Constants definition table"));
        QCOMPARE(f.library.objectName(), QStringLiteral("TForm22"));
        const QString defaultFile = f.folder.File(QStringLiteral("numora.con"));
        // The file starts with the speed of light, while the grid below starts with Avogadro's
        // constant: the file keeps its own order and the window sorts.
        QVERIFY(ReadFile(defaultFile).startsWith(
            QStringLiteral("[Physical constants]\r\nSpeed_of_light_in_vacuum = 299792458 //(m/s)\r\n")));
        QCOMPARE(f.library.StatusLine()->text(), defaultFile);
        QCOMPARE(Items(f.library.CategorySelector()), QStringList{QStringLiteral("Physical constants")});

        QTableWidget* grid = f.library.Grid();
        QStringList header;
        for (int c = 0; c < grid->columnCount(); ++c) header << grid->horizontalHeaderItem(c)->text();
        QCOMPARE(header, (QStringList{"#", "Name", "Value", "Description"}));
        // The default library holds 24 constants. The tests below count on this number for their
        // limits and row counts.
        QCOMPARE(grid->rowCount(), 24);
        QCOMPARE(Cell(grid, 1, 0), QStringLiteral("1"));
        QCOMPARE(Cell(grid, 1, 1), QStringLiteral("Avogadro_constant"));
        // Case folded to lower: "charge" before "Compton".
        const QStringList names = Column(grid, 1);
        // Both names share "Electron_", so the next letter decides. Folded to lower case, "ch"
        // comes before "co"; by character code the capital C of "Compton" would come first.
        QVERIFY(names.indexOf("Electron_charge_to_mass_ratio") < names.indexOf("Electron_Compton_wavelength"));
        // indexOf counts from 0 and Cell from 1, hence the added 1.
        const int rydberg = names.indexOf("Rydberg_constant") + 1;
        QCOMPARE(Cell(grid, rydberg, 2), QStringLiteral("10973731.534"));
        // The description keeps its leading blank, so it is not trimmed on the way into the grid.
        QCOMPARE(Cell(grid, rydberg, 3), QStringLiteral(" (1/m)"));
        // The search selector offers the names of the grid in the same order.
        QCOMPARE(Items(f.library.SearchSelector()), names);

        // 40 pixels, then 4c, 2c, 2c, each wider when its texts need it.
        const int c = (grid->viewport()->width() - 40) / 8 - 5;
        // With a viewport of 448 pixels, for example, c = (448 - 40) / 8 - 5 = 46, so the planned
        // widths are 40, 184, 92 and 92. The 5 taken off c leaves about 40 pixels unused, unless
        // the texts make a column wider.
        QCOMPARE(grid->columnWidth(0), FittedWidth(grid, 0, 40));
        QCOMPARE(grid->columnWidth(1), FittedWidth(grid, 1, 4 * c));
        QCOMPARE(grid->columnWidth(2), FittedWidth(grid, 2, 2 * c));
        QCOMPARE(grid->columnWidth(3), FittedWidth(grid, 3, 2 * c));

        // Every menu with its captions.
        QStringList menus;
        // Each menu becomes one line of text, so a single comparison covers the captions and their
        // order. A separator would show up as an empty caption.
        for (QAction* menu : f.library.menuBar()->actions()) {
            QStringList items;
            for (QAction* item : menu->menu()->actions()) items << item->text();
            menus << menu->text() + QStringLiteral(": ") + items.join(QStringLiteral(", "));
        }
        QCOMPARE(menus, (QStringList{
                            "&File: &New const, &Open const, &Save const, Save &As const..., &Default const",
                            "&Edit: &Add const, &Delete const",
                            "&View: &Stay on top",
                            "&Category: &Add category, &Edit category, &Delete category",
                            "&Window: &Main, &Constants",
                        }));
        QCOMPARE(f.library.AddToConstantsButton()->text(), QStringLiteral("&Add to Constants"));

        // The library has to be hidden first, or the check after the second way of opening it
        // would prove nothing.
        QTest::keyClick(grid, Qt::Key_Escape);
        QVERIFY(!f.library.isVisible());
        // The constants list's own item opens it too.
        ConstantsWindow& list = f.calc.windows->ConstantList();
        // The item belongs to the constants list window, so that window is opened before the item
        // is used.
        f.main.ToolAction(ToolItem::Constants)->trigger();
        QVERIFY(list.DefConstants1()->isVisible());
        list.DefConstants1()->trigger();
        QVERIFY(f.library.isVisible());

        // The library's file goes back into the settings.
        f.calc.Close();
        // The settings are read only after the calculator is closed, when the path has been
        // written back.
        QVERIFY(ReadFile(f.folder.File(QStringLiteral("numora.ini")))
                    .contains(QStringLiteral("ConstFilePath=") + defaultFile + QStringLiteral("\r\n")));
    }

    void addToConstantsReachesTheWorkspace() {
        LibraryFixture f;
        QVERIFY(f.Start());
        // No constant has been chosen yet, so the button can only ask for one.
        QTest::mouseClick(f.library.AddToConstantsButton(), Qt::LeftButton);
        QCOMPARE(f.Shown(), QStringList{QStringLiteral("Please enter a constant")});

        f.Choose(QStringLiteral("Speed_of_light_in_vacuum"));
        QTableWidget* grid = f.library.Grid();
        // currentRow counts from 0. Choosing a name in the selector must move the grid's current
        // row, because that row is what the button adds.
        QCOMPARE(Cell(grid, grid->currentRow() + 1, 1), QStringLiteral("Speed_of_light_in_vacuum"));
        QTest::mouseClick(f.library.AddToConstantsButton(), Qt::LeftButton);
        QCOMPARE(f.Shown(), QStringList());

        ConstantsWindow& list = f.calc.windows->ConstantList();
        // The new constant is the seventh, so the list held six before.
        QCOMPARE(list.Grid()->model()->rowCount(), 7);
        QCOMPARE(Cell(list.Grid(), 7, 1), QStringLiteral("Speed_of_light_in_vacuum"));
        // The description is column 4 in the constants list but column 3 in the library grid.
        QCOMPARE(Cell(list.Grid(), 7, 4), QStringLiteral("(m/s)"));
        f.main.ExpressionsPane()->setPlainText(QStringLiteral("Speed_of_light_in_vacuum/2"));
        // 299792458 / 2 = 149896229: the constant is usable in expressions at once, without a
        // restart or a further step.
        QCOMPARE(f.main.ResultsPane()->toPlainText(), QStringLiteral("149896229"));

        QTest::mouseClick(f.library.AddToConstantsButton(), Qt::LeftButton);
        // The workspace refuses the name the second time and reports it in lower case. The row
        // count below shows that the list did not grow.
        QCOMPARE(f.Shown(), QStringList{QStringLiteral(
                                "IsValidIdentName-> IDENTIFIER NAME ALREADY EXIST : speed_of_light_in_vacuum")});
        QCOMPARE(list.Grid()->model()->rowCount(), 7);
    }

    void constantDialogAddsAndEdits() {
        LibraryFixture f;
        QVERIFY(f.Start());
        f.AddCategory(QStringLiteral("Mine"));
        f.SelectCategory(QStringLiteral("Mine"));
        f.library.Addconst1()->trigger();
        QVERIFY(f.constant.isVisible());
        QCOMPARE(f.constant.windowTitle(), QStringLiteral("Add constant"));
        // The focus starts on the Ok button and not on the name field.
        QTRY_VERIFY(f.constant.OkButton()->hasFocus());
        QTest::mouseClick(f.constant.CancelButton(), Qt::LeftButton);

        f.AddConstant(QStringLiteral("Pi2"), QStringLiteral("6.2832"), QStringLiteral("two pi"));
        QVERIFY(!f.constant.isVisible());
        f.AddConstant(QStringLiteral("e"), QStringLiteral("2.718"), QString());
        QTableWidget* grid = f.library.Grid();
        // Sorted without regard to case: by character code the capital P of "Pi2" would come
        // before "e".
        QCOMPARE(Column(grid, 1), (QStringList{"e", "Pi2"}));
        // "e" was added last and sorted into the first row, so the current row follows the new
        // constant and not the end of the grid.
        QCOMPARE(grid->currentRow(), 0);

        // A category made in the window refuses a duplicate too, and the dialog stays.
        f.AddConstant(QStringLiteral("PI2"), QStringLiteral("7"), QString());
        // Names are compared without case, so "PI2" collides with "Pi2". The message shows the
        // name as it was typed.
        QCOMPARE(f.Shown(), QStringList{QStringLiteral("Duplicate name : PI2")});
        QVERIFY(f.constant.isVisible());
        // The refused dialog is still open, so its fields are filled directly. Going through the
        // menu again is not needed.
        Fill(f.constant.NameEdit(), QStringLiteral("half"));
        Fill(f.constant.ValueEdit(), QStringLiteral("1 // 2"));
        QTest::mouseClick(f.constant.OkButton(), Qt::LeftButton);
        // In the library file "//" separates the value from the description. A value containing it
        // would be cut in two when the file is read back.
        QCOMPARE(f.Shown(), QStringList{QStringLiteral("A constant value cannot contain \"//\" : 1 // 2")});
        QTest::keyClick(f.constant.NameEdit(), Qt::Key_Escape);
        QVERIFY(!f.constant.isVisible());
        // Neither of the refused entries has reached the library.
        QCOMPARE(Column(grid, 1), (QStringList{"e", "Pi2"}));

        // A double click edits the row; a new name moves it.
        const QPoint pi2 = grid->visualItemRect(grid->item(1, 1)).center();
        // A click comes before the double click, as with a real mouse: an item view accepts a
        // double click only on the item that was pressed before it. The events go to the viewport,
        // since the item rectangle is given in its coordinates.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, pi2);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, pi2);
        QVERIFY(f.constant.isVisible());
        QCOMPARE(f.constant.windowTitle(), QStringLiteral("Edit constant"));
        QCOMPARE(f.constant.NameEdit()->text(), QStringLiteral("Pi2"));
        QCOMPARE(f.constant.ValueEdit()->text(), QStringLiteral("6.2832"));
        QCOMPARE(f.constant.DescriptionEdit()->text(), QStringLiteral("two pi"));
        Fill(f.constant.NameEdit(), QStringLiteral("E"));
        QTest::mouseClick(f.constant.OkButton(), Qt::LeftButton);
        // "E" collides with the other row, "e". When a constant is edited, the duplicate check
        // covers the remaining constants just as it does when one is added.
        QCOMPARE(f.Shown(), QStringList{QStringLiteral("Duplicate name : E")});
        Fill(f.constant.NameEdit(), QStringLiteral("a_tau"));
        QTest::mouseClick(f.constant.OkButton(), Qt::LeftButton);
        QVERIFY(!f.constant.isVisible());
        // "a_tau" sorts before "e", so the edited constant moves from the second row to the first.
        // Its description moves with it, and the old name is gone.
        QCOMPARE(Column(grid, 1), (QStringList{"a_tau", "e"}));
        QCOMPARE(Column(grid, 3), (QStringList{"two pi", ""}));
    }

    void deleteDialogChecksInItsOrder() {
        LibraryFixture f;
        QVERIFY(f.Start());
        f.library.Deleteconst1()->trigger();
        QVERIFY(f.remover.isVisible());
        QCOMPARE(f.remover.windowTitle(), QStringLiteral("Delete definition"));
        // The dialog starts with row 1 and a count of 1, so accepting it unchanged asks to delete
        // the first constant.
        QCOMPARE(f.remover.FromEdit()->text(), QStringLiteral("1"));
        QCOMPARE(f.remover.CountEdit()->text(), QStringLiteral("1"));
        QTest::mouseClick(f.remover.CancelButton(), Qt::LeftButton);

        struct Case {
            const char* from;
            const char* count;
            const char* message;
        };
        // The cases fix the order of the checks. Several have two faults, and the message tells
        // which is found first: the text of From, then the text of Count, then the row range, then
        // the count. So "0" with "y" complains about 'y', and only "0" with "0" reaches "Invalid
        // #". Row 25 is one past the last of the 24.
        const Case cases[] = {
            {"x", "0", "'x' is not a valid integer value"},
            {"0", "y", "'y' is not a valid integer value"},
            {"0", "0", "Invalid #"},
            {"25", "1", "Invalid #"},
            {"24", "0", "Invalid count"},
        };
        for (const Case& c : cases) {
            f.Delete(QString::fromLatin1(c.from), QString::fromLatin1(c.count));
            QCOMPARE(f.Shown(), QStringList{QString::fromLatin1(c.message)});
            // The question comes only after all checks have passed, so a refused input must not
            // have asked anything.
            QVERIFY(f.calc.messages.confirmed.isEmpty());
        }
        QCOMPARE(f.library.Grid()->rowCount(), 24);

        // No: nothing goes. Yes: from row 23 on, Count beyond the end.
        f.Delete(QStringLiteral("23"), QStringLiteral("5"));
        // No answer is queued, so the question counts as No and the 24 rows stay.
        QCOMPARE(f.calc.messages.confirmed, QStringList{QStringLiteral("ARE YOU SURE ?")});
        QCOMPARE(f.library.Grid()->rowCount(), 24);
        // The dialog is still open with 23 and 5 in its fields, so pressing Ok again repeats the
        // same request, this time with a Yes.
        f.calc.messages.confirmAnswers << true;
        QTest::mouseClick(f.remover.OkButton(), Qt::LeftButton);
        QVERIFY(!f.remover.isVisible());
        // Only rows 23 and 24 exist from there on, so a count of 5 removes two: 24 - 2 = 22.
        QCOMPARE(f.library.Grid()->rowCount(), 22);

        // An empty category has no row 1 to delete.
        f.AddCategory(QStringLiteral("Empty"));
        f.SelectCategory(QStringLiteral("Empty"));
        // A category without constants shows a grid of two columns and one blank row. A row count
        // of 1 therefore does not mean that there is a constant.
        QCOMPARE(f.library.Grid()->columnCount(), 2);
        QCOMPARE(f.library.Grid()->rowCount(), 1);
        f.Delete(QStringLiteral("1"), QStringLiteral("1"));
        // The check goes by the constants in the category and not by the rows of the grid, which
        // shows one.
        QCOMPARE(f.Shown(), QStringList{QStringLiteral("Invalid #")});
    }

    void categoriesAddRenameAndDelete() {
        LibraryFixture f;
        QVERIFY(f.Start());
        f.AddCategory(QStringLiteral("  "));
        // A name of blanks only counts as empty.
        QCOMPARE(f.Shown(), QStringList{QStringLiteral("Category cannot be an empty string")});
        QVERIFY(f.category.isVisible());
        QCOMPARE(f.category.windowTitle(), QStringLiteral("Add constant category"));
        Fill(f.category.NameEdit(), QStringLiteral("a]b"));
        QTest::mouseClick(f.category.OkButton(), Qt::LeftButton);
        // In the library file a category stands in square brackets, so a "]" inside the name would
        // end it too early when read back.
        QCOMPARE(f.Shown(), QStringList{QStringLiteral("A category name cannot contain \"]\" : a]b")});
        Fill(f.category.NameEdit(), QStringLiteral("Mine"));
        QTest::mouseClick(f.category.OkButton(), Qt::LeftButton);
        QVERIFY(!f.category.isVisible());
        // The categories are sorted like the constants, so the new one comes before "Physical
        // constants".
        QCOMPARE(Items(f.library.CategorySelector()), (QStringList{"Mine", "Physical constants"}));
        // Refilled with no category selected.
        QCOMPARE(f.library.CategorySelector()->currentIndex(), -1);

        f.AddCategory(QStringLiteral("PHYSICAL CONSTANTS"));
        // Category names are compared without case as well.
        QCOMPARE(f.Shown(), QStringList{QStringLiteral("Duplicate name : PHYSICAL CONSTANTS")});
        QTest::keyClick(f.category.NameEdit(), Qt::Key_Escape);

        f.SelectCategory(QStringLiteral("Physical constants"));
        // Editing works on the selected category, so the test selects one first; adding the
        // category above left none selected.
        f.library.Editcategory1()->trigger();
        QCOMPARE(f.category.windowTitle(), QStringLiteral("Edit constant category"));
        QCOMPARE(f.category.NameEdit()->text(), QStringLiteral("Physical constants"));
        Fill(f.category.NameEdit(), QStringLiteral("Physics"));
        QTest::mouseClick(f.category.OkButton(), Qt::LeftButton);
        // The rename replaces the old entry instead of adding a second one.
        QCOMPARE(Items(f.library.CategorySelector()), (QStringList{"Mine", "Physics"}));

        // A category with constants stays; an empty one goes after the question.
        f.SelectCategory(QStringLiteral("Physics"));
        // The constants stay with the category through its rename.
        QCOMPARE(f.library.Grid()->rowCount(), 24);
        // A Yes is queued so that a No cannot be what keeps the category. It has to be the
        // constants in it.
        f.calc.messages.confirmAnswers << true;
        f.library.Deletecategory1()->trigger();
        QCOMPARE(f.Shown(), QStringList{QStringLiteral("Please delete all constants")});
        f.SelectCategory(QStringLiteral("Mine"));
        f.calc.messages.confirmAnswers << true;
        f.library.Deletecategory1()->trigger();
        // "Mine" has no constants, so with a Yes it goes, and "Physics" is left untouched.
        QCOMPARE(Items(f.library.CategorySelector()), QStringList{"Physics"});
    }

    void fileMenu() {
        LibraryFixture f;
        QVERIFY(f.Start());
        const QString mine = f.folder.File(QStringLiteral("mine.con"));
        // Answers are queued before the action, because the file dialog is answered while the
        // action runs.
        f.calc.messages.saveAnswers << mine;
        f.library.SaveAsconst1()->trigger();
        QCOMPARE(f.calc.messages.saveRequests.last().filter,
                 QStringLiteral("Conversion files (*.con)|*.con|Text files (*.txt)|*.txt|All files (*.)|*."));
        QCOMPARE(f.calc.messages.saveRequests.last().defaultExtension, QStringLiteral("con"));
        // The saved file differs from the default file in form: the constants are in sorted order
        // and no blanks stand around the equals sign.
        QVERIFY(ReadFile(mine).startsWith(QStringLiteral("[Physical constants]\r\nAvogadro_constant=6.0221367E+023 //(1/mol)\r\n")));

        // New, then Save: the loaded file becomes an empty library.
        f.calc.messages.confirmAnswers << true << true;
        // Two Yes answers are queued above, one for New and one for the Save that follows.
        f.library.Newconst1()->trigger();
        QCOMPARE(f.library.CategorySelector()->count(), 0);
        // One row is left because an empty library shows a blank row; the empty category list is
        // what shows that nothing remains.
        QCOMPARE(f.library.Grid()->rowCount(), 1);
        f.library.Saveconst1()->trigger();
        // New does not forget which file is loaded, so Save writes the empty library over it.
        QCOMPARE(ReadFile(mine), QString());

        // A file that fails to read keeps what the window holds.
        f.calc.messages.confirmAnswers << true;
        f.library.Defaultconst1()->trigger();
        // Brings back the 24 constants, so that the failed load below has something to lose.
        QCOMPARE(f.library.Grid()->rowCount(), 24);
        const QString twice = f.folder.File(QStringLiteral("twice.con"));
        // "[A]" and "[a]" differ only in case, so the third line repeats a category. The constant
        // before it is valid, which makes the file fail only after part of it was read.
        WriteFile(twice, QStringLiteral("[A]\r\nx = 1 //\r\n[a]\r\n"));
        f.calc.messages.openAnswers << twice;
        f.library.Openconst1()->trigger();
        QCOMPARE(f.library.windowTitle(), QStringLiteral("Constant definition table"));
        // The message names the file and the line at fault.
        QCOMPARE(f.Shown(), QStringList{twice + QStringLiteral(", line 3: Duplicate name : a")});
        // The category and constant read before the bad line must not show up in the window.
        QCOMPARE(f.library.Grid()->rowCount(), 24);
        // The status line names the loaded file. After the failed load it is empty, although the
        // old constants are still shown.
        QCOMPARE(f.library.StatusLine()->text(), QString());
        // Not loaded: Save asks nothing and writes nothing.
        f.calc.messages.confirmed.clear();
        f.library.Saveconst1()->trigger();
        QVERIFY(f.calc.messages.confirmed.isEmpty());
        // The file that failed to load keeps its bytes, so Save did not put the library still on
        // show into it.
        QCOMPARE(ReadFile(twice), QStringLiteral("[A]\r\nx = 1 //\r\n[a]\r\n"));

        // The constant has no "//" part, which must load as an empty description and not as an
        // error.
        WriteFile(mine, QStringLiteral("[Mine]\r\nPi2 = 6.2832\r\n"));
        f.calc.messages.openAnswers << mine;
        f.library.Openconst1()->trigger();
        // Opening replaces the library and does not merge: "Physical constants" is gone.
        QCOMPARE(Items(f.library.CategorySelector()), QStringList{"Mine"});
        QCOMPARE(Cell(f.library.Grid(), 1, 2), QStringLiteral("6.2832"));
        QCOMPARE(Cell(f.library.Grid(), 1, 3), QString());
        // A good load after a failed one names its file again.
        QCOMPARE(f.library.StatusLine()->text(), mine);
    }
};

// Creates the application object and runs the slots above. The moc output is included below
// because the test class is declared in this source file and not in a header.
QTEST_MAIN(ConstantsLibraryTest)
#include "constants_library_test.moc"
