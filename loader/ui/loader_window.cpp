/*
 * Runs the loader's main window: it opens the two databases for viewing, loads rate documents into
 * Firebird and copies Access data to Firebird. Loads and copies run on the window's own thread and
 * process events from their callbacks, so clicks can arrive in the middle of an operation. The
 * flags copying_, loading_ and stopRequested_ together with SetStopMode decide what those clicks
 * may do. The paths and the login live in settings_, where an empty path means that no file is
 * open. Both operations end by reading the Firebird tables again, so the grids follow the
 * database.
 */
#include "loader/ui/loader_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "common/text_file.h"
#include "exchange/access_database.h"
#include "exchange/firebird_database.h"
#include "loader/access_copy.h"
#include "loader/document_file.h"
#include "loader/document_load.h"
#include "loader/firebird_tables.h"
#include "loader/loader_messages.h"
#include "loader/rate_store.h"
#include "loader/ui/loader_firebird_user_dialog.h"
#include "loader/ui/loader_help_window.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/focus_keys.h"
#include "workspace/ui/message_service.h"

namespace numora::ui {
namespace {

namespace messages = loader::messages;

QString Q(const std::string& text) { return QString::fromStdString(text); }

QTableWidget* NewGrid(QWidget* parent, const QString& name, const QStringList& columns) {
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(name);
    grid->setColumnCount(columns.size());
    grid->setHorizontalHeaderLabels(columns);
    // For viewing only: nothing typed here reaches a database.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    return grid;
}

// Going through zero rows deletes the old items, so a row with fewer cells leaves no text from an
// earlier fill. The grid owns the items it is given.
void Fill(QTableWidget* grid, const std::vector<QStringList>& rows) {
    grid->setRowCount(0);
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) grid->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    }
}

// The rows come by value, so sorting leaves the caller's list alone. The name decides first, then
// the letter code, then the number.
void ShowCurrencies(QTableWidget* grid, std::vector<exchange::CurrencyRow> rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return std::tie(a.currName, a.charCode, a.numCode) < std::tie(b.currName, b.charCode, b.numCode);
    });
    std::vector<QStringList> cells;
    for (const auto& row : rows) cells.push_back({QString::number(row.numCode), Q(row.charCode), Q(row.currName)});
    Fill(grid, cells);
}

// Sorting uses the stored fields, before they become text. As numbers a nominal of 2 comes before
// 10, while as text "10" would come before "2".
void ShowValute(QTableWidget* grid, std::vector<exchange::ValuteRow> rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return std::tie(a.refNumCode, a.numCode, a.exDate, a.exNominal, a.exValue) <
               std::tie(b.refNumCode, b.numCode, b.exDate, b.exNominal, b.exValue);
    });
    std::vector<QStringList> cells;
    for (const auto& row : rows) {
        cells.push_back({QString::number(row.refNumCode), QString::number(row.numCode),
                         Q(loader::ShortDate(row.exDate)), QString::number(row.exNominal), Q(loader::MoneyText(row.exValue))});
    }
    Fill(grid, cells);
}

}  // namespace

// The widgets come first because the later steps use them: restoring the position needs the
// splitter, and opening a database fills the grids and panels. The settings must be read before
// the help window is made and the files are opened.
LoaderWindow::LoaderWindow(std::filesystem::path dataFolder, MessageService& messages, QWidget* parent)
    : QMainWindow(parent), folder_(std::move(dataFolder)), messages_(messages) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Zelfin"));
    // Widgets made without a parent here get one when a layout, the splitter or the status bar
    // takes them, and that parent then deletes them.
    log_ = new QPlainTextEdit;
    log_->setObjectName(QStringLiteral("Memo2"));
    xml_ = new QPlainTextEdit;
    xml_->setObjectName(QStringLiteral("Memo1"));
    for (QPlainTextEdit* box : {log_, xml_}) {
        box->setReadOnly(true);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        TabMovesFocus(*box);
    }
    dateGroup_ = new QGroupBox(QStringLiteral("Date:"));
    (new QVBoxLayout(dateGroup_))->addWidget(log_);
    xmlGroup_ = new QGroupBox(QStringLiteral("XML:"));
    (new QVBoxLayout(xmlGroup_))->addWidget(xml_);
    auto* top = new QWidget;
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(dateGroup_);
    topLayout->addWidget(xmlGroup_);

    const QStringList currencyColumns{"NumCode", "CharCode", "CurrName"};
    const QStringList valuteColumns{"RefNumCode", "NumCode", "ExDate", "ExNominal", "ExValue"};
    auto* accessGroup = new QGroupBox(QStringLiteral("Access datas:"));
    accessCurrencies_ = NewGrid(accessGroup, QStringLiteral("DBGrid1"), currencyColumns);
    accessValute_ = NewGrid(accessGroup, QStringLiteral("DBGrid2"), valuteColumns);
    auto* accessLayout = new QHBoxLayout(accessGroup);
    accessLayout->addWidget(accessCurrencies_);
    accessLayout->addWidget(accessValute_);
    auto* firebirdGroup = new QGroupBox(QStringLiteral("Firebird datas:"));
    firebirdCurrencies_ = NewGrid(firebirdGroup, QStringLiteral("DBGrid3"), currencyColumns);
    firebirdValute_ = NewGrid(firebirdGroup, QStringLiteral("DBGrid4"), valuteColumns);
    auto* firebirdLayout = new QHBoxLayout(firebirdGroup);
    firebirdLayout->addWidget(firebirdCurrencies_);
    firebirdLayout->addWidget(firebirdValute_);

    splitter_ = new QSplitter(Qt::Vertical);
    splitter_->addWidget(top);
    splitter_->addWidget(accessGroup);
    splitter_->addWidget(firebirdGroup);
    // Neither the top nor the bottom group may shrink below 50 pixels.
    splitter_->setChildrenCollapsible(false);
    top->setMinimumHeight(50);
    firebirdGroup->setMinimumHeight(50);
    setCentralWidget(splitter_);

    accessPanel_ = new QLabel;
    firebirdPanel_ = new QLabel;
    statusBar()->addWidget(accessPanel_);
    // The stretch of 1 gives this label the room left over; the Access label has a fixed width set
    // in resizeEvent.
    statusBar()->addWidget(firebirdPanel_, 1);
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    // The width is measured from a long sample text in the current font, with 40 pixels to spare,
    // so the bar does not change size as the counts grow.
    progress_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("9999 days, 999999 rows")) + 40);
    stop_ = new QPushButton(QStringLiteral("S&top"));
    stop_->setObjectName(QStringLiteral("StopButton1"));
    connect(stop_, &QPushButton::clicked, this, &LoaderWindow::RequestStop);
    statusBar()->addPermanentWidget(progress_);
    statusBar()->addPermanentWidget(stop_);
    progress_->hide();
    stop_->hide();

    userDialog_ = new LoaderFirebirdUserDialog(this);
    BuildMenus();

    // The settings file is written once when missing, then read.
    const auto file = folder_ / loader::kSettingsFileName;
    // Nothing has been read yet, so this writes the default settings. The position is left out
    // because the window has no real geometry at this point.
    if (!std::filesystem::exists(file)) SaveSettings(false);
    settings_ = loader::ReadLoaderSettings(folder_);
    FitToContent(*this, QSize());
    if (settings_.position) {
        const loader::FormPosition& p = *settings_.position;
        // A stored size of zero or less is ignored, and the window then keeps the size it got from
        // its content.
        if (p.width > 0 && p.height > 0) setGeometry(p.left, p.top, p.width, p.height);
        if (p.memo2Height > 0) {
            QList<int> sizes = splitter_->sizes();
            // Entry 0 is the top pane, the first widget added to the splitter. The other two
            // entries are passed back as they were.
            sizes[0] = p.memo2Height;
            splitter_->setSizes(sizes);
        }
    } else {
        resize(900, 640);
    }
    // The help text takes the daily address from the settings just read and does not follow later
    // changes.
    help_ = new LoaderHelpWindow(loader::DocumentUrl(settings_, loader::FeedKind::Daily).toString(), this);
    OpenAccessFile();
    OpenFirebirdFile();
}

LoaderWindow::~LoaderWindow() = default;

void LoaderWindow::BuildMenus() {
    // The object name given here is the key by which Action finds an entry, so it has to stay
    // unique within the window.
    auto add = [this](QMenu* menu, const QString& text, const QString& name, auto slot) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    add(file, QStringLiteral("&Open Access File..."), QStringLiteral("OpenAccessFile1"), [this] { OpenFileFromMenu(true); });
    add(file, QStringLiteral("Open &Firebird File..."), QStringLiteral("OpenFirebirdFile1"),
        [this] { OpenFileFromMenu(false); });
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    // The slot is empty because the check mark itself is the state; LoadInto reads it when a load
    // starts.
    loadFromInternet_ = add(options, QStringLiteral("&Load from Internet"), QStringLiteral("LoadfromInternet1"), [] {});
    loadFromInternet_->setCheckable(true);
    loadFromInternet_->setChecked(true);
    add(options, QStringLiteral("&Refresh datas"), QStringLiteral("Refreshdatas1"), [this] {
        OpenAccessFile();
        OpenFirebirdFile();
    });
    add(options, QStringLiteral("&Firebird user"), QStringLiteral("Firebirduser1"), [this] {
        // The dialog edits copies, so a cancel leaves the login alone. An accepted login is tried
        // at once, but it reaches the settings file only when the settings are next written.
        QString user = Q(settings_.login.userName), password = Q(settings_.login.password);
        if (!userDialog_->Ask(user, password)) return;
        settings_.login = {user.toStdString(), password.toStdString()};
        OpenFirebirdFile();
    });
    add(options, QStringLiteral("&Access->Firebird"), QStringLiteral("AccessFirebird1"), [this] { CopyAccessToFirebird(); });
    loadMenu_ = menuBar()->addMenu(QStringLiteral("&Load..."));
    add(loadMenu_, QStringLiteral("to &Access File"), QStringLiteral("toAccessFile1"), [this] { LoadInto(true); });
    add(loadMenu_, QStringLiteral("to &Firebird File"), QStringLiteral("toFirebirdFile1"), [this] { LoadInto(false); });
    add(loadMenu_, QStringLiteral("Last &90 days to Firebird File"), QStringLiteral("days90toFirebirdFile1"),
        [this] { LoadInto(false, loader::FeedKind::Days90); });
    add(loadMenu_, QStringLiteral("Whole &history to Firebird File"), QStringLiteral("historytoFirebirdFile1"),
        [this] { LoadInto(false, loader::FeedKind::History); });
    // Opening the menu during a copy or a load is its Stop button.
    connect(loadMenu_, &QMenu::aboutToShow, this, [this] {
        if (!copying_ && !loading_) return;
        RequestStop();
        QTimer::singleShot(0, loadMenu_, &QMenu::close);
    });
    QAction* help = menuBar()->addAction(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    connect(help, &QAction::triggered, this, [this] {
        // Over the main window, wherever that is.
        if (!help_->isVisible()) help_->move(frameGeometry().center() - help_->rect().center());
        help_->show();
        help_->raise();
        help_->activateWindow();
    });
    // Help is a plain action on the menu bar and not a menu, so SetStopMode handles it separately.
    otherMenus_ = {file, options};
}

// Searches all descendants of the window and returns null when no action has that name.
QAction* LoaderWindow::Action(const QString& objectName) const { return findChild<QAction*>(objectName); }

void LoaderWindow::OpenFileFromMenu(bool access) {
    const QString chosen = messages_.OpenFileName(
        this, {QString::fromUtf8(access ? messages::kAccessFilter : messages::kFirebirdFilter), {}, {}});
    // A cancelled choice, a file that does not exist and a refused question all leave the current
    // path and tables as they are.
    if (chosen.isEmpty() || !QFileInfo::exists(chosen) || !messages_.Confirm(this, QString::fromUtf8(messages::kAreYouSure))) return;
    (access ? settings_.accessPath : settings_.firebirdPath) = chosen.toStdString();
    if (access) {
        OpenAccessFile();
    } else {
        OpenFirebirdFile();
    }
}

// Grids and panel are emptied first, so after a failure they do not show the previous file as if
// it were open. The database object lives only inside the try block, which closes it before any
// message appears.
void LoaderWindow::OpenAccessFile() {
    accessCurrencies_->setRowCount(0);
    accessValute_->setRowCount(0);
    accessPanel_->clear();
    if (settings_.accessPath.empty()) return;
    try {
        const exchange::AccessDatabase database(settings_.accessPath);
        ShowCurrencies(accessCurrencies_, database.Currencies());
        ShowValute(accessValute_, database.Valute());
        // The path is shown last, so the panel names a file only after both tables were read.
        accessPanel_->setText(Q(settings_.accessPath));
    } catch (const exchange::DatabaseError& error) {
        // Forgetting the path makes later commands ask for a file first instead of failing on the
        // same one again. The next write of the settings stores the empty path too.
        settings_.accessPath.clear();
        messages_.ShowMessage(this, QString::fromUtf8(messages::kOpenAccessFile) + QString::fromUtf8(error.what()));
    }
}

// Works like OpenAccessFile, with the login from the settings. It is also the refresh after each
// load and copy, so it must run once their own connection is closed.
void LoaderWindow::OpenFirebirdFile() {
    firebirdPanel_->clear();
    firebirdCurrencies_->setRowCount(0);
    firebirdValute_->setRowCount(0);
    if (settings_.firebirdPath.empty()) return;
    try {
        exchange::FirebirdDatabase database(settings_.firebirdPath, settings_.login);
        ShowCurrencies(firebirdCurrencies_, database.CurrencyList());
        ShowValute(firebirdValute_, loader::ReadValuteRows(database));
        firebirdPanel_->setText(Q(settings_.firebirdPath));
    } catch (const exchange::DatabaseError& error) {
        settings_.firebirdPath.clear();
        messages_.ShowMessage(this, QString::fromUtf8(messages::kOpenFirebirdFile) + QString::fromUtf8(error.what()));
    }
}

// Checks the target, chooses the source, passes the document piece by piece to a DocumentLoad and
// then shows its report. The kind matters only for a download; a chosen file is read whatever the
// kind.
void LoaderWindow::LoadInto(bool access, loader::FeedKind kind) {
    if ((access ? settings_.accessPath : settings_.firebirdPath).empty()) {
        messages_.ShowMessage(this, QString::fromUtf8(access ? messages::kOpenAccessFirst : messages::kOpenFirebirdFirst));
        return;
    }
    if (access) {
        // Access files are only read here: no library writes them safely.
        messages_.ShowMessage(this, QString::fromUtf8(messages::kAccessReadOnly));
        return;
    }
    // Stays empty for a download; further down this alone decides between download and file.
    QString chosen;
    if (!loadFromInternet_->isChecked()) {
        chosen = messages_.OpenFileName(this, {QString::fromUtf8(messages::kXmlFilter), {}, {}});
        if (chosen.isEmpty() || !QFileInfo::exists(chosen) ||
            !messages_.Confirm(this, QString::fromUtf8(messages::kAreYouSureToLoadXml))) {
            return;
        }
    }
    log_->clear();
    xml_->clear();
    // Paints the emptied boxes now, since a posted update would wait until events are next
    // processed.
    repaint();

    // The boxes keep the start of a long document and of its log: memory
    // stays flat whatever the document's size.
    constexpr qsizetype kXmlShown = qsizetype{1} << 20;
    constexpr qsizetype kLogShown = 20000;
    QByteArray xmlStart;
    qint64 xmlBytes = 0;
    QStringList log;
    qint64 logDropped = 0;
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    // The flags are set before anything can process events, so a close or a menu click that
    // arrives early already finds the window busy. Clearing stopRequested_ keeps an earlier Stop
    // from ending this load.
    loading_ = true;
    stopRequested_ = false;
    SetStopMode(true);
    // The range 0 to 0 makes the bar show a busy animation until the size of the document is
    // known.
    ShowProgress(0, 0, QString::fromUtf8(messages::kProgress).arg(0).arg(0));
    loader::LoadReport report;
    try {
        exchange::FirebirdDatabase database(settings_.firebirdPath, settings_.login);
        loader::DocumentLoad load(
            database, {},
            {[&](const std::string& line) {
                 if (log.size() < kLogShown) {
                     log << Q(line);
                 } else {
                     ++logDropped;
                 }
             },
             [&](const loader::LoadProgress& done) {
                 // Events run now and then, so the bar moves and Stop is heard.
                 if (sinceEvents.elapsed() < 50) return;
                 sinceEvents.restart();
                 const QString text = QString::fromUtf8(messages::kProgress).arg(done.days).arg(done.rows);
                 if (done.bytesTotal > 0) {
                     // The bar counts in thousandths, which fits an int for any document size:
                     // 300000 of 1200000 bytes gives 250. The minimum holds it at 1000 if more
                     // bytes arrive than were announced.
                     ShowProgress(static_cast<int>(1000 * std::min(done.bytesDone, done.bytesTotal) / done.bytesTotal),
                                  1000, text);
                 } else {
                     ShowProgress(0, 0, text);
                 }
                 QApplication::processEvents();
             },
             [this] { return stopRequested_; }});
        auto feed = [&](const QByteArray& bytes) {
            // The last piece is cut to fit the limit of 1048576 bytes: with 1048000 kept, a piece
            // of 4096 adds only 576. The load itself still gets the whole piece.
            if (xmlStart.size() < kXmlShown) xmlStart += bytes.left(kXmlShown - xmlStart.size());
            xmlBytes += bytes.size();
            return load.Feed(bytes);
        };
        std::string inputError;
        if (chosen.isEmpty()) {
            const loader::DownloadOutcome fetched = loader::DownloadDocument(
                download_, {loader::DocumentUrl(settings_, kind), std::chrono::seconds(kind == loader::FeedKind::Daily ? 60 : 600)},
                folder_, loader::FeedFileName(kind), feed, [&](qint64 total) { load.SetExpectedBytes(total); });
            inputError = fetched.error;
        } else {
            // A file is read in pieces, the same way as a download.
            inputError = loader::FeedFile(chosen.toStdString(), feed, [&](qint64 total) { load.SetExpectedBytes(total); });
        }
        // Finish runs after a failed input as well and is handed the error text, which is empty
        // when the input succeeded.
        report = load.Finish(inputError);
    } catch (const exchange::DatabaseError& error) {
        // The report is built afresh, and marking it discarded keeps ShowLoadReport from showing a
        // line of counts for a load that did not complete.
        report = {};
        report.discarded = true;
        report.messages.push_back(messages::kOpenFirebirdFile + std::string(error.what()));
    }
    // The window leaves its busy state before the report's messages are shown, so it is usable
    // again by the time the user answers them.
    loading_ = false;
    SetStopMode(false);
    progress_->hide();
    stop_->hide();
    QString xmlText = QString::fromUtf8(xmlStart);
    // The rest is counted in bytes, not characters: a document of 3000000 bytes shows 1951424 as
    // left out.
    if (xmlBytes > xmlStart.size()) xmlText += QStringLiteral("\n… (%1 more bytes not shown)").arg(xmlBytes - xmlStart.size());
    xml_->setPlainText(xmlText);
    ShowLoadReport(report, std::move(log), logDropped);
    // Runs after a stopped or failed load too, so the grids show what the database really holds.
    OpenFirebirdFile();
}

// The report's messages are added after the note on dropped lines, so the limit on the log never
// hides them.
void LoaderWindow::ShowLoadReport(const loader::LoadReport& report, QStringList log, qint64 logLinesDropped) {
    if (logLinesDropped > 0) log << QStringLiteral("… (%1 more lines not shown)").arg(logLinesDropped);
    for (const std::string& message : report.messages) log << Q(message);
    log_->setPlainText(log.join('\n'));
    // Without a new caption the group keeps the title of an earlier load.
    if (!report.dateCaption.empty()) dateGroup_->setTitle(Q(report.dateCaption));
    // A long list of messages stays in the "Date:" box rather than in boxes.
    constexpr std::size_t kBoxes = 10;
    // With 13 messages, ten get a box each and one more box says that 3 remain.
    for (std::size_t i = 0; i < report.messages.size() && i < kBoxes; ++i) messages_.ShowMessage(this, Q(report.messages[i]));
    if (report.messages.size() > kBoxes) {
        messages_.ShowMessage(this, QStringLiteral("%1 more messages in the \"Date:\" box").arg(report.messages.size() - kBoxes));
    }
    if (!report.discarded) messages_.ShowMessage(this, Q(loader::CountsLine(report)));
}

// Only asks for a stop: a running copy or load ends when its callback next reads the flag.
void LoaderWindow::RequestStop() {
    stopRequested_ = true;
    // A transfer that hangs delivers nothing to stop between.
    download_.Cancel();
}

void LoaderWindow::ShowProgress(int value, int maximum, const QString& text) {
    // The range has to come before the value, because QProgressBar ignores a value outside its
    // current range.
    progress_->setRange(0, maximum);
    progress_->setValue(value);
    progress_->setFormat(text);
    // In the busy range 0 to 0 the bar has no text of its own, so the tooltip is where the counts
    // can still be read.
    progress_->setToolTip(text);
    progress_->show();
    stop_->show();
}

// Only Stop is live during a copy or a download: opening files or closing
// the window would pull the databases away underneath it.
void LoaderWindow::SetStopMode(bool on) {
    loadMenu_->setTitle(on ? QStringLiteral("Stop...") : QStringLiteral("&Load..."));
    for (QMenu* menu : otherMenus_) menu->setEnabled(!on);
    // The menu itself stays enabled, because opening it is what asks for the stop; only its
    // entries are switched off.
    for (QAction* action : loadMenu_->actions()) action->setEnabled(!on);
    // The name must match the one set in BuildMenus, as the result is used without a null check.
    Action(QStringLiteral("Help1"))->setEnabled(!on);
}

// Needs both files. Both databases are opened for this copy alone and closed when the try block
// ends, before the Firebird tables are read again.
void LoaderWindow::CopyAccessToFirebird() {
    if (settings_.accessPath.empty()) {
        messages_.ShowMessage(this, QString::fromUtf8(messages::kOpenAccessFirst));
        return;
    }
    if (settings_.firebirdPath.empty()) {
        messages_.ShowMessage(this, QString::fromUtf8(messages::kOpenFirebirdFirst));
        return;
    }
    copying_ = true;
    stopRequested_ = false;
    SetStopMode(true);
    ShowProgress(0, 0, QString());
    loader::CopyReport report;
    std::string failure;
    try {
        const exchange::AccessDatabase access(settings_.accessPath);
        exchange::FirebirdDatabase firebird(settings_.firebirdPath, settings_.login);
        report = loader::CopyAccessToFirebird(
            access, firebird,
            [this] {
                // Events run before the flag is read, so a click on Stop that is already waiting
                // counts in this same call.
                QApplication::processEvents();
                return stopRequested_;
            },
            [this](int done, int total) {
                ShowProgress(done, total, QString::fromUtf8(messages::kCopyProgress).arg(done).arg(total));
            });
    } catch (const exchange::DatabaseError& error) {
        // An exception leaves the report at its defaults, so the lines below then come from an
        // empty report. The copy's own errors arrive in report.error instead.
        failure = error.what();
    }
    copying_ = false;
    SetStopMode(false);
    progress_->hide();
    stop_->hide();
    // The counts stay in the window, in the "Date:" box.
    QStringList lines;
    for (const std::string& line : loader::CopyReportLines(report)) lines << Q(line);
    if (report.stopped) lines << QString::fromUtf8(messages::kCopyStopped);
    log_->setPlainText(lines.join('\n'));
    if (!failure.empty()) messages_.ShowMessage(this, Q(failure));
    if (!report.error.empty()) messages_.ShowMessage(this, Q(report.error));
    OpenFirebirdFile();
}

void LoaderWindow::WriteSettings() { SaveSettings(true); }

// The key is needed to produce the settings lines, so without one the existing file is left alone.
// The position goes into a copy, and settings_ keeps the one read at the start.
void LoaderWindow::SaveSettings(bool withPosition) {
    auto key = common::SecretKey::LoadOrCreate(folder_);
    if (!key.ok()) {
        messages_.ShowMessage(this, Q(key.error()));
        return;
    }
    loader::LoaderSettings toWrite = settings_;
    // Before the window is shown its sizes mean nothing: none are written then.
    if (withPosition) toWrite.position = loader::FormPosition{geometry().top(), geometry().left(), height(), width(),
                                            xmlGroup_->height(), dateGroup_->height()};
    const common::Status written = common::WriteTextFileAtomically(
        folder_ / loader::kSettingsFileName, loader::LoaderSettingsLines(toWrite, key.value()));
    if (!written.ok()) messages_.ShowMessage(this, Q(written.message()));
}

void LoaderWindow::closeEvent(QCloseEvent* event) {
    // SetStopMode cannot disable the close button in the window frame, so the close is refused
    // here while an operation is still on the call stack.
    if (copying_ || loading_) {
        event->ignore();
        return;
    }
    WriteSettings();
    // The help window is a top-level window of its own and has to be closed along with this one.
    help_->close();
    QMainWindow::closeEvent(event);
}

void LoaderWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Half the window goes to the Access path, 450 pixels of 900, and the Firebird label stretches
    // over the rest.
    accessPanel_->setFixedWidth(width() / 2);
}

}  // namespace numora::ui
