/*
 * A form that holds chart options only while they are edited. Load copies a set of options into
 * the fields and Options reads them back into a new object. The buttons merely accept or reject
 * the dialog, so applying the result is up to whoever listens for acceptance.
 */
#include "tools/ui/chart_editor_dialog.h"
#include "workspace/ui/content_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace numora::ui {

ChartEditorDialog::ChartEditorDialog(QWidget* parent)
    : QDialog(parent),
      title_(new QLineEdit(this)),
      xAxis_(new QLineEdit(this)),
      yAxis_(new QLineEdit(this)),
      lineWidth_(new QSpinBox(this)),
      points_(new QCheckBox(QStringLiteral("Show &points"), this)),
      theme_(new QComboBox(this)),
      ok_(new QPushButton(QStringLiteral("&Ok"), this)),
      cancel_(new QPushButton(QStringLiteral("&Cancel"), this)) {
    setObjectName(QStringLiteral("ChartEditor"));
    setWindowTitle(QStringLiteral("Chart Editor"));
    FitToContent(*this, QSize());
    // The spin box clamps to this range, so a width of 12 passed to Load comes back from Options
    // as 10.
    lineWidth_->setRange(1, 10);
    // The order counts: Load and Options take index 0 as light and index 1 as dark.
    theme_->addItem(QStringLiteral("Light"));
    theme_->addItem(QStringLiteral("Dark"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Title:"), title_);
    form->addRow(QStringLiteral("&X axis:"), xAxis_);
    form->addRow(QStringLiteral("&Y axis:"), yAxis_);
    form->addRow(QStringLiteral("Line &width:"), lineWidth_);
    form->addRow(QString(), points_);
    // The mnemonic is H because T already belongs to the title.
    form->addRow(QStringLiteral("T&heme:"), theme_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Enter accepts the dialog.
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Sets each field, so edits dropped by an earlier Cancel do not reappear when the dialog is loaded
// again.
void ChartEditorDialog::Load(const ChartOptions& options) {
    title_->setText(options.title);
    xAxis_->setText(options.xAxisTitle);
    yAxis_->setText(options.yAxisTitle);
    lineWidth_->setValue(options.lineWidth);
    points_->setChecked(options.pointMarkers);
    theme_->setCurrentIndex(options.dark ? 1 : 0);
}

ChartOptions ChartEditorDialog::Options() const {
    ChartOptions options;
    options.title = title_->text();
    options.xAxisTitle = xAxis_->text();
    options.yAxisTitle = yAxis_->text();
    options.lineWidth = lineWidth_->value();
    options.pointMarkers = points_->isChecked();
    options.dark = theme_->currentIndex() == 1;
    return options;
}

}  // namespace numora::ui
