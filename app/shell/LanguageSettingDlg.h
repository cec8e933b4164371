#pragma once
#include <QDialog>

class Languages;
class QListWidget;

// "Language Setting": the user picks one of the listed language files.
class CLanguageSettingDlg : public QDialog {
    Q_OBJECT
public:
    CLanguageSettingDlg(Languages& languages, QWidget* parent = nullptr);
    QListWidget* List() const { return list_; }

public slots:
    void OnOK();

private:
    Languages& languages_;
    QListWidget* list_;
};
