/*
 * Draws the function table as a line chart that can be restyled, toggled per function and saved as
 * an image. Refresh1Click is the centre: it asks source_ for the table and rebuilds series, axes
 * and legend from nothing, and an accepted editor dialog leads there through ApplyOptions.
 * functions_ keeps the series of each function together, in the order of the chart lines; the
 * legend code and ToggleFunction rely on that grouping. Its pointers belong to the chart and last
 * only until the next rebuild.
 */
#include "tools/ui/chart_window.h"

#include <QAbstractAxis>
#include <QAction>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QSvgGenerator>

#include "tools/chart_data.h"
#include "tools/function_table.h"
#include "tools/function_table_messages.h"
#include "tools/ui/chart_editor_dialog.h"
#include "tools/ui/function_table_window.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/message_service.h"

namespace numora::ui {

namespace {

// A string_view need not end in a null character, so the length is passed along.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Gives null when the legend has no marker for the series; callers must check.
QLegendMarker* MarkerOf(QChart& chart, QLineSeries* series) {
    const QList<QLegendMarker*> markers = chart.legend()->markers(series);
    return markers.isEmpty() ? nullptr : markers.front();
}

}  // namespace

// The view takes ownership of the chart, and the view and the editor are children of the window,
// so none of them is deleted by hand.
ChartWindow::ChartWindow(MessageService& messages, QWidget* parent)
    : QMainWindow(parent), messages_(messages), chart_(new QChart), view_(new QChartView(chart_, this)),
      editor_(new ChartEditorDialog(this)) {
    setObjectName(QStringLiteral("TfrmTeeChart"));
    setWindowTitle(QStringLiteral("Chart"));
    view_->setObjectName(QStringLiteral("Chart1"));
    view_->setRenderHint(QPainter::Antialiasing);
    chart_->legend()->setVisible(true);
    chart_->legend()->setAlignment(Qt::AlignRight);
    setCentralWidget(view_);
    BuildMenu();
    // One dialog serves the window's whole life. Only acceptance is connected, so Cancel leaves
    // options_ untouched.
    connect(editor_, &QDialog::accepted, this, [this] { ApplyOptions(editor_->Options()); });
    FitToContent(*this, QSize(720, 480));
}

ChartWindow::~ChartWindow() = default;

void ChartWindow::BuildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    saveImage1_ = file->addAction(QStringLiteral("Save &image..."), this, &ChartWindow::SaveImage1Click);
    saveImage1_->setObjectName(QStringLiteral("SaveImage1"));

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    refresh1_ = view->addAction(QStringLiteral("&Refresh"), this, &ChartWindow::Refresh1Click);
    refresh1_->setObjectName(QStringLiteral("Refresh1"));

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    chartEditor1_ = options->addAction(QStringLiteral("&Chart Editor"), this, &ChartWindow::ChartEditor1Click);
    chartEditor1_->setObjectName(QStringLiteral("ChartEditor1"));

    QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
    // The pointer is tested at the click, not when the menu is built, so the other window may be
    // set later or not at all.
    main1_ = window->addAction(QStringLiteral("&Main"), this, [this] {
        if (main_ != nullptr) ShowToolWindow(*main_);
    });
    main1_->setObjectName(QStringLiteral("Main1"));
    table1_ = window->addAction(QStringLiteral("&Table"), this, [this] {
        if (table_ != nullptr) ShowToolWindow(*table_);
    });
    table1_->setObjectName(QStringLiteral("Table1"));
}

// The new series start out visible, so a refresh also brings back functions that were hidden
// through the legend.
void ChartWindow::Refresh1Click() {
    // This deletes the series, which leaves the pointers in functions_ dangling until the clear
    // below. Axes are different: removeAxis hands ownership back, hence the delete.
    chart_->removeAllSeries();
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }
    functions_.clear();
    // The theme first: it hands out the series' automatic colours.
    chart_->setTheme(options_.dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    chart_->setTitle(options_.title);

    const tools::FunctionTable* table = source_ ? source_() : nullptr;
    // Without a table the window keeps an empty chart with the current theme and title.
    if (table == nullptr) return;
    const tools::ChartData data = tools::ReadChartData(*table);
    for (const tools::ChartLine& line : data.lines) {
        std::vector<QLineSeries*>& parts = functions_.emplace_back();
        const QString title = QString::fromStdString(line.title);
        // A function without a single point still has its legend entry.
        const std::size_t count = std::max<std::size_t>(line.segments.size(), 1);
        // A function with gaps becomes several series of the same name: three segments give three
        // series, no segment gives one empty series.
        for (std::size_t k = 0; k < count; ++k) {
            auto* series = new QLineSeries;
            series->setName(title);
            if (k < line.segments.size()) {
                for (const tools::ChartPoint& point : line.segments[k]) series->append(point.first, point.second);
                // A lone point between gaps has no line to show it.
                series->setPointsVisible(options_.pointMarkers || line.segments[k].size() == 1);
            }
            // The series must join the chart before its pen is read, because that is when the
            // theme gives it a colour. The first part keeps this colour and the later parts copy
            // it, so a function looks the same on both sides of a gap.
            chart_->addSeries(series);
            QPen pen = series->pen();
            pen.setWidth(options_.lineWidth);
            if (!parts.empty()) pen.setColor(parts.front()->color());
            series->setPen(pen);
            parts.push_back(series);
        }
        QLegendMarker* marker = MarkerOf(*chart_, parts.front());
        const std::size_t function = functions_.size() - 1;
        // The lambda keeps an index, not a reference to parts, since functions_ can move its
        // elements as it grows. Markers are made anew with the series, so each rebuild has to
        // connect them again.
        if (marker != nullptr) connect(marker, &QLegendMarker::clicked, this, [this, function] { ToggleFunction(function); });
    }
    ShowLegendEntries();
    // The default axes are fitted to the series present at this moment, so this follows the loop,
    // and the titles follow the axes they are set on.
    chart_->createDefaultAxes();
    for (QAbstractAxis* axis : chart_->axes(Qt::Horizontal)) axis->setTitleText(options_.xAxisTitle);
    for (QAbstractAxis* axis : chart_->axes(Qt::Vertical)) axis->setTitleText(options_.yAxisTitle);

    // Shown last, so that whatever could be read is already drawn when the message appears.
    if (data.error) messages_.ShowMessage(this, QString::fromStdString(*data.error));
}

void ChartWindow::ShowLegendEntries() {
    // One entry per function however many runs it is drawn in; a hidden
    // function keeps its entry, dimmed, so it can be shown again.
    for (const std::vector<QLineSeries*>& parts : functions_) {
        for (std::size_t k = 0; k < parts.size(); ++k) {
            QLegendMarker* marker = MarkerOf(*chart_, parts[k]);
            if (marker == nullptr) continue;
            // Qt hides a marker along with its series, so the first one is switched on explicitly
            // to keep a hidden function in the legend.
            marker->setVisible(k == 0);
            if (k == 0) {
                QColor color = marker->labelBrush().color();
                color.setAlphaF(parts[0]->isVisible() ? 1.0 : 0.4);
                marker->setLabelBrush(color);
            }
        }
    }
}

// The first series decides the new state for all parts, so they cannot drift apart. The legend is
// updated afterwards because its dimming reads the series' visibility.
void ChartWindow::ToggleFunction(std::size_t function) {
    if (function >= functions_.size()) return;
    const bool show = !functions_[function].front()->isVisible();
    for (QLineSeries* series : functions_[function]) series->setVisible(show);
    ShowLegendEntries();
}

// Theme, colours and pens are set only during a rebuild, so new options need a full one.
void ChartWindow::ApplyOptions(const ChartOptions& options) {
    options_ = options;
    Refresh1Click();
}

void ChartWindow::ChartEditor1Click() {
    // Loading on each opening shows the options in force, not what was last typed. open() returns
    // at once; the choice arrives through the accepted signal.
    editor_->Load(options_);
    editor_->open();
}

void ChartWindow::SaveImage1Click() {
    const QString file =
        messages_.SaveFileName(this, {Text(tools::kImageFilter), Text(tools::kImageExtension), QString()});
    // An empty name means that no file was chosen.
    if (!file.isEmpty()) SaveImage(file);
}

// The image is drawn into memory first, so a failed drawing does not touch the file. QSaveFile
// then replaces the target only on commit, and an error before that leaves an existing file as it
// was.
bool ChartWindow::SaveImage(const QString& file) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool drawn = true;
    // Only the .svg ending, in either case, selects vector output; any other name gets PNG data.
    if (file.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(view_->size());
        svg.setViewBox(view_->rect());
        svg.setTitle(windowTitle());
        QPainter painter(&svg);
        view_->render(&painter);
        // Ending the painter completes the SVG text in the buffer, so it has to happen before the
        // buffer is closed and written out.
        drawn = painter.end();
    } else {
        drawn = view_->grab().save(&buffer, "PNG");
    }
    buffer.close();

    QSaveFile out(file);
    // The tests run in order and stop at the first failure. A short write counts as one, and
    // commit is reached only when all bytes were accepted.
    if (!drawn || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        messages_.ShowMessage(this, Text(tools::kImageNotSaved) + QStringLiteral("\"") + file + QStringLiteral("\": ") +
                                        (drawn ? out.errorString() : QStringLiteral("the chart could not be drawn")));
        return false;
    }
    return true;
}

// Escape closes the window; other keys go on to the base class so that its own handling still
// works.
void ChartWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace numora::ui
