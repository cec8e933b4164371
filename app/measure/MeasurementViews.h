#pragma once
// The two drawn areas of the measurement dialog: the colour swatch (or the
// averaging prompt) and the value table, a CellTable as every other table of
// the program. They only draw what they were given.
#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "app/analysis/PaintMessages.h"
#include "app/measure/ValueRows.h"

class ColourSwatch : public QWidget {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent = nullptr);
    void SetColour(const QColor& colour);
    // A non-empty prompt replaces the colour until it is cleared.
    void SetPrompt(const QString& prompt);
    QColor Colour() const { return colour_; }
    QString Prompt() const { return prompt_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor colour_;
    QString prompt_;
};

class ValueTable : public QWidget {
    Q_OBJECT
public:
    explicit ValueTable(QWidget* parent = nullptr);
    // Nothing: no table is drawn.
    void SetRows(std::optional<std::vector<measure::ValueRow>> rows);
    const std::optional<std::vector<measure::ValueRow>>& Rows() const { return rows_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::optional<std::vector<measure::ValueRow>> rows_;
    PaintMessages messages_;  // a drawing error is shown after the paint, once per new content
};
