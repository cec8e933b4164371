#pragma once
// "User Profile Setting": the company names and addresses printed on reports.
#include <QDialog>
#include <string>

class QLineEdit;

class CsetUserData : public QDialog {
    Q_OBJECT
public:
    explicit CsetUserData(QWidget* parent = nullptr);

    // Edits 1017 (Chinese name) ... 1020 (English address).
    QLineEdit* Field(int id) const;

public slots:
    void OnOK();

private:
    std::string lifeng_;  // no control shows it; written back as read
};
