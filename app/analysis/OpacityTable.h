#pragma once
// The opacity window's result table: the white-base and black-base readings in
// the colour system, and the opacity over the merged last column.
#include <QWidget>
#include <optional>

#include "app/analysis/PaintMessages.h"
#include "records/FileNode.h"

class OpacityTable : public QWidget {
    Q_OBJECT
public:
    explicit OpacityTable(QWidget* parent = nullptr);

    void SetSystem(int system);
    void SetIlluminant(int illuminant) { illuminant_ = illuminant; }
    // Nothing for a reading that is not chosen: its column stays empty.
    void SetWhite(std::optional<T_FILE_NODE> white);
    void SetBlack(std::optional<T_FILE_NODE> black);

    int System() const { return system_; }
    const std::optional<T_FILE_NODE>& White() const { return white_; }
    const std::optional<T_FILE_NODE>& Black() const { return black_; }
    // The opacity text the table shows ("" when none).
    QString OpacityText() const;
    // The value texts of a reading's column ("" for a reading not chosen).
    QStringList ColumnTexts(const std::optional<T_FILE_NODE>& reading) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int system_ = 0;
    int illuminant_ = 0;
    std::optional<T_FILE_NODE> white_, black_;
    PaintMessages messages_;
};
