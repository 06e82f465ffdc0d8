/*
 * Shows one unit category as a graph and marks a tree, paths or a flow in it. Menu choices, the
 * ends dialog and a change of category all lead to RefreshGraph, which builds graph_ from the
 * table, drops the old results and computes what mode_ asks for. Callers set mode_, begin_, end_,
 * rebuildPositions_ or autoLayout_ before that call, since it reads them and clears the two
 * position flags. The mouse methods move vertices in graph_ while dragging, and the release writes
 * the position to the table. Vertices, arcs and paths are numbered from 1, with 0 for none.
 */
#include "conversion/ui/conversion_graph_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStatusBar>

#include "conversion/graph_captions.h"
#include "conversion/graph_geometry.h"
#include "conversion/graph_image.h"
#include "conversion/graph_layout.h"
#include "conversion/graph_messages.h"
#include "conversion/ui/conversion_table_window.h"
#include "conversion/ui/path_ends_dialog.h"
#include "conversion/ui/path_number_dialog.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/message_service.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {
namespace {

QString Text(std::string_view text) { return ToWidgetText(text); }

conversion::GraphPoint PointOf(QPoint p) { return {p.x(), p.y()}; }

constexpr int kEdgeRoom = 10;  // free room between the vertices' texts and the area's right and lower edges

}  // namespace

GraphArea::GraphArea(ConversionGraphWindow& window, QWidget* parent) : QWidget(parent), window_(window) {
    setObjectName(QStringLiteral("PaintBox1"));
    setMinimumSize(200, 150);
}

void GraphArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_.Paint(painter);
}

// Points are passed on in the area's own coordinates, the ones vertex positions use, so nothing is
// mapped. Mouse tracking is not switched on, so moves arrive only while a button is held.
void GraphArea::mousePressEvent(QMouseEvent* event) { window_.MousePress(event->position().toPoint()); }
void GraphArea::mouseMoveEvent(QMouseEvent* event) { window_.MouseMove(event->position().toPoint()); }
void GraphArea::mouseReleaseEvent(QMouseEvent* event) { window_.MouseRelease(event->position().toPoint()); }

ConversionGraphWindow::ConversionGraphWindow(ConversionTableWindow& table, QWidget* main, QWidget* parent)
    : QMainWindow(parent), table_(table), main_(main) {
    setObjectName(QStringLiteral("TgrfForm3"));
    setWindowTitle(Text(conversion::kCategoryNil));
    area_ = new GraphArea(*this, this);
    setCentralWidget(area_);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    FitToContent(*this, QSize(640, 480));
    // Both dialogs report through this window's ShowMessage, which picks the parent at the time of
    // the message.
    const auto message = [this](const QString& text) { ShowMessage(text); };
    ends_ = std::make_unique<PathEndsDialog>([this](int b, int e) { EndsChosen(b, e); }, [this] { EndsCancelled(); },
                                             message);
    // The number dialog holds no paths itself: it asks for the current count, passes each chosen
    // number to SelectPath and reports its end through the third callback.
    number_ = std::make_unique<PathNumberDialog>(
        [this] { return static_cast<int>(paths_.rows.size()); }, [this](int k) { SelectPath(k); },
        [this] {
            // Only the end of a path choice gives the window back.
            if (!choosingPath_) return;
            choosingPath_ = false;
            SetBusy(false);
            show();
        },
        message);
    BuildMenus();
    // The table changed: show what it holds now.
    table_.Conversions().AddLockListener([window = QPointer<ConversionGraphWindow>(this)] {
        // Nothing here removes the listener, so the QPointer, null once the window is destroyed,
        // keeps a later change from reaching it. A hidden window is skipped too.
        if (window && window->isVisible()) window->ShowCategory(window->table_.SelectedCategory());
    });
}

// Defined here because the unique_ptr members need the complete dialog types, which the header
// only declares.
ConversionGraphWindow::~ConversionGraphWindow() = default;

void ConversionGraphWindow::BuildMenus() {
    const auto item = [this](QMenu* menu, const char* text, const char* name) {
        auto* action = menu->addAction(QString::fromUtf8(text));
        action->setObjectName(QString::fromUtf8(name));
        return action;
    };
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    graph1_ = item(view, "&Graph", "Graph1");
    tree1_ = item(view, "Minimal &Tree", "MinimalTree1");
    path1_ = item(view, "Shortest &Path", "ShortestPath1");
    flow1_ = item(view, "Maximal &Flow", "MaximalFlow1");
    // There is no action group: CheckOnly keeps a single mode checked.
    for (auto* a : {graph1_, tree1_, path1_, flow1_}) a->setCheckable(true);
    graph1_->setChecked(true);
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    refresh1_ = item(options, "&Refresh", "Refresh1");
    pathItem_ = item(options, "&Path", "Path1");
    // Stays disabled until RefreshGraph has found at least one path.
    pathItem_->setEnabled(false);
    saveImage_ = item(options, "&Save image as", "Saveimageas1");
    QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
    defConversions_ = item(window, "&Def conversions", "Defconversions1");
    main1_ = item(window, "&Main", "Main1");
    conversion1_ = item(window, "&Conversion", "Conversion1");
    help1_ = menuBar()->addAction(QStringLiteral("&Help"));
    help1_->setObjectName(QStringLiteral("Help1"));

    connect(graph1_, &QAction::triggered, this, [this] {
        CheckOnly(graph1_);
        SetMode(kGraphMode);
    });
    connect(tree1_, &QAction::triggered, this, [this] {
        SetMode(kTreeMode);
        CheckOnly(tree1_);
    });
    connect(path1_, &QAction::triggered, this, [this] {
        CheckOnly(path1_);
        AskEnds(conversion::kShortestPathCaption, kPathMode);
    });
    connect(flow1_, &QAction::triggered, this, [this] {
        CheckOnly(flow1_);
        AskEnds(conversion::kMaximalFlowCaption, kFlowMode);
    });
    connect(refresh1_, &QAction::triggered, this, [this] {
        // With the first flag alone the vertices would keep their stored positions; the second
        // asks for the ring layout as well. The ring goes into graph_ only, and a position reaches
        // the table when a drag ends.
        rebuildPositions_ = true;
        autoLayout_ = true;
        RefreshGraph();
    });
    connect(pathItem_, &QAction::triggered, this, [this] {
        // The path shown now counts as the previous one for the choices made in the dialog.
        previousPath_ = selectedPath_;
        // Tells the dialog's end callback that there is a busy state to lift and a window to bring
        // back.
        choosingPath_ = true;
        SetBusy(true);
        number_->show();
        number_->raise();
        number_->activateWindow();
    });
    connect(saveImage_, &QAction::triggered, this, &ConversionGraphWindow::SaveImageClick);
    connect(defConversions_, &QAction::triggered, this, [this] {
        table_.show();
        table_.raise();
        table_.activateWindow();
    });
    connect(main1_, &QAction::triggered, this, [this] {
        if (main_ == nullptr) return;
        main_->show();
        main_->raise();
        main_->activateWindow();
    });
    connect(conversion1_, &QAction::triggered, this, [this] {
        if (showConverter_) showConverter_();
    });
    connect(help1_, &QAction::triggered, this, [this] { ShowMessage(Text(conversion::kGraphHelp)); });
}

void ConversionGraphWindow::SetBusy(bool busy) {
    // The menus and the drawing area only: the dialogs are this window's
    // children and must stay usable.
    menuBar()->setEnabled(!busy);
    area_->setEnabled(!busy);
}

// Read from the area rather than kept in a flag, so it can't disagree with SetBusy.
bool ConversionGraphWindow::Busy() const { return !area_->isEnabled(); }

// Qt toggles a checkable action when it is clicked, so choosing the checked mode again would
// uncheck it. Setting all four puts the mark back.
void ConversionGraphWindow::CheckOnly(QAction* item) {
    for (auto* a : {graph1_, tree1_, path1_, flow1_}) a->setChecked(a == item);
}

void ConversionGraphWindow::SetMode(int mode) {
    mode_ = mode;
    RefreshGraph();
}

// Changes the mode without computing: the old drawing stays until EndsChosen. A refresh in between
// uses the ends chosen last, or computes nothing while they are still 0.
void ConversionGraphWindow::AskEnds(std::string_view caption, int mode) {
    ends_->setWindowTitle(Text(caption));
    mode_ = mode;
    ends_->show();
    ends_->raise();
    ends_->activateWindow();
}

void ConversionGraphWindow::EndsChosen(int begin, int end) {
    begin_ = begin;
    end_ = end;
    RefreshGraph();
}

// AskEnds has already switched mode_ and the menu mark, so a cancel has to set both back to the
// plain graph.
void ConversionGraphWindow::EndsCancelled() {
    CheckOnly(graph1_);
    SetMode(kGraphMode);
}

// The index is checked at each call because the table can shrink after ShowCategory stored it.
// empty_ is a member so that the returned reference stays valid.
const conversion::TRecList& ConversionGraphWindow::Category() const {
    const auto& table = table_.Conversions().Table();
    if (category_ < 0 || category_ >= table.CategoryCount()) return empty_;
    return table.Category(category_).list;
}

conversion::TRecList* ConversionGraphWindow::MutableCategory() {
    auto& table = table_.Conversions().Table();
    if (category_ < 0 || category_ >= table.CategoryCount()) return nullptr;
    return &table.Category(category_).list;
}

bool ConversionGraphWindow::ShowCategory(int category) {
    const auto& table = table_.Conversions().Table();
    if (category < 0 || category >= table.CategoryCount()) {
        // Without a category the graph is rebuilt from empty_, which also clears the drawing.
        category_ = -1;
        setWindowTitle(Text(conversion::kCategoryNil));
        rebuildPositions_ = true;
        RefreshGraph();
        return false;
    }
    // A refusal comes before any member is changed, so the category shown until now stays, with
    // its title.
    if (const auto refused = conversion::GraphSizeMessage(table.Category(category).list)) {
        ShowMessage(Text(*refused));
        return false;
    }
    category_ = category;
    setWindowTitle(Text(conversion::CategoryCaption(category, table.Category(category).name)));
    // RefreshGraph notices a different number of units by itself, but going from one category of 5
    // units to another of 5 would look unchanged without this flag.
    rebuildPositions_ = true;
    RefreshGraph();
    return true;
}

// Safe to call repeatedly: each call starts from the table and leaves results for the current mode
// only. Positions are rebuilt on request or when the number of units differs from the number of
// vertices.
void ConversionGraphWindow::RefreshGraph() {
    pathItem_->setEnabled(false);
    pathItem_->setText(Text(conversion::kPathMenu));
    statusBar()->clearMessage();
    SetBusy(true);
    const auto& category = Category();
    const bool rebuild = rebuildPositions_ || graph_.Vertices().size() != category.Units().size();
    graph_.DefineGraph(category, rebuild);
    if (rebuild) {
        std::vector<std::string> names;
        for (const auto& unit : category.Units()) names.push_back(unit.name);
        ends_->SetUnits(names);
        selectedPath_ = previousPath_ = 1;
        const conversion::LabelSizes labels = Labels();
        if (autoLayout_) {
            // Room is made first, so that the ring below is laid out in the area's size after
            // growing.
            const conversion::GraphRect needed = conversion::RingLayoutBounds(labels);
            GrowForRoom(*area_, QSize(needed.width, needed.height));
            const auto points = conversion::RingLayout(labels, area_->width(), area_->height());
            // points counts from 0 and vertices from 1: points[0] goes to vertex 1.
            for (std::size_t i = 0; i < points.size(); ++i)
                conversion::MoveVertex(graph_, static_cast<int>(i) + 1, points[i]);
            // The ring is wanted once; later rebuilds take the stored positions again.
            autoLayout_ = false;
        }
        // Every text whole at the stored positions too.
        std::vector<conversion::GraphPoint> points;
        for (const auto& v : graph_.Vertices()) points.push_back({v.X, v.Y});
        if (!points.empty()) {
            const conversion::GraphRect box = conversion::LabelBounds(points, labels);
            // A box ending at x = 700 asks for an area 710 wide.
            GrowForRoom(*area_, QSize(box.Right() + kEdgeRoom, box.Bottom() + kEdgeRoom));
        }
    }
    paths_ = {};
    flow_ = {};
    tree_.clear();
    const int n = static_cast<int>(graph_.Vertices().size());
    // Ends chosen in another category may not exist here: with begin 2 and end 7 in a graph of 5
    // vertices this is false, and neither paths nor flow are computed.
    const bool ends = begin_ >= 1 && begin_ <= n && end_ >= 1 && end_ <= n;
    if (mode_ == kTreeMode) {
        tree_ = conversion::MinimalTree(graph_);
    } else if (mode_ == kPathMode && ends) {
        paths_ = conversion::AllShortestPaths(graph_, begin_, end_);
        // No path between the ends leaves the menu item disabled with its plain text.
        if (!paths_.rows.empty()) {
            selectedPath_ = previousPath_ = 1;
            pathItem_->setEnabled(true);
            pathItem_->setText(Text(conversion::PathCaption(1, static_cast<int>(paths_.rows.size()))));
        }
    } else if (mode_ == kFlowMode && ends) {
        flow_ = conversion::MaxFlow(graph_, begin_, end_);
    }
    area_->update();
    rebuildPositions_ = false;
    statusBar()->showMessage(Text(conversion::MemoryLine(conversion::AllocatedBytes())));
    SetBusy(false);
}

// Here k counts from 1. Marking the path changes graph_ alone, so a repaint is enough;
// RefreshGraph would compute the paths again and go back to path 1.
void ConversionGraphWindow::SelectPath(int k) {
    conversion::SelectPath(graph_, paths_, k, previousPath_);
    selectedPath_ = k;
    pathItem_->setText(Text(conversion::PathCaption(k, static_cast<int>(paths_.rows.size()))));
    area_->update();
}

void ConversionGraphWindow::SaveImageClick() {
    SetBusy(true);
    const QString file = table_.Workspace().Messages().SaveFileName(
        this, {Text(conversion::kBitmapFilter), QStringLiteral("bmp"), QString()});
    // An empty name means the user cancelled. If saving fails, the file's name is the message.
    if (!file.isEmpty() && !conversion::SaveGraphImage(file, area_->size(), graph_, Category())) {
        ShowMessage(file);
    }
    SetBusy(false);
}

void ConversionGraphWindow::ShowMessage(const QString& text) {
    // A message raised from a modal dialog must belong to it, or it could open behind that dialog.
    QWidget* parent = QApplication::activeModalWidget();
    if (parent == nullptr) parent = this;
    table_.Workspace().Messages().ShowMessage(parent, text);
}

QString ConversionGraphWindow::StatusText() const { return statusBar()->currentMessage(); }

void ConversionGraphWindow::Paint(QPainter& painter) { conversion::PaintGraph(painter, area_->size(), graph_, Category(), dragged_); }

conversion::LabelSizes ConversionGraphWindow::Labels() const {
    return conversion::VertexLabelSizes(area_->font(), graph_, Category());
}

void ConversionGraphWindow::MousePress(QPoint p) {
    // The text sizes are passed along so that a vertex can also be taken by its text.
    dragged_ = conversion::VertexAt(graph_, PointOf(p), Labels());
    if (dragged_ != 0) {
        const auto& v = graph_.Vertices()[static_cast<std::size_t>(dragged_ - 1)];
        dragStart_ = QPoint(v.X, v.Y);
        // Taken by its text, the vertex keeps its distance to the pointer.
        grip_ = p - dragStart_;
        area_->update();
        return;
    }
    // Reached only when no vertex was hit, so a vertex wins over an arc's text beneath it.
    if (const int arc = conversion::ArcLabelAt(graph_, PointOf(p)); arc != 0) {
        statusBar()->showMessage(Text(conversion::ArcStatusLine(graph_, Category(), arc)));
    }
}

void ConversionGraphWindow::MouseMove(QPoint p) {
    if (dragged_ == 0) return;
    // Strictly inside the drawing area only.
    if (p.x() <= 0 || p.y() <= 0 || p.x() >= area_->width() - 1 || p.y() >= area_->height() - 1) return;
    // A vertex at (100, 80) taken at (112, 85) has the grip (12, 5); with the pointer at (150,
    // 100) it goes to (138, 95).
    conversion::MoveVertex(graph_, dragged_, PointOf(p - grip_));
    area_->update();
}

void ConversionGraphWindow::MouseRelease(QPoint p) {
    // A press on an arc's text starts no drag, so its status line survives the release.
    if (dragged_ == 0) return;
    const int vertex = dragged_;
    dragged_ = 0;
    auto* category = MutableCategory();
    if (!area_->rect().contains(p) || category == nullptr) {
        // Released outside: the vertex goes back and nothing is stored.
        conversion::MoveVertex(graph_, vertex, PointOf(dragStart_));
    } else {
        const QPoint at = p - grip_;
        conversion::MoveVertex(graph_, vertex, PointOf(at));
        // Vertex 3 stores its position in unit 2, counted from 0.
        auto& point = category->Units().at(static_cast<std::size_t>(vertex - 1)).point;
        point.X = at.x();
        point.Y = at.y();
    }
    statusBar()->clearMessage();
    area_->update();
}

void ConversionGraphWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void ConversionGraphWindow::closeEvent(QCloseEvent* event) {
    // Cleared before the dialog is hidden, so that its end callback can't show the closing window
    // again.
    choosingPath_ = false;
    number_->hide();
    ends_->hide();
    // Closing during a path choice would otherwise leave the menus and the area disabled for the
    // next showing.
    SetBusy(false);
    if (mode_ == kPathMode) paths_ = {};
    rebuildPositions_ = false;
    mode_ = kGraphMode;
    QMainWindow::closeEvent(event);
}

}  // namespace numora::ui
