#pragma once
// The calculator's main window "Calculator": the definitions, expressions and
// results panes, the main menu, the keys and the status bar. Everything that
// can be said without a widget is the session's; this window moves texts
// between the panes and the session and shows what the session reports.

#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "workspace/data_files.h"
#include "workspace/ui/unsaved_changes.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace numora::ui {

class MessageService;
class PaneStack;
class TextAreaFonts;
class WindowStacking;
class HelpWindow;
class WorkspaceBridge;

// Menu items that open a tool window. Each stays hidden until its window
// exists and is attached with SetToolItem.
enum class ToolItem {
    Table,
    Derivative,
    Integral,
    EquivalentTest,
    Conversion,
    SystemSolver,
    PeriodicTable,
    Interpolation,
    Exchange,
    Variable,
    Constants,
    DefConversions,
    DefConstants,
};

class CalculatorWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QRgb kMoneyColor = 0xFFC0DCC0;  // RGB(192, 220, 192)
    static constexpr QRgb kSkyColor = 0xFFA9CDE1;    // RGB(169, 205, 225)
    static constexpr int kHiddenPaneHeight = 2;
    static constexpr int kZoomStep = 5;

    // `files` names the settings, log and default workspace files. Creation
    // relies on no other window: the settings are read here, the default
    // workspace on the first activation.
    CalculatorWindow(MessageService& messages, workspace::CalculatorFiles files, QWidget* parent = nullptr);
    ~CalculatorWindow() override;

    // Later windows, attached once all exist.
    void SetHelpWindow(HelpWindow* help) { help_ = help; }
    void SetToolItem(ToolItem item, std::function<void()> open);

    WorkspaceBridge& Workspace() { return *bridge_; }
    MessageService& Messages() { return messages_; }
    TextAreaFonts& Fonts() { return *fonts_; }
    // Tool windows and dialogs attach here to stay above the calculator.
    WindowStacking& Stacking() { return *stacking_; }

    QPlainTextEdit* DefinitionsPane() const { return definitions_; }
    QPlainTextEdit* ExpressionsPane() const { return expressions_; }
    QPlainTextEdit* ResultsPane() const { return results_; }
    PaneStack* Panes() const { return panes_; }
    QLabel* StatusPanel(int index) const { return status_[static_cast<std::size_t>(index)]; }
    QAction* ToolAction(ToolItem item) const;

    // Main menu items, for the windows that show the same commands and for tests.
    QMenu* FileMenu() const { return fileMenu_; }
    QAction* Open1() const { return open1_; }
    QAction* Save2() const { return save2_; }
    QAction* SaveAs1() const { return saveAs1_; }
    QAction* Clear1() const { return clear1_; }
    QAction* Undo1() const { return undo1_; }
    QAction* Redo1() const { return redo1_; }
    QAction* ClearHistory1() const { return clearHistory1_; }
    QAction* Stayontop1() const { return stayOnTop1_; }
    QAction* Userfunctions1() const { return userFunctions1_; }
    QAction* Errormessage1() const { return errorMessage1_; }
    QAction* Currency1() const { return currency1_; }
    QAction* Scientific1() const { return scientific1_; }
    QAction* Normal1() const { return normal1_; }
    QAction* Large1() const { return large1_; }
    QAction* Money1() const { return money1_; }
    QAction* Sky1() const { return sky1_; }
    QAction* Builtinfunctions1() const { return builtInFunctions1_; }

    // Shows what the session now holds: pane texts, results, status bar, menu states.
    void RefreshFromSession();

    // The workspace as a document that closing may lose, and the tool
    // windows' documents, all asked about when this window closes.
    const UnsavedDocument& WorkspaceDocument() const { return workspaceDocument_; }
    void AddDocument(const UnsavedDocument* document) { documents_.push_back(document); }

signals:
    // The window was closed: the program ends.
    void Closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Pane { None, Definitions, Expressions, Results };

    void BuildPanes();
    void BuildMenu();
    void ApplySettings();
    void KeepWindowSettings();
    bool HandleKey(QKeyEvent* event, Pane pane);
    void FirstActivation();
    bool SaveWorkspace();

    // Menu handlers.
    void Open1Click();
    void Save2Click();
    void SaveAs1Click();
    void Clear1Click();
    void Undo1Click();
    void Redo1Click();
    void Actual();
    void ClearHistory1Click();
    void Stayontop1Click();
    void Userfunctions1Click();
    void Errormessage1Click();
    void FormatClick(bool currency);
    void FontClick(int pixels);
    void ColorClick(QRgb color);
    void Builtinfunctions1Click();

    void SetStayOnTop(bool on);
    void UpdateFileItems();
    void UpdateHistoryItems();
    void ShowFormatStatus();
    void ShowMemoryStatus();
    void SetPaneText(QPlainTextEdit* pane, const QString& text);
    void PushPaneTexts();
    void EvaluateDefinitions();
    void EvaluateExpressions();

    MessageService& messages_;
    std::unique_ptr<TextAreaFonts> fonts_;
    std::unique_ptr<WindowStacking> stacking_;
    std::unique_ptr<WorkspaceBridge> bridge_;
    HelpWindow* help_ = nullptr;

    QPlainTextEdit* definitions_ = nullptr;
    QPlainTextEdit* expressions_ = nullptr;
    QPlainTextEdit* results_ = nullptr;
    PaneStack* panes_ = nullptr;
    std::array<QLabel*, 3> status_{};

    QMenu* fileMenu_ = nullptr;
    QMenu* functionsMenu_ = nullptr;
    QAction* open1_ = nullptr;
    QAction* save2_ = nullptr;
    QAction* saveAs1_ = nullptr;
    QAction* clear1_ = nullptr;
    QAction* undo1_ = nullptr;
    QAction* redo1_ = nullptr;
    QAction* clearHistory1_ = nullptr;
    QAction* stayOnTop1_ = nullptr;
    QAction* userFunctions1_ = nullptr;
    QAction* errorMessage1_ = nullptr;
    QAction* currency1_ = nullptr;
    QAction* scientific1_ = nullptr;
    QAction* normal1_ = nullptr;
    QAction* large1_ = nullptr;
    QAction* money1_ = nullptr;
    QAction* sky1_ = nullptr;
    QAction* builtInFunctions1_ = nullptr;
    std::array<QAction*, 13> toolActions_{};
    UnsavedDocument workspaceDocument_;
    std::vector<const UnsavedDocument*> documents_;

    int savedDefinitionsHeight_ = kHiddenPaneHeight;
    bool firstActivation_ = true;
    bool shownOnce_ = false;
    bool updatingPanes_ = false;  // texts set by the program, not typed
};

}  // namespace numora::ui
