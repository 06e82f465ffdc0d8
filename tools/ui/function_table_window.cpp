/*
 * Shows the last built function table in a grid and passes it on to a data file or to a workbook
 * opened by a desktop application. A successful build, run through the workspace bridge, replaces
 * the model's table; both exports and the null option then work on that table. The main, constants
 * and chart windows are attached by pointer after construction, and their menu items do nothing
 * while it is null. Failed builds, saves and exports leave the current table in place.
 */
#include "tools/ui/function_table_window.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTableView>

#include "tools/function_table_builder.h"
#include "tools/function_table_messages.h"
#include "tools/table_data_file.h"
#include "tools/table_workbook.h"
#include "tools/ui/chart_window.h"
#include "tools/ui/desktop_opener.h"
#include "tools/ui/function_table_model.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/message_service.h"
#include "workspace/ui/text_area_fonts.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

void ShowToolWindow(QWidget& window) {
    // Showing a window that is already visible would leave it behind the others, so it is also
    // raised and asked to become active.
    window.show();
    window.raise();
    window.activateWindow();
}

FunctionTableWindow::FunctionTableWindow(WorkspaceBridge& workspace, TextAreaFonts& fonts, QWidget* parent)
    : QMainWindow(parent), workspace_(workspace), model_(new FunctionTableModel(this)), grid_(new QTableView(this)),
      status_(new QLabel(this)) {
    setObjectName(QStringLiteral("TForm8"));
    setWindowTitle(QStringLiteral("Functions table"));
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->setModel(model_);
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setCentralWidget(grid_);
    fonts.Register(grid_);
    // A label, not a passing message: pointing at a menu item would clear that.
    status_->setObjectName(QStringLiteral("StatusBar1"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusBar()->addWidget(status_, 1);
    // The default opener, which SetFileOpener can replace. Passing this window as the context
    // drops the failure report once the window is gone.
    opener_ = [this](const QString& file, std::function<void()> failed) {
        OpenWithDesktop(file, this, std::move(failed));
    };
    BuildMenu();
    FitToContent(*this, QSize(640, 480));
}

FunctionTableWindow::~FunctionTableWindow() = default;

const tools::FunctionTable& FunctionTableWindow::Table() const { return model_->Table(); }

QString FunctionTableWindow::StatusText() const { return status_->text(); }

void FunctionTableWindow::BuildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    saveAs1_ = file->addAction(QStringLiteral("&Save As.."), this, &FunctionTableWindow::SaveAs1Click);
    saveAs1_->setObjectName(QStringLiteral("SaveAs1"));

    QMenu* option = menuBar()->addMenu(QStringLiteral("&Option"));
    nan1_ = option->addAction(QStringLiteral("&Null -> #NUM!"));
    nan1_->setObjectName(QStringLiteral("NAN1"));
    nan1_->setCheckable(true);
    // Connected to triggered rather than toggled: setting the check mark from code does not
    // convert the cells, only activating the item does.
    connect(nan1_, &QAction::triggered, this, &FunctionTableWindow::NAN1Click);

    QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
    main1_ = window->addAction(QStringLiteral("&Main"), this, [this] {
        // The pointer is read at each click, so a window attached after the menu was built is
        // still found.
        if (main_ != nullptr) ShowToolWindow(*main_);
    });
    main1_->setObjectName(QStringLiteral("Main1"));
    constants1_ = window->addAction(QStringLiteral("&Constants"), this, [this] {
        if (constants_ != nullptr) ShowToolWindow(*constants_);
    });
    constants1_->setObjectName(QStringLiteral("Constants1"));
    excelOle2_ = window->addAction(QStringLiteral("&Excel OLE"), this, &FunctionTableWindow::ExcelOLE2Click);
    excelOle2_->setObjectName(QStringLiteral("ExcelOLE2"));
    chart1_ = window->addAction(QStringLiteral("C&hart"), this, &FunctionTableWindow::Chart1Click);
    chart1_->setObjectName(QStringLiteral("Chart1"));
}

void FunctionTableWindow::Table1Click() {
    // Read before the build and captured by value, so the new table follows the option's current
    // check mark.
    const bool nullAsNum = nan1_->isChecked();
    // Through the bridge: the calculator shows the definitions' outcome and
    // the memory measured afterwards.
    tools::TableBuild build =
        workspace_.Run([nullAsNum](workspace::WorkspaceSession& s) { return tools::BuildFunctionTable(s, nullAsNum); });
    // Without a table the previous one stays in the grid and the window is not brought forward. An
    // empty message means there is nothing to tell.
    if (!build.table) {
        if (!build.message.empty()) workspace_.Messages().ShowMessage(this, Text(build.message));
        return;
    }
    // The table goes in first, because the grid can only size columns that its model already has.
    model_->SetTable(std::move(*build.table));
    ApplyColumnWidths();
    ShowToolWindow(*this);
}

void FunctionTableWindow::ApplyColumnWidths() {
    const tools::FunctionTable& table = model_->Table();
    for (std::size_t c = 0; c < table.ColumnCount(); ++c) {
        // A column with no width of its own is skipped here and left to the fitting step below.
        if (const std::optional<int> width = table.ColumnWidth(c)) grid_->setColumnWidth(static_cast<int>(c), *width);
    }
    // A number never wraps or hides behind a narrower column.
    FitColumnsToContents(*grid_);
}

void FunctionTableWindow::SaveAs1Click() {
    const QString file =
        workspace_.Messages().SaveFileName(this, {Text(tools::kDatFilter), Text(tools::kDatExtension), QString()});
    // An empty name means no file was chosen, so nothing is written and no message appears.
    if (file.isEmpty()) return;
    const common::Status saved = tools::SaveDatFile(file.toStdString(), model_->Table());
    if (!saved.ok()) workspace_.Messages().ShowMessage(this, Text(saved.message()));
}

void FunctionTableWindow::NAN1Click() {
    // Qt flips the check mark before it emits triggered, so this is already the new state. The
    // cells are rewritten in place, with no new build.
    const bool on = nan1_->isChecked();
    model_->Edit([on](tools::FunctionTable& table) { on ? tools::ShowNullAsNum(table) : tools::ShowNumAsNull(table); });
}

void FunctionTableWindow::ExcelOLE2Click() {
    // A new file for every export: an earlier one may still be open.
    const common::Outcome<std::filesystem::path> file = tools::NewExportFile();
    if (!file.ok()) {
        workspace_.Messages().ShowMessage(this, Text(file.error()));
        return;
    }
    const common::Status written = tools::WriteTableWorkbook(file.value(), model_->Table());
    if (!written.ok()) {
        // Removes whatever a failed write left behind. The error_code overload does not throw on a
        // filesystem error, and its result is ignored so that the user sees the write error
        // instead.
        std::error_code ignored;
        std::filesystem::remove(file.value(), ignored);
        workspace_.Messages().ShowMessage(this, Text(written.message()));
        return;
    }
    const QString path = QString::fromStdString(file.value().string());
    // Set before opening, so the path can still be read and copied when no application takes the
    // file.
    status_->setText(path);
    // The failure report may come long after this call, when the window has been destroyed. The
    // QPointer is null by then and the message is skipped.
    const QPointer<FunctionTableWindow> window(this);
    opener_(path, [window, path] {
        if (window) window->workspace_.Messages().ShowMessage(window, Text(tools::kNoSpreadsheetApplication) + path);
    });
}

void FunctionTableWindow::Chart1Click() {
    if (chart_ == nullptr) return;
    // Refreshed before it is shown, so the chart does not come up with lines from an earlier
    // table.
    chart_->Refresh1Click();
    ShowToolWindow(*chart_);
}

void FunctionTableWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace numora::ui
