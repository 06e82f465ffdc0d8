#pragma once
// "System of linear equations solver": the variables, the equations and the
// Results, stacked with two splitters. Each Execute or View command builds
// the system from the two texts and lists its result; the solver's refusals
// come as message boxes. The rules are the family's core (linsys/).

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <utility>

#include "workspace/ui/unsaved_changes.h"

class QAction;
class QPlainTextEdit;

namespace numora::linsys {
class LinearSystem;
enum class SolverCommand;
}

namespace numora::ui {

class PaneStack;
class TextAreaFonts;
class WorkspaceBridge;

class LinearSystemWindow : public QMainWindow {
    Q_OBJECT
public:
    LinearSystemWindow(WorkspaceBridge& workspace, TextAreaFonts& fonts, QWidget* parent = nullptr);
    ~LinearSystemWindow() override;

    QPlainTextEdit* VariablesArea() const { return variables_; }
    QPlainTextEdit* EquationsArea() const { return equations_; }
    QPlainTextEdit* ResultsArea() const { return results_; }
    PaneStack* Areas() const { return areas_; }

    QAction* Open1() const { return open1_; }
    QAction* Save1() const { return save1_; }
    QAction* SaveAs1() const { return saveAs1_; }
    QAction* SystemSolve1() const { return commands_[0]; }
    QAction* Determinant1() const { return commands_[1]; }
    QAction* Inversematrix1() const { return commands_[2]; }
    QAction* Initialmatrix1() const { return commands_[3]; }
    QAction* Rightpart1() const { return commands_[4]; }

    bool HasFile() const { return hasFile_; }
    const QString& FileName() const { return fileName_; }
    // The system as a document that closing may lose.
    const UnsavedDocument& Unsaved() const { return document_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Grows the window, within the screen, until every line shows unwrapped.
    void ShowWholeLines(const QStringList& lines);
    void RunCommand(int index);
    void UncheckCommands();
    void Open1Click();
    void Save1Click();
    void SaveAs1Click();
    bool ScrieFisier();
    std::pair<QString, QString> Texts() const;
    void MarkSaved() { savedTexts_ = Texts(); }
    void CitesteFisier();

    WorkspaceBridge& workspace_;
    std::unique_ptr<linsys::LinearSystem> system_;
    QPlainTextEdit* variables_;
    QPlainTextEdit* equations_;
    QPlainTextEdit* results_;
    PaneStack* areas_;
    QAction* open1_;
    QAction* save1_;
    QAction* saveAs1_;
    std::array<QAction*, 5> commands_{};
    QString fileName_;
    bool hasFile_ = false;
    // Variables and equations as last read or written (a new window's defaults).
    std::pair<QString, QString> savedTexts_;
    UnsavedDocument document_;
};

}  // namespace numora::ui
