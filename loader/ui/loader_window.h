#pragma once
// "Zelfin": the rate loader's window. The log of the last load and the
// document read at the top, the Access and the Firebird tables below, each
// database opened, read and closed again for every operation so that the
// daily headless run finds an embedded file free. A load or a copy shows its
// progress in the status bar with a Stop button beside it.

#include <QMainWindow>
#include <filesystem>
#include <functional>

#include "loader/loader_settings.h"
#include "loader/rate_download.h"
#include "loader/rate_store.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableWidget;

namespace numora::ui {

class LoaderHelpWindow;
class MessageService;
class LoaderFirebirdUserDialog;

class LoaderWindow : public QMainWindow {
public:
    // Reads the settings in `dataFolder` (writing them when missing) and
    // opens both databases. Every message and question goes to `messages`.
    LoaderWindow(std::filesystem::path dataFolder, MessageService& messages, QWidget* parent = nullptr);
    ~LoaderWindow() override;

    void OpenAccessFile();
    void OpenFirebirdFile();
    // "to Access File", "to Firebird File" and the bank's longer documents
    // (downloaded, or a chosen file when "Load from Internet" is unchecked).
    void LoadInto(bool access, loader::FeedKind kind = loader::FeedKind::Daily);
    void CopyAccessToFirebird();
    void WriteSettings();

    const loader::LoaderSettings& Settings() const { return settings_; }
    QPlainTextEdit* LogBox() const { return log_; }
    QPlainTextEdit* XmlBox() const { return xml_; }
    QGroupBox* DateGroup() const { return dateGroup_; }
    QTableWidget* AccessCurrencies() const { return accessCurrencies_; }
    QTableWidget* AccessValute() const { return accessValute_; }
    QTableWidget* FirebirdCurrencies() const { return firebirdCurrencies_; }
    QTableWidget* FirebirdValute() const { return firebirdValute_; }
    QLabel* AccessPanel() const { return accessPanel_; }
    QLabel* FirebirdPanel() const { return firebirdPanel_; }
    QMenu* LoadMenu() const { return loadMenu_; }
    QAction* Action(const QString& objectName) const;
    QSplitter* Splitter() const { return splitter_; }
    LoaderHelpWindow* HelpWindow() const { return help_; }
    LoaderFirebirdUserDialog* UserDialog() const { return userDialog_; }
    bool Copying() const { return copying_; }
    bool Loading() const { return loading_; }
    QProgressBar* Progress() const { return progress_; }
    QPushButton* StopButton() const { return stop_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMenus();
    void OpenFileFromMenu(bool access);
    void SaveSettings(bool withPosition);
    void SetStopMode(bool on);
    void RequestStop();
    void ShowProgress(int value, int maximum, const QString& text);
    void ShowLoadReport(const loader::LoadReport& report, QStringList log, qint64 logLinesDropped);

    std::filesystem::path folder_;
    loader::LoaderSettings settings_;
    MessageService& messages_;
    loader::RateDownload download_;
    bool copying_ = false;
    bool loading_ = false;
    bool stopRequested_ = false;

    QPlainTextEdit* log_;
    QPlainTextEdit* xml_;
    QGroupBox* dateGroup_;
    QGroupBox* xmlGroup_;
    QTableWidget* accessCurrencies_;
    QTableWidget* accessValute_;
    QTableWidget* firebirdCurrencies_;
    QTableWidget* firebirdValute_;
    QLabel* accessPanel_;
    QLabel* firebirdPanel_;
    QProgressBar* progress_;
    QPushButton* stop_;
    QSplitter* splitter_;
    QMenu* loadMenu_ = nullptr;
    QList<QMenu*> otherMenus_;
    QAction* loadFromInternet_ = nullptr;
    LoaderHelpWindow* help_;
    LoaderFirebirdUserDialog* userDialog_;
};

}  // namespace numora::ui
