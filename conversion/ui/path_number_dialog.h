#pragma once
// "Insert path numer": which of the found shortest paths the graph window
// marks. Hiding it gives the graph window back to the user.

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace numora::ui {

class PathNumberDialog : public QDialog {
    Q_OBJECT
public:
    // `count` gives the number of paths, `select` marks path k,
    // `hidden` runs whenever the dialog goes away.
    PathNumberDialog(std::function<int()> count, std::function<void(int)> select, std::function<void()> hidden,
                     std::function<void(const QString&)> message, QWidget* parent = nullptr);

    QLineEdit* NumberBox() const { return number_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void OkClick();

    std::function<int()> count_;
    std::function<void(int)> select_;
    std::function<void()> hidden_;
    std::function<void(const QString&)> message_;
    QLineEdit* number_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace numora::ui
