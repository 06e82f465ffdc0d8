#include "loader/ui/loader_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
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

void Fill(QTableWidget* grid, const std::vector<QStringList>& rows) {
    grid->setRowCount(0);
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) grid->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    }
}

void ShowCurrencies(QTableWidget* grid, std::vector<exchange::CurrencyRow> rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return std::tie(a.currName, a.charCode, a.numCode) < std::tie(b.currName, b.charCode, b.numCode);
    });
    std::vector<QStringList> cells;
    for (const auto& row : rows) cells.push_back({QString::number(row.numCode), Q(row.charCode), Q(row.currName)});
    Fill(grid, cells);
}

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

LoaderWindow::LoaderWindow(std::filesystem::path dataFolder, MessageService& messages, QWidget* parent)
    : QMainWindow(parent), folder_(std::move(dataFolder)), messages_(messages) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Zelfin"));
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
    statusBar()->addWidget(firebirdPanel_, 1);

    userDialog_ = new LoaderFirebirdUserDialog(this);
    BuildMenus();

    // The settings file is written once when missing, then read.
    const auto file = folder_ / loader::kSettingsFileName;
    if (!std::filesystem::exists(file)) SaveSettings(false);
    settings_ = loader::ReadLoaderSettings(folder_);
    FitToContent(*this, QSize());
    if (settings_.position) {
        const loader::FormPosition& p = *settings_.position;
        if (p.width > 0 && p.height > 0) setGeometry(p.left, p.top, p.width, p.height);
        if (p.memo2Height > 0) {
            QList<int> sizes = splitter_->sizes();
            sizes[0] = p.memo2Height;
            splitter_->setSizes(sizes);
        }
    } else {
        resize(900, 640);
    }
    help_ = new LoaderHelpWindow(FeedAddress(), this);
    OpenAccessFile();
    OpenFirebirdFile();
}

LoaderWindow::~LoaderWindow() = default;

QString LoaderWindow::FeedAddress() const {
    return settings_.feedUrl.empty() ? loader::FeedUrl(QString::fromLatin1(messages::kDefaultFeedHost)).toString()
                                     : Q(settings_.feedUrl);
}

void LoaderWindow::BuildMenus() {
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
    loadFromInternet_ = add(options, QStringLiteral("&Load from Internet"), QStringLiteral("LoadfromInternet1"), [] {});
    loadFromInternet_->setCheckable(true);
    loadFromInternet_->setChecked(true);
    add(options, QStringLiteral("&Refresh datas"), QStringLiteral("Refreshdatas1"), [this] {
        OpenAccessFile();
        OpenFirebirdFile();
    });
    add(options, QStringLiteral("&Firebird user"), QStringLiteral("Firebirduser1"), [this] {
        QString user = Q(settings_.login.userName), password = Q(settings_.login.password);
        if (!userDialog_->Ask(user, password)) return;
        settings_.login = {user.toStdString(), password.toStdString()};
        OpenFirebirdFile();
    });
    add(options, QStringLiteral("&Access->Firebird"), QStringLiteral("AccessFirebird1"), [this] { CopyAccessToFirebird(); });
    loadMenu_ = menuBar()->addMenu(QStringLiteral("&Load..."));
    add(loadMenu_, QStringLiteral("to &Access File"), QStringLiteral("toAccessFile1"), [this] { LoadInto(true); });
    add(loadMenu_, QStringLiteral("to &Firebird File"), QStringLiteral("toFirebirdFile1"), [this] { LoadInto(false); });
    // Opening the menu during a copy is its Stop button.
    connect(loadMenu_, &QMenu::aboutToShow, this, [this] {
        if (download_.Running()) {
            download_.Cancel();
        } else if (copying_) {
            stopRequested_ = true;
        } else {
            return;
        }
        QTimer::singleShot(0, loadMenu_, &QMenu::close);
    });
    QAction* help = menuBar()->addAction(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    connect(help, &QAction::triggered, this, [this] {
        help_->show();
        help_->raise();
    });
    otherMenus_ = {file, options};
}

QAction* LoaderWindow::Action(const QString& objectName) const { return findChild<QAction*>(objectName); }

void LoaderWindow::OpenFileFromMenu(bool access) {
    const QString chosen = messages_.OpenFileName(
        this, {QString::fromUtf8(access ? messages::kAccessFilter : messages::kFirebirdFilter), {}, {}});
    if (chosen.isEmpty() || !QFileInfo::exists(chosen) || !messages_.Confirm(this, QString::fromUtf8(messages::kAreYouSure))) return;
    (access ? settings_.accessPath : settings_.firebirdPath) = chosen.toStdString();
    if (access) {
        OpenAccessFile();
    } else {
        OpenFirebirdFile();
    }
}

void LoaderWindow::OpenAccessFile() {
    accessCurrencies_->setRowCount(0);
    accessValute_->setRowCount(0);
    accessPanel_->clear();
    if (settings_.accessPath.empty()) return;
    try {
        const exchange::AccessDatabase database(settings_.accessPath);
        ShowCurrencies(accessCurrencies_, database.Currencies());
        ShowValute(accessValute_, database.Valute());
        accessPanel_->setText(Q(settings_.accessPath));
    } catch (const exchange::DatabaseError& error) {
        settings_.accessPath.clear();
        messages_.ShowMessage(this, QString::fromUtf8(messages::kOpenAccessFile) + QString::fromUtf8(error.what()));
    }
}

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

void LoaderWindow::LoadInto(bool access) {
    if ((access ? settings_.accessPath : settings_.firebirdPath).empty()) {
        messages_.ShowMessage(this, QString::fromUtf8(access ? messages::kOpenAccessFirst : messages::kOpenFirebirdFirst));
        return;
    }
    if (access) {
        // Access files are only read here: no library writes them safely.
        messages_.ShowMessage(this, QString::fromUtf8(messages::kAccessReadOnly));
        return;
    }
    log_->clear();
    xml_->clear();
    repaint();
    QByteArray bytes;
    if (loadFromInternet_->isChecked()) {
        // While the document arrives, "&Load..." is its Stop.
        SetStopMode(true);
        const loader::DownloadOutcome fetched =
            loader::DownloadDailyFile(download_, {QUrl(FeedAddress()), std::chrono::seconds(60)}, folder_);
        SetStopMode(false);
        if (!fetched.ok()) {
            messages_.ShowMessage(this, Q(fetched.error));
            return;
        }
        SetBusy(true);
        bytes = fetched.body;
    } else {
        const QString chosen = messages_.OpenFileName(this, {QString::fromUtf8(messages::kXmlFilter), {}, {}});
        if (chosen.isEmpty() || !QFileInfo::exists(chosen) ||
            !messages_.Confirm(this, QString::fromUtf8(messages::kAreYouSureToLoadXml))) {
            return;
        }
        SetBusy(true);
        const loader::DocumentFile file = loader::ReadDocumentFile(chosen.toStdString());
        if (!file.error.empty()) {
            SetBusy(false);
            messages_.ShowMessage(this, Q(file.error));
            return;
        }
        bytes = file.bytes;
    }
    xml_->setPlainText(QString::fromUtf8(bytes));
    const loader::RateDocumentOutcome document = loader::ReadRateDocument(bytes);
    if (!document.document) {
        SetBusy(false);
        messages_.ShowMessage(this, Q(document.error));
        return;
    }
    try {
        loader::LoadReport report;
        {
            exchange::FirebirdDatabase database(settings_.firebirdPath, settings_.login);
            report = loader::StoreRates(*document.document, database);
        }
        QStringList lines;
        for (const std::string& line : report.log) lines << Q(line);
        log_->setPlainText(lines.join('\n'));
        if (!report.dateCaption.empty()) dateGroup_->setTitle(Q(report.dateCaption));
        for (const std::string& message : report.messages) messages_.ShowMessage(this, Q(message));
        messages_.ShowMessage(this, Q(loader::CountsLine(report)));
    } catch (const exchange::DatabaseError& error) {
        messages_.ShowMessage(this, QString::fromUtf8(messages::kOpenFirebirdFile) + QString::fromUtf8(error.what()));
    }
    SetBusy(false);
    OpenFirebirdFile();
}

void LoaderWindow::SetBusy(bool busy) { loadMenu_->setEnabled(!busy); }

// Only Stop is live during a copy or a download: opening files or closing
// the window would pull the databases away underneath it.
void LoaderWindow::SetStopMode(bool on) {
    loadMenu_->setTitle(on ? QStringLiteral("Stop...") : QStringLiteral("&Load..."));
    for (QMenu* menu : otherMenus_) menu->setEnabled(!on);
    for (QAction* action : loadMenu_->actions()) action->setEnabled(!on);
    Action(QStringLiteral("Help1"))->setEnabled(!on);
}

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
    loader::CopyReport report;
    std::string failure;
    try {
        const exchange::AccessDatabase access(settings_.accessPath);
        exchange::FirebirdDatabase firebird(settings_.firebirdPath, settings_.login);
        report = loader::CopyAccessToFirebird(access, firebird, [this] {
            QApplication::processEvents();
            return stopRequested_;
        });
    } catch (const exchange::DatabaseError& error) {
        failure = error.what();
    }
    copying_ = false;
    SetStopMode(false);
    if (!failure.empty()) messages_.ShowMessage(this, Q(failure));
    if (!report.error.empty()) messages_.ShowMessage(this, Q(report.error));
    OpenFirebirdFile();
}

void LoaderWindow::WriteSettings() { SaveSettings(true); }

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
    if (copying_ || download_.Running()) {
        event->ignore();
        return;
    }
    WriteSettings();
    help_->close();
    QMainWindow::closeEvent(event);
}

void LoaderWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    accessPanel_->setFixedWidth(width() / 2);
}

}  // namespace numora::ui
