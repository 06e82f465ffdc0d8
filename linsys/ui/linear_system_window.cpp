/*
 * Runs a window with two input texts and a results pane over a solver object it owns. A menu
 * command passes both texts to the solver, copies its lines to the results pane and marks the
 * command when it succeeded. Open and Save move the same texts to and from a file. The texts as
 * last loaded or written are kept as a snapshot, and comparing against it tells whether closing
 * would lose changes. The snapshot must be retaken after each load or successful save.
 */
#include "linsys/ui/linear_system_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "linsys/linear_system.h"
#include "linsys/linsys_messages.h"
#include "linsys/system_file.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/focus_keys.h"
#include "workspace/ui/message_service.h"
#include "workspace/ui/pane_stack.h"
#include "workspace/ui/text_area_fonts.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

namespace {

using linsys::SolverCommand;

// Entry i belongs to the action commands_[i]. RunCommand uses one index for both, so this order
// and the order in which the constructor fills the actions must change together.
constexpr std::array<SolverCommand, 5> kCommands = {SolverCommand::SystemSolve, SolverCommand::Determinant,
                                                    SolverCommand::InverseMatrix, SolverCommand::InitialMatrix,
                                                    SolverCommand::RightPart};

QString Text(std::string_view text) { return ToWidgetText(text); }

// The area is created without a parent; adding it to the layout in Captioned gives it to the
// frame.
QPlainTextEdit* MakeArea(const char* objectName) {
    auto* area = new QPlainTextEdit;
    area->setObjectName(QString::fromLatin1(objectName));
    area->setFont(WithPixelSize(area->font(), TextAreaFonts::kNormalPixels));
    area->setLineWrapMode(QPlainTextEdit::NoWrap);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setMinimumSize(0, 0);
    TabMovesFocus(*area);
    return area;
}

QWidget* Captioned(const QString& caption, QPlainTextEdit* area) {
    auto* frame = new QWidget;
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* label = new QLabel(caption, frame);
    label->setBuddy(area);
    layout->addWidget(label);
    // The stretch of 1 gives the area all the height the caption leaves.
    layout->addWidget(area, 1);
    frame->setMinimumSize(0, 0);
    return frame;
}

// Opening passes an empty extension and Save As passes the solver's own; `current` is the file the
// dialog starts from.
FileDialogRequest SystemFileRequest(const QString& extension, const QString& current) {
    return {Text(linsys::kFileFilter), extension, current};
}

}  // namespace

// The solver keeps a reference to the workspace's session, so the session must outlive this
// window.
LinearSystemWindow::LinearSystemWindow(WorkspaceBridge& workspace, TextAreaFonts& fonts, QWidget* parent)
    : QMainWindow(parent), workspace_(workspace),
      system_(std::make_unique<linsys::LinearSystem>(workspace.Session())) {
    setObjectName(QStringLiteral("TlssForm1"));
    setWindowTitle(Text(linsys::kWindowCaption));
    FitToContent(*this, QSize(520, 520));

    variables_ = MakeArea("Memo1");
    equations_ = MakeArea("Memo2");
    results_ = MakeArea("Memo3");
    // A long message wraps; the window grows for the widest result line.
    results_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    variables_->setPlainText(Text(linsys::kDefaultVariables));
    equations_->setPlainText(Text(linsys::kDefaultEquations));
    for (QPlainTextEdit* area : {variables_, equations_, results_}) fonts.Register(area);

    areas_ = new PaneStack(Captioned(QStringLiteral("Variables name"), variables_),
                           Captioned(QStringLiteral("System of linear equations"), equations_),
                           Captioned(QStringLiteral("Results"), results_), this);
    areas_->SetTopHeight(80);
    areas_->SetMiddleHeight(160);
    setCentralWidget(areas_);

    const auto item = [this](QMenu* menu, const char* objectName, const char* caption) {
        QAction* a = menu->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(objectName));
        return a;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    open1_ = item(file, "Open1", "&Open");
    save1_ = item(file, "Save1", "&Save");
    saveAs1_ = item(file, "SaveAs1", "Save &As...");
    // Save stays disabled until CitesteFisier has loaded a file.
    save1_->setEnabled(false);
    connect(open1_, &QAction::triggered, this, &LinearSystemWindow::Open1Click);
    connect(save1_, &QAction::triggered, this, &LinearSystemWindow::Save1Click);
    connect(saveAs1_, &QAction::triggered, this, &LinearSystemWindow::SaveAs1Click);

    QMenu* execute = menuBar()->addMenu(QStringLiteral("&Execute"));
    commands_[0] = item(execute, "SystemSolve1", "&System Solve");
    commands_[1] = item(execute, "Determinant1", "&Determinant");
    commands_[2] = item(execute, "Inversematrix1", "&Inverse matrix");
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    commands_[3] = item(view, "Initialmatrix1", "&Initial matrix");
    commands_[4] = item(view, "Rightpart1", "&Right part");
    // The index is captured by value, so each action keeps its own number after the loop ends.
    for (int i = 0; i < static_cast<int>(commands_.size()); ++i) {
        commands_[static_cast<std::size_t>(i)]->setCheckable(true);
        // A click would toggle the mark by itself; the command decides it.
        connect(commands_[static_cast<std::size_t>(i)], &QAction::triggered, this, [this, i] { RunCommand(i); });
    }

    // The defaults count as saved, so an untouched window is not modified. The snapshot is read
    // back from the areas because they return LF where the default equations hold CR LF; comparing
    // with the constants would report a change at once.
    MarkSaved();
    document_.name = [this] {
        const QString name = Text(linsys::kUnsavedSystem);
        return hasFile_ ? name + QStringLiteral(" (") + fileName_ + u')' : name;
    };
    document_.modified = [this] { return Texts() != savedTexts_; };
    // Without a file this goes through Save As, which returns nothing and can be cancelled or
    // fail. The snapshot moves only after a successful write, so modified texts that now match it
    // were saved.
    document_.save = [this] {
        if (hasFile_) return ScrieFisier();
        SaveAs1Click();
        return Texts() == savedTexts_;
    };
    // Putting the snapshot back makes the texts equal to it again, so the document no longer reads
    // as modified.
    document_.discard = [this] {
        variables_->setPlainText(savedTexts_.first);
        equations_->setPlainText(savedTexts_.second);
    };
}

// Defined here, where LinearSystem is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
LinearSystemWindow::~LinearSystemWindow() = default;

std::pair<QString, QString> LinearSystemWindow::Texts() const {
    return {variables_->toPlainText(), equations_->toPlainText()};
}

// The window closes only if AskBeforeClosing returns true; ignoring the event keeps it open with
// its texts.
void LinearSystemWindow::closeEvent(QCloseEvent* event) {
    // A close event arrives accepted.
    if (!AskBeforeClosing(workspace_.Messages(), this, {&document_}, true)) event->ignore();
}

void LinearSystemWindow::UncheckCommands() {
    for (QAction* a : commands_) a->setChecked(false);
}

// All marks are cleared before the run and one is set at the end only on success. A failed command
// thus leaves none checked, even though the click itself had just toggled its action.
void LinearSystemWindow::RunCommand(int index) {
    UncheckCommands();
    const linsys::CommandResult result =
        system_->Run(kCommands[static_cast<std::size_t>(index)], ToSessionText(variables_->toPlainText()),
                     ToSessionText(equations_->toPlainText()));
    QStringList lines;
    // The lines are copied on failure too, because errors from building the system are reported
    // there and not in a message box.
    for (const std::string& line : system_->Results()) lines << Text(line);
    results_->setPlainText(lines.join(QLatin1Char('\n')));
    // Only a successful listing widens the window; a long error message is left to wrap.
    if (result.succeeded) ShowWholeLines(lines);
    if (!result.message.empty()) workspace_.Messages().ShowMessage(this, Text(result.message));
    if (result.succeeded) commands_[static_cast<std::size_t>(index)]->setChecked(true);
}

// Measures each line in the results font and asks for room for the widest. With a widest line of
// 600 pixels, a document margin of 4 and a cursor 1 wide, the width asked for is 600 + 8 + 1 + 1 =
// 610. The height asked for is 0, since only the width matters here.
void LinearSystemWindow::ShowWholeLines(const QStringList& lines) {
    const QFontMetrics metrics(results_->font());
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    // The document's margins on both sides, and room for the cursor.
    const int margins = 2 * static_cast<int>(results_->document()->documentMargin()) + results_->cursorWidth() + 1;
    GrowForRoom(*results_->viewport(), QSize(widest + margins, 0));
}

void LinearSystemWindow::Open1Click() {
    setWindowTitle(Text(linsys::kWindowCaption));
    const QString chosen = workspace_.Messages().OpenFileName(this, SystemFileRequest(QString(), fileName_));
    // An empty name means the dialog was cancelled; the current file and texts stay.
    if (chosen.isEmpty()) return;
    const QString previous = fileName_;
    // Both members are set before the read because CitesteFisier takes its path from them. It
    // reports failure by clearing hasFile_, which the last step tests to bring the earlier name
    // back.
    hasFile_ = true;
    fileName_ = chosen;
    if (QFileInfo::exists(fileName_)) CitesteFisier();
    else hasFile_ = false;
    // A file that did not read is not the one the dialog starts from next.
    if (!hasFile_) fileName_ = previous;
}

void LinearSystemWindow::Save1Click() {
    if (hasFile_) ScrieFisier();
}

void LinearSystemWindow::SaveAs1Click() {
    setWindowTitle(Text(linsys::kWindowCaption));
    const QString chosen =
        workspace_.Messages().SaveFileName(this, SystemFileRequest(Text(linsys::kFileExtension), fileName_));
    if (chosen.isEmpty()) return;
    // ScrieFisier writes to fileName_ and does nothing while hasFile_ is false, so both are set
    // first.
    hasFile_ = true;
    fileName_ = chosen;
    ScrieFisier();
}

// Returns true only when the texts reached the file. The title and the snapshot change after the
// write has succeeded, so after a failed save the edits still count as unsaved.
bool LinearSystemWindow::ScrieFisier() {
    if (!hasFile_) return false;
    const common::Status saved =
        linsys::ScrieFisier(fileName_.toStdString(), {ToSessionText(variables_->toPlainText()),
                                                      ToSessionText(equations_->toPlainText())});
    // A failed save leaves the previous file as it was and says why.
    if (!saved.ok()) {
        workspace_.Messages().ShowMessage(this, Text(saved.message()));
        return false;
    }
    setWindowTitle(fileName_);
    MarkSaved();
    return true;
}

// Loads fileName_ into the two areas. The result is checked before any area is touched, so a file
// that cannot be read or has a bad format leaves the texts, the results and the snapshot as they
// were.
void LinearSystemWindow::CitesteFisier() {
    if (!hasFile_) return;
    const linsys::SystemFileRead read = linsys::CitesteFisier(fileName_.toStdString());
    if (read.result != linsys::SystemFileRead::Result::Loaded) {
        hasFile_ = false;
        save1_->setEnabled(false);
        workspace_.Messages().ShowMessage(this, Text(read.message));
        return;
    }
    variables_->setPlainText(Text(read.texts.variables));
    equations_->setPlainText(Text(read.texts.equations));
    // Must follow both setPlainText calls, or the freshly loaded system would count as modified.
    MarkSaved();
    setWindowTitle(fileName_);
    // The old listing and its check mark belong to the system just replaced.
    results_->clear();
    UncheckCommands();
    save1_->setEnabled(true);
}

// Escape goes through close(), so it raises the same question about unsaved texts as the window's
// close button. Other keys keep their usual handling.
void LinearSystemWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace numora::ui
