#pragma once
// The main window's small tip dialog: caption "Tavella", a picture, one line of
// text set (already translated) by the caller, and "Exit".
#include <QDialog>
#include <QString>

class QLabel;

class TIP_SHOW : public QDialog {
    Q_OBJECT
public:
    explicit TIP_SHOW(QWidget* parent = nullptr);

    QString text;  // shown in the static 1209
    int exec() override;
    QLabel* TextLabel() const { return label_; }

private:
    QLabel* label_ = nullptr;
};
