#pragma once
#include <QDialog>

class QLabel;

// The About box: program name and version.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    static constexpr const char* kVersion = "3.26.3.1";
    QLabel* VersionLabel() const { return version_; }

private:
    QLabel* version_;
};
