#pragma once
// The conversion graph window: the selected category drawn on black, its
// vertices dragged with the mouse (positions kept in the table), and the
// minimal tree, all shortest paths or a maximal flow marked in red.

#include <QMainWindow>
#include <QWidget>
#include <functional>
#include <memory>

#include "conversion/conversion_graph.h"
#include "conversion/graph_algorithms.h"
#include "conversion/graph_layout.h"

class QAction;

namespace numora::ui {

class ConversionTableWindow;
class PathEndsDialog;
class PathNumberDialog;
class ConversionGraphWindow;

// The drawing area: paints the window's graph and passes the mouse on.
class GraphArea : public QWidget {
    Q_OBJECT
public:
    explicit GraphArea(ConversionGraphWindow& window, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ConversionGraphWindow& window_;
};

class ConversionGraphWindow : public QMainWindow {
    Q_OBJECT
public:
    enum Mode { kGraphMode = 0, kTreeMode = 1, kPathMode = 2, kFlowMode = 3 };

    ConversionGraphWindow(ConversionTableWindow& table, QWidget* main, QWidget* parent = nullptr);
    ~ConversionGraphWindow() override;

    void SetConverterWindow(std::function<void()> show) { showConverter_ = std::move(show); }

    // `isGraphImage`: shows category `category` (from 0; -1 for none).
    // False for none, and for a category too large to draw (after its message).
    bool ShowCategory(int category);
    // `RefreshGraph`: the graph built again and the current mode computed.
    void RefreshGraph();

    const conversion::ConversionGraph& Graph() const { return graph_; }
    int DisplayMode() const { return mode_; }
    const conversion::ShortestPaths& Paths() const { return paths_; }
    const conversion::MaximalFlow& Flow() const { return flow_; }
    const std::vector<int>& TreeArcs() const { return tree_; }
    QString StatusText() const;
    // The sizes of the vertices' texts in the drawing area's font.
    conversion::LabelSizes Labels() const;
    // Menus and drawing area disabled while a computation or a dialog runs.
    bool Busy() const;

    GraphArea* Area() const { return area_; }
    PathEndsDialog* EndsDialog() const { return ends_.get(); }
    PathNumberDialog* NumberDialog() const { return number_.get(); }
    QAction* Graph1() const { return graph1_; }
    QAction* MinimalTree1() const { return tree1_; }
    QAction* ShortestPath1() const { return path1_; }
    QAction* MaximalFlow1() const { return flow1_; }
    QAction* Refresh1() const { return refresh1_; }
    QAction* Path1() const { return pathItem_; }
    QAction* SaveImage1() const { return saveImage_; }
    QAction* DefConversions1() const { return defConversions_; }
    QAction* Main1() const { return main1_; }
    QAction* Conversion1() const { return conversion1_; }
    QAction* Help1() const { return help1_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class GraphArea;

    void BuildMenus();
    void SetBusy(bool busy);
    void CheckOnly(QAction* item);
    void SetMode(int mode);
    void AskEnds(std::string_view caption, int mode);
    void EndsChosen(int begin, int end);
    void EndsCancelled();
    void SelectPath(int k);
    void SaveImageClick();
    void ShowMessage(const QString& text);
    const conversion::TRecList& Category() const;
    conversion::TRecList* MutableCategory();

    void Paint(QPainter& painter);
    void MousePress(QPoint p);
    void MouseMove(QPoint p);
    void MouseRelease(QPoint p);

    ConversionTableWindow& table_;
    QWidget* main_;
    std::function<void()> showConverter_;
    conversion::ConversionGraph graph_;
    conversion::TRecList empty_;
    int category_ = -1;
    int mode_ = kGraphMode;
    int begin_ = 0;
    int end_ = 0;
    conversion::ShortestPaths paths_;
    int selectedPath_ = 1;
    int previousPath_ = 1;
    conversion::MaximalFlow flow_;
    std::vector<int> tree_;
    bool choosingPath_ = false;
    int dragged_ = 0;
    QPoint dragStart_;
    QPoint grip_;  // from the dragged vertex to the pointer
    bool rebuildPositions_ = true;
    bool autoLayout_ = false;

    GraphArea* area_;
    // Windows of their own, attached to this one by the program.
    std::unique_ptr<PathEndsDialog> ends_;
    std::unique_ptr<PathNumberDialog> number_;
    QAction* graph1_;
    QAction* tree1_;
    QAction* path1_;
    QAction* flow1_;
    QAction* refresh1_;
    QAction* pathItem_;
    QAction* saveImage_;
    QAction* defConversions_;
    QAction* main1_;
    QAction* conversion1_;
    QAction* help1_;
};

}  // namespace numora::ui
