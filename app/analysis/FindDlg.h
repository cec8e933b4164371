#pragma once
// "Search": finds records by a part of their name in the standards, samples or
// database list and returns the chosen name. Callers keep one instance and set
// the list before each run; every opening starts with an empty field and list.
#include <QDialog>
#include <QString>
#include <string>

namespace records {
class RecordStore;
}
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class CFindDlg : public QDialog {
    Q_OBJECT
public:
    // Searches the program's record lists, or store when given.
    explicit CFindDlg(QWidget* parent = nullptr);
    CFindDlg(const records::RecordStore& store, QWidget* parent = nullptr);

    // 0 standards, 1 samples, any other value the database.
    void SetListSelector(int selector) { selector_ = selector; }
    int ListSelector() const { return selector_; }
    // The chosen name after OK, as shown (UTF-8), and as the record stores it
    // (code page 936 bytes, for the record lookups).
    const QString& ResultName() const { return result_; }
    std::string ResultRecordName() const;

    QLineEdit* NameEdit() const { return edit_; }
    QTreeWidget* List() const { return list_; }

public slots:
    void OnSearch();
    void OnSelect();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // English texts, cleared field and list, then the translation: the same
    // window on every opening.
    void Prepare();

    const records::RecordStore& store_;
    int selector_ = 0;
    QString result_;
    QLabel* nameLabel_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QPushButton* search_ = nullptr;
    QPushButton* select_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
