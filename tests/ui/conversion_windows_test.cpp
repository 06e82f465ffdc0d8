// The conversion table, its dialogs and the unit converter driven through
// their own controls, with Conv seen from the main window.

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "conversion/ui/conversion_definition_dialog.h"
#include "conversion/ui/conversion_name_dialog.h"
#include "conversion/ui/conversion_table_window.h"
#include "conversion/ui/delete_conversion_dialog.h"
#include "conversion/ui/unit_converter_window.h"
#include "ui_test_support.h"
#include "workspace/ui/calculator_window.h"

using namespace numora::ui;
using namespace numora::ui::test;

namespace {

// A missing item reads as an empty string, so a cell that was never filled fails a comparison as a
// text mismatch instead of a null dereference.
QString Cell(QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item != nullptr ? item->text() : QString();
}

// The member order is load-bearing. The folder is built before the calculator that takes it, and
// the references are bound out of calc.windows as soon as calc is constructed, before Start()
// runs. On destruction the order reverses, so the calculator goes while its data folder is still
// there.
struct ConversionFixture {
    DataFolder folder;
    Calculator calc{folder};
    CalculatorWindow& main = calc.windows->Main();
    ConversionTableWindow& table = calc.windows->ConversionTable();
    ConversionDefinitionDialog& editor = calc.windows->ConversionDefinition();
    DeleteConversionDialog& remover = calc.windows->DeleteConversions();
    ConversionNameDialog& names = calc.windows->ConversionName();
    UnitConverterWindow& converter = calc.windows->UnitConverter();

    // Each test calls this first inside QVERIFY, which returns from the test on false, so no
    // window is driven in a program that did not start.
    bool Start() { return calc.Start(); }

    // The results are read straight after the fill, with no waiting, so this relies on the pane
    // evaluating within the change itself. The main window is activated first because the tests
    // call this while other windows are open.
    QString Evaluate(const QString& expressions) {
        main.activateWindow();
        Fill(main.ExpressionsPane(), expressions);
        return main.ResultsPane()->toPlainText();
    }

    // A disabled button ignores the click, so this has an effect only while a check is pending.
    void Check() { QTest::mouseClick(converter.CheckButton(), Qt::LeftButton); }

    // Category, From and To chosen by their texts, the expression typed,
    // "&Calculate" clicked: the value box.
    QString Convert(const QString& category, const QString& from, const QString& to, const QString& expression) {
        // The category has to come first, because the unit boxes are filled according to it. A
        // text that is not listed gives findText() == -1, and setting that index leaves the box
        // without a selection instead of failing here; a misspelt unit therefore shows up only in
        // the returned value.
        converter.CategoryBox()->setCurrentIndex(converter.CategoryBox()->findText(category));
        converter.FromBox()->setCurrentIndex(converter.FromBox()->findText(from));
        converter.ToBox()->setCurrentIndex(converter.ToBox()->findText(to));
        Fill(converter.ExpressionBox(), expression);
        QTest::mouseClick(converter.CalculateButton(), Qt::LeftButton);
        return converter.ValueBox()->toPlainText();
    }

    // Goes through the table window's own box, not the converter's; the two have separate
    // selections.
    void SelectCategory(const QString& name) { table.CategoryBox()->setCurrentIndex(table.CategoryBox()->findText(name)); }
};

}  // namespace

class ConversionWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Checks both sides of the lock: before the check the converter's controls are disabled and
    // Conv gives a message in place of a number, and after it both work. The same Conv call is
    // used each time, so only the check can account for the difference.
    void converterWorksOnlyAfterTheCheck() {
        ConversionFixture f;
        QVERIFY(f.Start());
        f.main.ToolAction(ToolItem::Conversion)->trigger();
        QVERIFY(f.converter.isVisible());
        QCOMPARE(f.converter.windowTitle(), QStringLiteral("Convert Unit"));
        QVERIFY(f.converter.CheckButton()->isEnabled());
        QVERIFY(!f.converter.CalculateButton()->isEnabled());
        QVERIFY(!f.converter.CategoryBox()->isEnabled());
        QVERIFY(f.Evaluate(QStringLiteral("Conv(9,1,2,100)")).contains(QStringLiteral("please check conversions"),
                                                                       Qt::CaseInsensitive));

        f.Check();
        QVERIFY(!f.converter.CheckButton()->isEnabled());
        QVERIFY(f.converter.CalculateButton()->isEnabled());
        QCOMPARE(f.converter.CategoryBox()->count(), 11);
        QCOMPARE(f.converter.CategoryBox()->currentText(), QStringLiteral("Angles"));
        QCOMPARE(f.converter.FromBox()->currentText(), QStringLiteral("circles"));

        // The two lines join to 100*3, so the caption shows 300, and 300 kelvins are 300*9/5 = 540
        // degrees Rankine.
        QCOMPARE(f.Convert("Temperature", "Kelvin", "Rankine", "100*\n3"), QStringLiteral("540"));
        QCOMPARE(f.converter.ExpressionGroup()->title(), QStringLiteral("Expression: 300"));
        QCOMPARE(f.Convert("Length", "kilometers", "meters", "1"), QStringLiteral("1000"));
        // Typing resets the caption and empties the value.
        QTest::keyClicks(f.converter.ExpressionBox(), QStringLiteral("0"));
        QCOMPARE(f.converter.ExpressionGroup()->title(), QStringLiteral("Expression:"));
        QVERIFY(f.converter.ValueBox()->toPlainText().isEmpty());
        // Nothing has taken the messages since the start, so this covers all the steps above. The
        // refused Conv call reported in the results pane, not in a message box.
        QVERIFY(f.calc.messages.TakeShown().isEmpty());

        QCOMPARE(f.Evaluate(QStringLiteral("Conv(9,1,2,100)")), QStringLiteral("212"));
        QTest::keyClick(&f.converter, Qt::Key_Escape);
        QVERIFY(!f.converter.isVisible());
    }

    void tableShowsTheDefaultFile() {
        ConversionFixture f;
        QVERIFY(f.Start());
        f.main.ToolAction(ToolItem::DefConversions)->trigger();
        QVERIFY(f.table.isVisible());
        QCOMPARE(f.table.windowTitle(), QStringLiteral("Conversion definition table"));
        QCOMPARE(f.table.StatusText(), f.folder.File(QStringLiteral("numora.cnv")));
        QCOMPARE(f.table.CategoryBox()->currentText(), QStringLiteral("Angles"));
        QTableWidget* grid = f.table.Grid();
        QStringList header;
        for (int c = 0; c < grid->columnCount(); ++c) header << grid->horizontalHeaderItem(c)->text();
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(header, (QStringList{"#", "Unit A", "Unit B", "A => B", "B => A"}));
        QCOMPARE(grid->rowCount(), 6);
        // In both formulas x is the amount being converted: 1 pi radians gives 1*180 = 180
        // degrees, and 180/180 leads back to 1.
        QCOMPARE((QStringList{Cell(grid, 0, 0), Cell(grid, 0, 1), Cell(grid, 0, 2), Cell(grid, 0, 3), Cell(grid, 0, 4)}),
                 (QStringList{"1", "pi radians", "degrees", "x*180", "x/180"}));
        QCOMPARE(grid->columnWidth(0), 40);
        QTest::keyClick(grid, Qt::Key_Escape);
        QVERIFY(!f.table.isVisible());
    }

    // Follows one definition from refused input to accepted row. The refusals leave the dialog
    // open with its fields intact, so each step corrects only the field at fault before clicking
    // OK again.
    void editorChecksAndEveryChangeLocks() {
        ConversionFixture f;
        QVERIFY(f.Start());
        f.main.ToolAction(ToolItem::DefConversions)->trigger();
        // The check is made first so that there is an unlocked converter for the new definition to
        // lock; otherwise the enabled check button further down would prove nothing.
        f.Check();
        QVERIFY(!f.converter.CheckButton()->isEnabled());
        f.SelectCategory(QStringLiteral("Time"));
        f.table.AddDefinition1()->trigger();
        QVERIFY(f.editor.isVisible());
        QCOMPARE(f.editor.windowTitle(), QStringLiteral("Add conversion definition"));
        // Units by number: a non-number becomes "0" and selects nothing.
        Fill(f.editor.NumberA(), QStringLiteral("q"));
        // Polled, not compared once, because the replacement of the text need not have happened by
        // the time Fill returns.
        QTRY_COMPARE(f.editor.NumberA()->text(), QStringLiteral("0"));
        QCOMPARE(f.editor.UnitABox()->currentIndex(), -1);
        QTest::mouseClick(f.editor.OkButton(), Qt::LeftButton);
        QCOMPARE(f.calc.messages.TakeShown(), QStringList{"Please select items in ComboBox"});
        Fill(f.editor.NumberA(), QStringLiteral("5"));
        QCOMPARE(f.editor.UnitABox()->currentText(), QStringLiteral("years"));
        Fill(f.editor.NumberB(), QStringLiteral("2"));
        // x*x is the only bad field here: x/8760 is linear and stays as typed through the second
        // OK. A year of 365 days has 365*24 = 8760 hours, which is why the corrected formula is
        // x*8760.
        Fill(f.editor.AToB(), QStringLiteral("x*x"));
        Fill(f.editor.BToA(), QStringLiteral("x/8760"));
        QTest::mouseClick(f.editor.OkButton(), Qt::LeftButton);
        QCOMPARE(f.calc.messages.TakeShown(), QStringList{"A => B :  Expression must be linear"});
        QVERIFY(f.editor.isVisible());
        Fill(f.editor.AToB(), QStringLiteral("x*8760"));
        QTest::mouseClick(f.editor.OkButton(), Qt::LeftButton);
        QVERIFY(!f.editor.isVisible());
        // The new definition is the last of the five rows, at index 4, and comes up selected.
        QCOMPARE(f.table.Grid()->rowCount(), 5);
        QCOMPARE(Cell(f.table.Grid(), 4, 1), QStringLiteral("years"));
        QVERIFY(f.table.Grid()->item(4, 0)->isSelected());
        // The converter is locked until the next check.
        QVERIFY(f.converter.CheckButton()->isEnabled());
        QVERIFY(!f.converter.CalculateButton()->isEnabled());
        f.Check();
        // The new definition reaches the converter only through the second check; 1 year then
        // gives 1*8760 hours.
        QCOMPARE(f.Convert("Time", "years", "hours", "1"), QStringLiteral("8760"));
    }

    // Covers a category without any definitions, in the table and in the converter, and then a
    // deletion that asks for more rows than exist.
    void emptyCategoryAndDeletions() {
        ConversionFixture f;
        QVERIFY(f.Start());
        f.main.ToolAction(ToolItem::DefConversions)->trigger();
        f.table.AddCategory1()->trigger();
        QVERIFY(f.names.isVisible());
        QCOMPARE(f.names.windowTitle(), QStringLiteral("Add unit category"));
        Fill(f.names.NameEdit(), QStringLiteral("Bad]name"));
        QTest::mouseClick(f.names.OkButton(), Qt::LeftButton);
        // Just the number of messages is compared, not the wording. The name is then typed anew
        // and confirmed without opening the dialog a second time.
        QCOMPARE(f.calc.messages.TakeShown().size(), 1);
        Fill(f.names.NameEdit(), QStringLiteral("Aaa"));
        QTest::mouseClick(f.names.OkButton(), Qt::LeftButton);
        QVERIFY(!f.names.isVisible());
        f.SelectCategory(QStringLiteral("Aaa"));
        // A category without definitions is shown as a grid of one row and two columns, not as the
        // usual five columns with no rows.
        QCOMPARE(f.table.Grid()->rowCount(), 1);
        QCOMPARE(f.table.Grid()->columnCount(), 2);

        f.Check();
        // The converter comes up on the new category here, where the default file alone gives
        // Angles.
        QCOMPARE(f.converter.CategoryBox()->currentText(), QStringLiteral("Aaa"));
        QCOMPARE(f.converter.FromBox()->count(), 0);
        // With no units listed, the empty texts find nothing and both unit boxes stay unselected.
        // The calculation then ends in one message and an empty value box.
        QCOMPARE(f.Convert("Aaa", "", "", "5"), QString());
        QCOMPARE(f.calc.messages.TakeShown(), QStringList{"No unit converion definition"});

        // Rows 2 on, 10 of them, in a category of 3 rows: rows 2 and 3 go.
        f.SelectCategory(QStringLiteral("Current"));
        f.table.DeleteDefinition1()->trigger();
        QVERIFY(f.remover.isVisible());
        Fill(f.remover.FromEdit(), QStringLiteral("2"));
        Fill(f.remover.CountEdit(), QStringLiteral("10"));
        // The answer must be queued before the click, because the confirmation is asked for while
        // the click is being handled.
        f.calc.messages.confirmAnswers << true;
        QTest::mouseClick(f.remover.OkButton(), Qt::LeftButton);
        QVERIFY(!f.remover.isVisible());
        QCOMPARE(f.table.Grid()->rowCount(), 1);
        // Checks that the survivor is the category's first row, so the deletion counted rows from
        // 1 and ran to the end.
        QCOMPARE(Cell(f.table.Grid(), 0, 2), QStringLiteral("C/s"));
        // The check made earlier in this test had disabled the button, so a deletion locks the
        // converter just as an addition does.
        QVERIFY(f.converter.CheckButton()->isEnabled());
    }
};

// Supplies main() with a QApplication and runs each private slot as a test. The .moc include after
// it is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(ConversionWindowsTest)
#include "conversion_windows_test.moc"
