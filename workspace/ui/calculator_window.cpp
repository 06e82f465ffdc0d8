/*
 * Builds the calculator's main window and carries text between its three panes and the workspace
 * session behind the bridge. Edits, clicks and entering a pane push the pane texts to the session
 * and then evaluate; the bridge's Changed signal leads back through RefreshFromSession, which
 * updates panes, status bar and menu items. A flag keeps those programmatic pane updates from
 * starting another evaluation. The constructor needs its order: bridge, panes, menu, then the
 * settings that are applied to them. Closing asks about unsaved documents first and writes the
 * settings only when the close goes ahead.
 */
#include "workspace/ui/calculator_window.h"

#include "workspace/ui/window_stacking.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QVBoxLayout>
#include <filesystem>

#include "workspace/ui/message_service.h"
#include "workspace/ui/pane_stack.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/focus_keys.h"
#include "workspace/ui/text_area_fonts.h"
#include "workspace/ui/window_stacking.h"
#include "workspace/ui/help_window.h"
#include "workspace/ui/workspace_bridge.h"
#include "workspace/session_messages.h"
#include "workspace/workspace_session.h"

namespace numora::ui {

namespace {

constexpr char kWorkspaceFilter[] = "Text files (*.txt)|*.txt|All files (*.)|*.";
constexpr char kWorkspaceExtension[] = "txt";

QPlainTextEdit* MakePane(const QString& objectName, QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    TabMovesFocus(*memo);
    memo->setObjectName(objectName);
    // The size matches the Normal font item, which BuildMenu checks at the start.
    memo->setFont(WithPixelSize(QFont(QStringLiteral("Times New Roman")), TextAreaFonts::kNormalPixels));
    return memo;
}

QWidget* CaptionedFrame(const QString& caption, QPlainTextEdit* memo) {
    auto* frame = new QWidget;
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* label = new QLabel(caption, frame);
    label->setBuddy(memo);
    layout->addWidget(label);
    // With stretch 1 against the label's 0, the pane takes the extra height and the caption keeps
    // its own.
    layout->addWidget(memo, 1);
    frame->setMinimumSize(0, 0);
    memo->setMinimumSize(0, 0);
    return frame;
}

// Changes the Base role in a copy of the pane's palette, so its text and selection colours stay as
// they were.
void SetBase(QPlainTextEdit* memo, const QColor& color) {
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, color);
    memo->setPalette(palette);
}

// The focus reasons under which entering a pane is the user's doing. A
// window coming back to front (after a message box, say) re-focuses the
// pane without the user entering it, and must not evaluate again.
bool UserEntered(const QFocusEvent* event) {
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

}  // namespace

CalculatorWindow::CalculatorWindow(MessageService& messages, workspace::CalculatorFiles files, QWidget* parent)
    : QMainWindow(parent), messages_(messages), fonts_(std::make_unique<TextAreaFonts>()),
      stacking_(std::make_unique<WindowStacking>()) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(ToWidgetText(workspace::kCalculatorCaption));
    FitToContent(*this, QSize());
    bridge_ = std::make_unique<WorkspaceBridge>(messages_, this, std::move(files));
    BuildPanes();
    BuildMenu();
    // Agrees with the Stay on top item, which BuildMenu has just checked; ApplySettings can then
    // switch both off with one trigger.
    SetStayOnTop(true);
    // A missing settings file is written from the default geometry and
    // start state, then the file is read and applied.
    bridge_->Session().ReadStartupSettings();
    ApplySettings();
    // Connected only once the settings are applied, so the direct call below is what fills the
    // panes, status bar and item states the first time.
    connect(bridge_.get(), &WorkspaceBridge::Changed, this, &CalculatorWindow::RefreshFromSession);
    RefreshFromSession();

    // Built at each call, so a file name gained through Save As shows up: "Workspace" alone
    // without a file, "Workspace (/home/me/a.txt)" with one.
    workspaceDocument_.name = [this] {
        const QString name = ToWidgetText(workspace::kUnsavedWorkspace);
        const auto& file = bridge_->Session().WorkspaceFileName();
        return file.empty() ? name : name + QStringLiteral(" (") + QString::fromStdString(file.string()) + u')';
    };
    workspaceDocument_.modified = [this] {
        // Modified must answer for what is on screen, so the session gets the current texts first.
        PushPaneTexts();
        return bridge_->Session().Modified();
    };
    workspaceDocument_.save = [this] { return SaveWorkspace(); };
    // The workspace is only ever dropped with the program.
    workspaceDocument_.discard = [] {};
}

CalculatorWindow::~CalculatorWindow() {
    // The panes outlive this body; nothing they do while going may reach the
    // session, which goes first.
    for (QPlainTextEdit* pane : {definitions_, expressions_, results_}) {
        pane->disconnect(this);
        pane->removeEventFilter(this);
        // The viewport has its own filter installation, so removing the one on the pane would not
        // be enough.
        pane->viewport()->removeEventFilter(this);
    }
}

void CalculatorWindow::BuildPanes() {
    definitions_ = MakePane(QStringLiteral("Memo1"), this);
    expressions_ = MakePane(QStringLiteral("Memo2"), this);
    results_ = MakePane(QStringLiteral("Memo3"), this);
    results_->setReadOnly(true);
    expressions_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QColor face = palette().color(QPalette::Button);
    SetBase(definitions_, face);
    SetBase(results_, face);
    SetBase(expressions_, QColor::fromRgb(kMoneyColor));

    panes_ = new PaneStack(CaptionedFrame(QStringLiteral("User variables and functions "), definitions_),
                           CaptionedFrame(QStringLiteral("Mathematical expressions"), expressions_),
                           CaptionedFrame(QStringLiteral("Results"), results_), this);
    // These equal the FormPosition defaults and hold until ApplySettings puts the stored heights
    // in their place.
    panes_->SetTopHeight(113);
    panes_->SetMiddleHeight(161);
    setCentralWidget(panes_);

    // The panels' planned widths, wider when the desktop's font needs it for
    // their longest texts; the last one grows with its text.
    const QFontMetrics metrics(statusBar()->font());
    const int pad = metrics.averageCharWidth();
    const std::array<int, 2> widths = {
        std::max({110, metrics.horizontalAdvance(ToWidgetText(workspace::kScientificStatus)) + pad,
                  metrics.horizontalAdvance(ToWidgetText(workspace::kCurrencyStatus)) + pad}),
        std::max(220, metrics.horizontalAdvance(QStringLiteral("History Index: 9999/9999")) + pad)};
    for (std::size_t i = 0; i < status_.size(); ++i) {
        status_[i] = new QLabel(this);
        status_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        if (i < widths.size()) {
            status_[i]->setFixedWidth(widths[i]);
            statusBar()->addWidget(status_[i]);
        } else {
            statusBar()->addWidget(status_[i], 1);
        }
    }
    statusBar()->setSizeGripEnabled(false);

    for (QPlainTextEdit* pane : {definitions_, expressions_, results_}) {
        // Both are needed: in a Qt scroll area the mouse events arrive at the viewport, while key
        // and focus events arrive at the pane itself.
        pane->installEventFilter(this);
        pane->viewport()->installEventFilter(this);
        fonts_->Register(pane);
    }
    connect(definitions_, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires when SetPaneText writes session text into the pane; the flag
        // tells that apart from the user's typing and so breaks the loop of evaluate, refresh and
        // evaluate.
        if (!updatingPanes_) EvaluateDefinitions();
    });
    connect(expressions_, &QPlainTextEdit::textChanged, this, [this] {
        if (!updatingPanes_) EvaluateExpressions();
    });
}

void CalculatorWindow::BuildMenu() {
    QMenuBar* bar = menuBar();
    // Handlers hang on triggered, which a click or trigger() emits but setChecked() does not. The
    // code relies on this to set check marks without running the handler.
    auto item = [this](QMenu* menu, const char* name, const char* caption, auto handler) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    fileMenu_ = bar->addMenu(QStringLiteral("&File"));
    fileMenu_->setObjectName(QStringLiteral("File1"));
    open1_ = item(fileMenu_, "Open1", "&Open", &CalculatorWindow::Open1Click);
    save2_ = item(fileMenu_, "Save2", "&Save", &CalculatorWindow::Save2Click);
    saveAs1_ = item(fileMenu_, "SaveAs1", "Save &As...", &CalculatorWindow::SaveAs1Click);
    connect(fileMenu_, &QMenu::aboutToShow, this, &CalculatorWindow::UpdateFileItems);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    clear1_ = item(edit, "Clear1", "&Clear", &CalculatorWindow::Clear1Click);
    undo1_ = item(edit, "Undo1", "&Undo", &CalculatorWindow::Undo1Click);
    redo1_ = item(edit, "Redo1", "&Redo", &CalculatorWindow::Redo1Click);
    clearHistory1_ = item(edit, "ClearHistory1", "Clear &History", &CalculatorWindow::ClearHistory1Click);

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("View1"));
    stayOnTop1_ = item(view, "Stayontop1", "&Stay on top", &CalculatorWindow::Stayontop1Click);
    userFunctions1_ = item(view, "Userfunctions1", "&User functions", &CalculatorWindow::Userfunctions1Click);
    errorMessage1_ = item(view, "Errormessage1", "&Error message", &CalculatorWindow::Errormessage1Click);
    // The three start checked, like the ViewSettings defaults. ApplySettings depends on it, since
    // its trigger() flips whatever state it finds.
    for (QAction* a : {stayOnTop1_, userFunctions1_, errorMessage1_}) {
        a->setCheckable(true);
        a->setChecked(true);
    }

    // Tool items in the menu's order; each is shown once its window exists.
    // Alt+F belongs to File.
    functionsMenu_ = bar->addMenu(QStringLiteral("F&unctions"));
    functionsMenu_->setObjectName(QStringLiteral("Functions1"));
    // Creates the item hidden and files it under its ToolItem value; it has no handler until
    // SetToolItem connects one.
    auto tool = [this](QMenu* menu, ToolItem which, const char* name, const char* caption) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setVisible(false);
        toolActions_[static_cast<std::size_t>(which)] = action;
    };
    tool(functionsMenu_, ToolItem::Table, "Table1", "&Table");
    tool(functionsMenu_, ToolItem::Derivative, "Derivative1", "&Derivative");
    tool(functionsMenu_, ToolItem::Integral, "Integral1", "I&ntegral");
    tool(functionsMenu_, ToolItem::EquivalentTest, "Equivalenttest1", "&Equivalent test");
    tool(functionsMenu_, ToolItem::Conversion, "Conversion1", "&Conversion");
    tool(functionsMenu_, ToolItem::SystemSolver, "SystemSolver1", "&System Solver");
    tool(functionsMenu_, ToolItem::PeriodicTable, "PeriodicTable1", "&Periodic Table");
    tool(functionsMenu_, ToolItem::Interpolation, "Interpolation1", "&Interpolation");
    tool(functionsMenu_, ToolItem::Exchange, "Exchange1", "E&xchange");
    // A menu is hidden through its menuAction. It stays so until SetToolItem finds a visible item
    // in it, so no empty menu shows.
    functionsMenu_->menuAction()->setVisible(false);

    QMenu* options = bar->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("Options1"));
    QMenu* format = options->addMenu(QStringLiteral("&Format"));
    format->setObjectName(QStringLiteral("Format1"));
    currency1_ = item(format, "Currency1", "&Currency", [this] { FormatClick(true); });
    scientific1_ = item(format, "Scientific1", "&Scientific", [this] { FormatClick(false); });
    // A QActionGroup is exclusive by default, so checking one of its items unchecks the other. The
    // font and colour groups below work the same way.
    auto* formatGroup = new QActionGroup(this);
    for (QAction* a : {currency1_, scientific1_}) {
        a->setCheckable(true);
        formatGroup->addAction(a);
    }
    scientific1_->setChecked(true);

    tool(options, ToolItem::Variable, "Dimension1", "&Variable");
    tool(options, ToolItem::Constants, "Constants1", "&Constants");
    tool(options, ToolItem::DefConversions, "Defconversions1", "&Def conversions");
    tool(options, ToolItem::DefConstants, "Defconstants1", "D&ef constants");

    QMenu* font = options->addMenu(QStringLiteral("F&ont"));
    font->setObjectName(QStringLiteral("Font1"));
    normal1_ = item(font, "Normal1", "&Normal", [this] { FontClick(TextAreaFonts::kNormalPixels); });
    large1_ = item(font, "Large1", "&Large", [this] { FontClick(TextAreaFonts::kLargePixels); });
    auto* fontGroup = new QActionGroup(this);
    for (QAction* a : {normal1_, large1_}) {
        a->setCheckable(true);
        fontGroup->addAction(a);
    }
    normal1_->setChecked(true);

    QMenu* color = options->addMenu(QStringLiteral("Co&lor"));
    color->setObjectName(QStringLiteral("Color1"));
    money1_ = item(color, "Money1", "&Money", [this] { ColorClick(kMoneyColor); });
    sky1_ = item(color, "Sky1", "&Sky", [this] { ColorClick(kSkyColor); });
    auto* colorGroup = new QActionGroup(this);
    for (QAction* a : {money1_, sky1_}) {
        a->setCheckable(true);
        colorGroup->addAction(a);
    }
    money1_->setChecked(true);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    builtInFunctions1_ = item(help, "Builtinfunctions1", "&Built-in functions", &CalculatorWindow::Builtinfunctions1Click);
}

QAction* CalculatorWindow::ToolAction(ToolItem item) const { return toolActions_[static_cast<std::size_t>(item)]; }

// Meant for one call per item: connections add up, so after a second call for the same item one
// click would run both openers.
void CalculatorWindow::SetToolItem(ToolItem item, std::function<void()> open) {
    QAction* action = ToolAction(item);
    connect(action, &QAction::triggered, this, [open = std::move(open)] { open(); });
    action->setVisible(true);
    bool anyTool = false;
    // Only the Functions menu is searched. A tool placed under Options shows its own item but does
    // not bring up an otherwise empty Functions menu.
    for (QAction* a : functionsMenu_->actions()) anyTool = anyTool || a->isVisible();
    functionsMenu_->menuAction()->setVisible(anyTool);
}

// ---- settings -------------------------------------------------------------

void CalculatorWindow::ApplySettings() {
    const workspace::CalculatorSettings& s = bridge_->Session().WindowSettings();
    move(s.formPos.left, s.formPos.top);
    resize(s.formPos.width, s.formPos.height);
    // The stored heights must be in place before the User functions trigger below, because its
    // handler reads them to decide how much height to hand to the middle pane.
    panes_->SetTopHeight(s.formPos.memo1Height);
    panes_->SetMiddleHeight(s.formPos.memo2Height);
    // 0 acts as one click on an item that starts checked. The session has
    // taken Error message and the Format mode from the file itself.
    if (!s.view.stayOnTop) stayOnTop1_->trigger();
    if (!s.view.userFunctions) userFunctions1_->trigger();
    // Uses setChecked rather than trigger, as the session already holds this value and need not be
    // told again.
    errorMessage1_->setChecked(bridge_->Session().ErrorMessages());
    const bool currency = bridge_->Session().Format() == workspace::FormatMode::Currency;
    (currency ? currency1_ : scientific1_)->setChecked(true);
}

// What the settings file keeps of the window itself.
void CalculatorWindow::KeepWindowSettings() {
    // Fills the session's own settings object through a reference, so this has to run before
    // WriteSettings.
    workspace::CalculatorSettings& s = bridge_->Session().WindowSettings();
    // x() and y() include the window frame, as move() does, while width() and height() leave it
    // out, as resize() does. The pairs match, so the window does not drift from one run to the
    // next.
    s.formPos.top = y();
    s.formPos.left = x();
    s.formPos.height = height();
    s.formPos.width = width();
    s.formPos.memo1Height = panes_->TopHeight();
    s.formPos.memo2Height = panes_->MiddleHeight();
    s.view.stayOnTop = stayOnTop1_->isChecked();
    s.view.userFunctions = userFunctions1_->isChecked();
}

// ---- window events --------------------------------------------------------

void CalculatorWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A window can be shown more than once, for example when SetStayOnTop shows it again, but the
    // session's Show must run a single time.
    if (shownOnce_) return;
    shownOnce_ = true;
    PushPaneTexts();
    bridge_->Run([](workspace::WorkspaceSession& session) { session.Show(); });
    // Not an entry by the user: the pane gets the focus without evaluating.
    expressions_->setFocus(Qt::ActiveWindowFocusReason);
}

bool CalculatorWindow::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate && firstActivation_) {
        // Cleared before the call, so an activation that arrives while FirstActivation is still
        // running cannot start it again.
        firstActivation_ = false;
        FirstActivation();
    }
    return handled;
}

void CalculatorWindow::FirstActivation() {
    PushPaneTexts();
    bridge_->Run([](workspace::WorkspaceSession& session) { session.FirstActivation(); });
    setWindowTitle(ToWidgetText(bridge_->Session().Caption()));
}

void CalculatorWindow::closeEvent(QCloseEvent* event) {
    // The workspace comes first in the question's list, followed by the registered documents in
    // their stored order.
    std::vector<const UnsavedDocument*> documents{&workspaceDocument_};
    documents.insert(documents.end(), documents_.begin(), documents_.end());
    if (!AskBeforeClosing(messages_, this, documents, false)) {
        event->ignore();
        return;
    }
    // Reached only when the close is accepted; a refused close leaves the stored geometry and the
    // settings file untouched.
    KeepWindowSettings();
    bridge_->Session().WriteSettings();
    event->accept();
    emit Closed();
}

// ---- keys -----------------------------------------------------------------

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
    Pane pane = Pane::None;
    // A pane and its viewport count as the same place, since either can be the watched object.
    if (watched == definitions_ || watched == definitions_->viewport()) pane = Pane::Definitions;
    else if (watched == expressions_ || watched == expressions_->viewport()) pane = Pane::Expressions;
    else if (watched == results_ || watched == results_->viewport()) pane = Pane::Results;
    if (pane == Pane::None) return QMainWindow::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::KeyPress:
        // True swallows the key before the pane sees it, so Escape or F1 does not reach the
        // editor; false lets the pane handle it as ordinary typing.
        return HandleKey(static_cast<QKeyEvent*>(event), pane);
    case QEvent::FocusIn:
        // Entering by Tab or mouse falls through and evaluates just as a click does. A focus
        // change that is not the user's doing still reaches the pane but evaluates nothing.
        if (!UserEntered(static_cast<QFocusEvent*>(event))) break;
        [[fallthrough]];
    case QEvent::MouseButtonRelease:
        if (pane == Pane::Definitions) {
            EvaluateDefinitions();
        } else if (pane == Pane::Expressions) {
            // Expressions can use the user's definitions, so these are evaluated first.
            EvaluateDefinitions();
            EvaluateExpressions();
        }
        break;
    default:
        break;
    }
    // The event is not consumed here, so the pane still places its cursor or takes the focus.
    return QMainWindow::eventFilter(watched, event);
}

void CalculatorWindow::keyPressEvent(QKeyEvent* event) {
    // Serves keys that no pane has taken. With Pane::None the shortcuts and the width zoom work,
    // but a pane zoom has no target and falls through to the base class.
    if (!HandleKey(event, Pane::None)) QMainWindow::keyPressEvent(event);
}

bool CalculatorWindow::HandleKey(QKeyEvent* event, Pane pane) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Keypad keys carry KeypadModifier of their own: Ctrl with the keypad plus arrives as Control
    // and Keypad together. Taking it out allows the exact comparisons below, under which Ctrl+Alt
    // does not zoom.
    const Qt::KeyboardModifiers plain = mods & ~Qt::KeypadModifier;
    // These four keys act whatever modifiers are held, since only the key is looked at.
    switch (event->key()) {
    case Qt::Key_Escape:
        Clear1Click();
        return true;
    case Qt::Key_F1:
        Undo1Click();
        return true;
    case Qt::Key_F2:
        Redo1Click();
        return true;
    case Qt::Key_F3:
        Actual();
        return true;
    default:
        break;
    }
    const bool keypadSign =
        (mods & Qt::KeypadModifier) && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus);
    // The plus and minus of the main keyboard stop here and remain normal input.
    if (!keypadSign) return false;
    const int step = event->key() == Qt::Key_Plus ? kZoomStep : -kZoomStep;
    if (plain == (Qt::ControlModifier | Qt::ShiftModifier)) {
        resize(width() + step, height());
        return true;
    }
    if (plain != Qt::ControlModifier) return false;
    switch (pane) {
    case Pane::Definitions:
        panes_->SetTopHeight(panes_->TopHeight() + step);
        return true;
    case Pane::Expressions:
        panes_->SetMiddleHeight(panes_->MiddleHeight() + step);
        return true;
    case Pane::Results:
        // No separate height is kept for the results pane, so zooming it changes the height of the
        // whole window.
        resize(width(), height() + step);
        return true;
    case Pane::None:
        break;
    }
    return false;
}

// ---- evaluation -----------------------------------------------------------

void CalculatorWindow::PushPaneTexts() {
    bridge_->SetDefinitions(definitions_->toPlainText());
    bridge_->SetExpressions(expressions_->toPlainText());
}

void CalculatorWindow::EvaluateDefinitions() {
    PushPaneTexts();
    bridge_->EvaluateDefinitions();
}

void CalculatorWindow::EvaluateExpressions() {
    PushPaneTexts();
    bridge_->EvaluateExpressions();
}

void CalculatorWindow::SetPaneText(QPlainTextEdit* pane, const QString& text) {
    // setPlainText resets the cursor and the editor's undo history. As a refresh can follow each
    // keystroke, an unchanged pane must be left alone or typing would lose its place.
    if (pane->toPlainText() == text) return;
    // textChanged is emitted within setPlainText, so the flag needs to be set only around that
    // call.
    updatingPanes_ = true;
    pane->setPlainText(text);
    updatingPanes_ = false;
}

void CalculatorWindow::RefreshFromSession() {
    SetPaneText(definitions_, bridge_->Definitions());
    SetPaneText(expressions_, bridge_->Expressions());
    const QString results = bridge_->Results();
    // No evaluation listens to this pane's textChanged, so it is written without the flag.
    // Skipping equal text keeps the user's scroll position and selection.
    if (results_->toPlainText() != results) results_->setPlainText(results);
    ShowFormatStatus();
    ShowMemoryStatus();
    UpdateHistoryItems();
    UpdateFileItems();
}

// Panel 0 shows the format, panel 1 the history index and panel 2 the memory text; the two fixed
// widths in BuildPanes are measured for the first two in this order.
void CalculatorWindow::ShowFormatStatus() { status_[0]->setText(ToWidgetText(bridge_->Session().FormatStatusText())); }

void CalculatorWindow::ShowMemoryStatus() {
    status_[2]->setText(ToWidgetText(bridge_->Session().MemoryStatusText()));
    // The status bar does not widen the window by itself.
    GrowForRoom(*status_[2], QSize(status_[2]->minimumSizeHint().width(), 0));
}

// ---- File -----------------------------------------------------------------

void CalculatorWindow::UpdateFileItems() {
    if (save2_ != nullptr) save2_->setEnabled(bridge_->Session().HasFile());
}

void CalculatorWindow::Open1Click() {
    // The plain caption is set first and the session's caption only after success, so a cancelled
    // dialog or a failed open leaves the plain one. Save and Save As follow the same pattern.
    setWindowTitle(ToWidgetText(workspace::kCalculatorCaption));
    const QString chosen = messages_.OpenFileName(
        this, {QString::fromLatin1(kWorkspaceFilter), QString(), ToWidgetText(bridge_->Session().OpenFolder())});
    if (chosen.isEmpty()) return;
    const std::filesystem::path file = chosen.toStdString();
    if (bridge_->Run([&file](workspace::WorkspaceSession& s) { return s.Open(file); })) {
        setWindowTitle(ToWidgetText(bridge_->Session().Caption()));
    }
}

void CalculatorWindow::Save2Click() {
    setWindowTitle(ToWidgetText(workspace::kCalculatorCaption));
    PushPaneTexts();
    if (bridge_->Run([](workspace::WorkspaceSession& s) { return s.Save(); })) {
        setWindowTitle(ToWidgetText(bridge_->Session().Caption()));
    }
}

void CalculatorWindow::SaveAs1Click() {
    setWindowTitle(ToWidgetText(workspace::kCalculatorCaption));
    const QString chosen = messages_.SaveFileName(this, {QString::fromLatin1(kWorkspaceFilter),
                                                         QString::fromLatin1(kWorkspaceExtension),
                                                         ToWidgetText(bridge_->Session().OpenFolder())});
    if (chosen.isEmpty()) return;
    PushPaneTexts();
    const std::filesystem::path file = chosen.toStdString();
    if (bridge_->Run([&file](workspace::WorkspaceSession& s) { return s.SaveAs(file); })) {
        setWindowTitle(ToWidgetText(bridge_->Session().Caption()));
    }
}

// File > Save, or Save As when no file is known; true when nothing is left unsaved.
bool CalculatorWindow::SaveWorkspace() {
    if (bridge_->Session().HasFile()) Save2Click();
    else SaveAs1Click();
    // A cancelled Save As returns before it pushes anything, so the texts are pushed again here.
    // The answer comes from Modified and not from the save itself, which makes a cancelled dialog
    // count as unsaved while changes remain.
    PushPaneTexts();
    return !bridge_->Session().Modified();
}

// ---- Edit -----------------------------------------------------------------

void CalculatorWindow::UpdateHistoryItems() {
    if (undo1_ == nullptr) return;
    const workspace::History& history = bridge_->Session().GetHistory();
    undo1_->setEnabled(history.UndoEnabled());
    redo1_->setEnabled(history.RedoEnabled());
    status_[1]->setText(ToWidgetText(history.StatusText()));
}

void CalculatorWindow::Clear1Click() {
    // Clear starts from the texts on screen, including anything the session has not yet received.
    PushPaneTexts();
    bridge_->Run([](workspace::WorkspaceSession& s) { s.Clear(); });
}

void CalculatorWindow::Undo1Click() {
    // F1 calls this directly from HandleKey and so bypasses the disabled menu item; the test keeps
    // both routes under the same condition. Redo does the same for F2.
    if (!undo1_->isEnabled()) return;
    bridge_->Run([](workspace::WorkspaceSession& s) { s.Undo(); });
}

void CalculatorWindow::Redo1Click() {
    if (!redo1_->isEnabled()) return;
    bridge_->Run([](workspace::WorkspaceSession& s) { s.Redo(); });
}

void CalculatorWindow::Actual() {
    bridge_->Run([](workspace::WorkspaceSession& s) { s.ReloadCurrent(); });
}

void CalculatorWindow::ClearHistory1Click() {
    bridge_->Run([](workspace::WorkspaceSession& s) { s.ClearHistory(); });
}

// ---- View -----------------------------------------------------------------

void CalculatorWindow::SetStayOnTop(bool on) {
    // Changing a window flag hides a visible window in Qt, so the state is read beforehand and the
    // window shown again. During construction it is not yet visible and stays hidden.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible) show();
    stacking_->SetOnTop(on);
}

// A checkable item has already flipped when triggered arrives, so isChecked() is the state the
// user wants. The other View handlers read it in the same way.
void CalculatorWindow::Stayontop1Click() { SetStayOnTop(stayOnTop1_->isChecked()); }

void CalculatorWindow::Userfunctions1Click() {
    if (!userFunctions1_->isChecked()) {
        const int height = panes_->TopHeight();
        if (height > kHiddenPaneHeight) {
            savedDefinitionsHeight_ = height;
            // The middle pane takes over the freed height, so the sum stays the same: with a
            // hidden height h, 113 and 161 become h and 274 - h. Showing the pane again restores
            // 113 and 161.
            panes_->SetMiddleHeight(panes_->MiddleHeight() + height - kHiddenPaneHeight);
        } else {
            // Reached when the pane is already collapsed, as after a start from settings saved
            // while it was hidden. There is no earlier height to return to, so the minimum drag
            // height is kept for the next showing.
            savedDefinitionsHeight_ = PaneStack::kMinimumDragHeight;
        }
        panes_->SetTopHeight(kHiddenPaneHeight);
    } else {
        // Takes back from the middle pane exactly what the definitions pane is about to gain.
        panes_->SetMiddleHeight(panes_->MiddleHeight() - (savedDefinitionsHeight_ - kHiddenPaneHeight));
        panes_->SetTopHeight(savedDefinitionsHeight_);
    }
}

void CalculatorWindow::Errormessage1Click() {
    const bool on = errorMessage1_->isChecked();
    bridge_->Run([on](workspace::WorkspaceSession& s) { s.SetErrorMessages(on); });
}

// ---- Options --------------------------------------------------------------

void CalculatorWindow::FormatClick(bool currency) {
    (currency ? currency1_ : scientific1_)->setChecked(true);
    // The session gets the current texts before the mode changes, so the new format applies to
    // what is on screen.
    PushPaneTexts();
    const auto mode = currency ? workspace::FormatMode::Currency : workspace::FormatMode::Scientific;
    bridge_->Run([mode](workspace::WorkspaceSession& s) { s.ChooseFormat(mode); });
}

void CalculatorWindow::FontClick(int pixels) {
    (pixels == TextAreaFonts::kLargePixels ? large1_ : normal1_)->setChecked(true);
    // Reaches the three panes that BuildPanes registered, so they share one size.
    fonts_->SetPixelSize(pixels);
}

void CalculatorWindow::ColorClick(QRgb color) {
    (color == kSkyColor ? sky1_ : money1_)->setChecked(true);
    // Only the expressions pane takes the chosen colour; the other two keep the button face colour
    // from BuildPanes.
    SetBase(expressions_, QColor::fromRgb(color));
}

// ---- Help -----------------------------------------------------------------

void CalculatorWindow::Builtinfunctions1Click() {
    // With no help window set, the menu item does nothing.
    if (help_ == nullptr) return;
    QStringList lines;
    // The lines are fetched from the session at each click, so the window shows its current list.
    for (const std::string& line : bridge_->Session().HelpLines()) lines << ToWidgetText(line);
    help_->ShowLines(lines);
}

}  // namespace numora::ui
