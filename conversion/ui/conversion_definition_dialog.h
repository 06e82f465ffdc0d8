#pragma once
// The definition editor: unit A and unit B chosen in combo boxes (or by
// their number), the A => B and B => A texts, "&Add..." and "&Edit..." for
// units through the name dialog. "&Ok" checks and stores the definition in
// the table window's selected category.

#include <QDialog>
#include <memory>

#include "engine/kestro_complex_eval.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace numora::ui {

class ConversionNameDialog;
class ConversionTableWindow;
class TextAreaFonts;

class ConversionDefinitionDialog : public QDialog {
    Q_OBJECT
public:
    ConversionDefinitionDialog(ConversionTableWindow& table, TextAreaFonts& fonts, QWidget* parent = nullptr);
    ~ConversionDefinitionDialog() override;

    void SetNameDialog(ConversionNameDialog* names) { names_ = names; }

    // Add mode: both lists filled, nothing selected, empty texts.
    void OpenForAdd();
    // Edit mode on definition `row` of the selected category.
    void OpenForEdit(int row);
    // Both lists from the selected category, selecting `a` and `b` (-1: none).
    void FillUnits(int a = -1, int b = -1);
    int UnitA() const;

    QComboBox* UnitABox() const { return unitA_; }
    QComboBox* UnitBBox() const { return unitB_; }
    QLineEdit* NumberA() const { return numberA_; }
    QLineEdit* NumberB() const { return numberB_; }
    QLineEdit* AToB() const { return aToB_; }
    QLineEdit* BToA() const { return bToA_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* EditUnitButton() const { return editUnit_; }
    QPushButton* AddUnitButton() const { return addUnit_; }

private:
    void OkClick();
    void ShowModal();

    ConversionTableWindow& table_;
    ConversionNameDialog* names_ = nullptr;
    std::unique_ptr<TKestroComplexEval> engine_;
    int row_ = -1;  // -1 adds

    QComboBox* unitA_;
    QComboBox* unitB_;
    QLineEdit* numberA_;
    QLineEdit* numberB_;
    QLineEdit* aToB_;
    QLineEdit* bToA_;
    QPushButton* editUnit_;
    QPushButton* addUnit_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace numora::ui
