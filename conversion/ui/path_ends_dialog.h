#pragma once
// "SHORTEST PATH" / "MAXIMAL FLOW": the begin and end units for the graph
// window's computation. Cancel (or Escape) takes the window back to Graph.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QPushButton;

namespace numora::ui {

class PathEndsDialog : public QDialog {
    Q_OBJECT
public:
    // `chosen` gets the begin and end vertex numbers (from 1); `cancelled`
    // runs on Cancel and Escape; `message` shows a message box.
    PathEndsDialog(std::function<void(int, int)> chosen, std::function<void()> cancelled,
                   std::function<void(const QString&)> message, QWidget* parent = nullptr);

    // The category's units, nothing selected.
    void SetUnits(const std::vector<std::string>& names);

    QComboBox* BeginBox() const { return begin_; }
    QComboBox* EndBox() const { return end_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    void reject() override;

private:
    void OkClick();

    std::function<void(int, int)> chosen_;
    std::function<void()> cancelled_;
    std::function<void(const QString&)> message_;
    QComboBox* begin_;
    QComboBox* end_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace numora::ui
