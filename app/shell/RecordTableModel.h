#pragma once
// One record list as table rows, in the order the program lists names, kept to
// the rows whose name contains the filter text. The model holds positions into
// the list, never copies of records, so a list of 100 000 records shows at once.
#include <QAbstractTableModel>
#include <QString>
#include <cstddef>
#include <string>
#include <vector>

class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Number, DateTime, L, A, B, C, H, Illuminant, Aperture, Specular, Swatch, ColumnCount };

    explicit RecordTableModel(int selector, QObject* parent = nullptr);

    int Selector() const { return selector_; }
    // Reads the list again (after any change of it).
    void Reload();
    // Keeps the rows whose name contains text (case-sensitive; empty keeps all).
    void SetFilter(const QString& text);
    const QString& Filter() const { return filter_; }
    // Position in the record list of a row, or -1.
    long long RecordIndex(int row) const;
    QString NameAt(int row) const;
    // Header titles in the current language.
    void Retranslate();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void ApplyFilter();

    int selector_;
    std::vector<std::string> names_;   // UTF-8 by list position, while a filter needs them
    std::vector<std::size_t> order_;   // list positions in display order
    std::vector<std::size_t> rows_;    // the shown part of order_
    QString filter_;
};
