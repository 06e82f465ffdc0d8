#pragma once
// "Help": the loader's version and the feed address to fetch by hand.

#include <QWidget>

class QPlainTextEdit;

namespace numora::ui {

class LoaderHelpWindow : public QWidget {
public:
    LoaderHelpWindow(const QString& feedAddress, QWidget* parent = nullptr);
    QPlainTextEdit* Text() const { return text_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPlainTextEdit* text_;
};

}  // namespace numora::ui
