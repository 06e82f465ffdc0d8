#pragma once
// Options > Chart Editor of the chart window: the chart's title, the axis
// titles, the line width, point markers and a light or dark theme.

#include <QDialog>

#include "tools/ui/chart_options.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace numora::ui {

class ChartEditorDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChartEditorDialog(QWidget* parent = nullptr);

    // Fills the fields from `options`.
    void Load(const ChartOptions& options);
    // The options as the fields say.
    ChartOptions Options() const;

    QLineEdit* TitleEdit() const { return title_; }
    QLineEdit* XAxisEdit() const { return xAxis_; }
    QLineEdit* YAxisEdit() const { return yAxis_; }
    QSpinBox* LineWidthBox() const { return lineWidth_; }
    QCheckBox* PointsBox() const { return points_; }
    QComboBox* ThemeBox() const { return theme_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

private:
    QLineEdit* title_;
    QLineEdit* xAxis_;
    QLineEdit* yAxis_;
    QSpinBox* lineWidth_;
    QCheckBox* points_;
    QComboBox* theme_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace numora::ui
