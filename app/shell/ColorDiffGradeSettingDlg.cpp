/*
 * Edits the nine colour-difference grade limits and shows a fixed reference table of grey-scale
 * ratings. The edits open with the stored texts and are written back unchanged when OK is pressed.
 * Default Value only refills the edits, and Cancel discards them. The table dialog is read-only
 * and is opened modally from the settings dialog.
 */
#include "app/shell/ColorDiffGradeSettingDlg.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/i18n/QtTranslate.h"
#include "app/shell/ButtonRow.h"
#include "app/shell/SettingsTable.h"

namespace {

constexpr const char* kScope = "Color Diff Grading Setting";
// A separate translation scope for the table dialog and its column headers.
constexpr const char* kTableScope = "Grade Table";

// kKeys, kCaptions and kDefaults are parallel: index i is grade i's key, caption and default, and
// its edit has id 1035 + i.
constexpr SettingKey kKeys[9] = {SettingKey::level1, SettingKey::level1_5, SettingKey::level2,
                                 SettingKey::level2_5, SettingKey::level3, SettingKey::level3_5,
                                 SettingKey::level4, SettingKey::level4_5, SettingKey::level5};
constexpr const char* kCaptions[9] = {"Grade 1:", "Grade 1-2:", "Grade 2:", "Grade 2-3:", "Grade 3:",
                                      "Grade 3-4:", "Grade 4:", "Grade 4-5:", "Grade 5:"};
// The defaults fall from grade 1 (14.60) to grade 5 (0.20).
constexpr const char* kDefaults[9] = {"14.60", "10.30", "7.40", "5.30", "3.80", "2.85", "2.00", "1.00", "0.20"};

// Rating, colour change, staining; each value cell as the reference prints it.
constexpr const char* kGradeRows[9][3] = {
    {"5", "0.0??0.2", "0.0??0.2"},   {"4 - 5", "0.8??0.2", "2.2??0.3"}, {"4", "1.7??0.3", "4.3??0.3"},
    {"3 - 4", "2.5??0.35", "6.0??0.4"}, {"3", "3.4??0.4", "8.5??0.5"},  {"2 - 3", "4.8??0.5", "12.0??0.7"},
    {"2", "6.8??0.6", "16.9??1.0"},  {"1 - 2", "9.6??0.7", "24.0??1.5"}, {"1", "13.6??1.0", "34.1??2.0"}};

}  // namespace

CColorDiffGradeSettingDlg::CColorDiffGradeSettingDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CColorDiffGradeSettingDlg"));
    setWindowTitle(QString::fromUtf8(kScope));
    auto* form = new QFormLayout;
    for (int i = 0; i < 9; ++i) {
        limits_[i] = new QLineEdit(this);
        limits_[i]->setObjectName(QString::number(1035 + i));
        form->addRow(QString::fromUtf8(kCaptions[i]), limits_[i]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // OK is wired to OnOK below, and Cancel (2) rejects through AddButtonRow, so edits are only
    // kept through OK.
    const auto buttons = AddButtonRow(this, layout, {{1, "OK"}, {2, "Cancel"}, {3, "Grade Table"}, {4, "Default Value"}});
    connect(buttons.at(1), &QPushButton::clicked, this, &CColorDiffGradeSettingDlg::OnOK);
    connect(buttons.at(3), &QPushButton::clicked, this, &CColorDiffGradeSettingDlg::OnGradeTable);
    connect(buttons.at(4), &QPushButton::clicked, this, &CColorDiffGradeSettingDlg::OnDefaultValue);
    TranslateWindow(this, kScope);
    // Filled after translation, so the stored texts are shown unchanged.
    for (int i = 0; i < 9; ++i) limits_[i]->setText(QString::fromStdString(ReadSetting(kKeys[i])));
}

void CColorDiffGradeSettingDlg::OnDefaultValue()
{
    // Only the edits change; nothing is stored until OK.
    for (int i = 0; i < 9; ++i) limits_[i]->setText(QString::fromUtf8(kDefaults[i]));
}

void CColorDiffGradeSettingDlg::OnGradeTable()
{
    // Runs modally on the stack with this dialog as parent, and returns when it is closed.
    CColorDiffGradeTableDlg table(this);
    table.exec();
}

void CColorDiffGradeSettingDlg::OnOK()
{
    // The texts are stored as typed, with no numeric check, and then the dialog closes.
    for (int i = 0; i < 9; ++i) WriteSetting(kKeys[i], limits_[i]->text().toStdString());
    accept();
}

CColorDiffGradeTableDlg::CColorDiffGradeTableDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CColorDiffGradeTableDlg"));
    setWindowTitle(QString::fromUtf8(kTableScope));
    auto* standard = new QLabel(QStringLiteral("GB 250-1995\nISO 105/A02 - 1993"), this);
    auto* note = new QLabel(
        QStringLiteral("Gray Scale for Evaluating Color Change and staining by Color Difference  Equation (D65/10)"), this);
    note->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Standard:"), standard);
    form->addRow(QStringLiteral("Note:"), note);
    auto* table = new QTableWidget(9, 3, this);
    table->setObjectName(QStringLiteral("gradeTable"));
    // The headers are translated in the table scope, because TranslateWindow only runs after the
    // table is built.
    table->setHorizontalHeaderLabels({TrQ(kTableScope, "Rating"), TrQ(kTableScope, "Color Change"), TrQ(kTableScope, "Staining")});
    table->verticalHeader()->hide();
    // The reference values cannot be edited.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem(QString::fromUtf8(kGradeRows[row][column]));
            item->setTextAlignment(Qt::AlignCenter);
            table->setItem(row, column, item);
        }
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The minimum height is all rows plus the header and 4 pixels, so the nine rows fit without
    // scrolling.
    table->setMinimumSize(360, table->verticalHeader()->length() + table->horizontalHeader()->height() + 4);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(table);
    // Only Exit, which rejects, so the returned map is not needed.
    AddButtonRow(this, layout, {{2, "Exit"}});
    TranslateWindow(this, kTableScope);
}
