/*
 * Edits the colour system, difference formula and tolerance. The dialog opens with the stored
 * settings, loads the instrument's values on Read and stores and sends the edited values on Write
 * or OK. Combo entries carry their numeric code as item data, and SelectCode and SelectedCode
 * convert between those codes and the selected entry. Read and Write both report a missing
 * instrument as an invalid-handle failure.
 */
#include "app/shell/ChromaticParametersDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "app/connection/ResultCodeText.h"
#include "app/connection/WaitCursor.h"
#include "app/i18n/QtTranslate.h"
#include "app/i18n/TrFormat.h"
#include "app/shell/ButtonRow.h"
#include "app/shell/MessageBox.h"
#include "app/shell/SettingViews.h"
#include "colour/CodeTables.h"
#include "instrument/api/Pelvar.h"

namespace {

// Serves as both the window title and the translation scope, so it must match the translator's
// scope text exactly.
constexpr const char* kScope = "Color Space, Color Diff Formula and Tolerance Setting Setting";

QString Decimals(double value, const char* format)
{
    char text[64];
    // The precision 3 fills the "*" in the format, so a tolerance of 0.5 is shown as "0.500".
    std::snprintf(text, sizeof text, format, 3, value);  // the user's decimal point, as it is read back
    return QString::fromLatin1(text);
}

// findData returns -1 for a code with no entry, which leaves the combo with no selection.
void SelectCode(QComboBox* list, int code) { list->setCurrentIndex(list->findData(code)); }

uint8_t SelectedCode(const QComboBox* list)
{
    // With no selection this returns kNoMatch instead of reading data from an invalid index.
    return list->currentIndex() < 0 ? colour::kNoMatch : static_cast<uint8_t>(list->currentData().toInt());
}

}  // namespace

CChromaticParametersDlg::CChromaticParametersDlg(Pelvar* instrument, QWidget* parent)
    : QDialog(parent), instrument_(instrument), systems_(new QComboBox(this)), formulas_(new QComboBox(this)),
      tolerance_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("CChromaticParametersDlg"));
    setWindowTitle(QString::fromUtf8(kScope));
    // The object names are the control ids that tests and translators use to find these widgets.
    systems_->setObjectName(QStringLiteral("1050"));
    formulas_->setObjectName(QStringLiteral("1051"));
    tolerance_->setObjectName(QStringLiteral("1049"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Color Space:"), systems_);
    form->addRow(QStringLiteral("Color Diff Formula:"), formulas_);
    form->addRow(QStringLiteral("Tolerance dE*:"), tolerance_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // OK (1) and Write (5) both go to OnWrite, so OK does not close the dialog. Exit (2) is
    // already wired to reject by AddButtonRow.
    const auto buttons = AddButtonRow(this, layout, {{1, "OK"}, {2, "Exit"}, {3, "Set Default"}, {4, "Read"}, {5, "Write"}});
    connect(buttons.at(1), &QPushButton::clicked, this, &CChromaticParametersDlg::OnWrite);
    connect(buttons.at(3), &QPushButton::clicked, this, &CChromaticParametersDlg::OnSetDefault);
    connect(buttons.at(4), &QPushButton::clicked, this, &CChromaticParametersDlg::OnRead);
    connect(buttons.at(5), &QPushButton::clicked, this, &CChromaticParametersDlg::OnWrite);
    // Translates the texts built so far. The combo entries added below are translated one by one
    // through TrQ.
    TranslateWindow(this, kScope);

    for (int code = 0; code < colour::kColourSystemCount; ++code)
        systems_->addItem(TrQ(colour::ColourSystemName(code)), code);
    for (int code = 0; code < colour::kFormulaCount; ++code) formulas_->addItem(TrQ(colour::FormulaName(code)), code);
    // The combos start from the stored settings, not from the instrument.
    const ChromaticSettings stored = ReadChromaticSettings();
    SelectCode(systems_, stored.colorSystem);
    SelectCode(formulas_, stored.formula);
    tolerance_->setText(Decimals(stored.tolerance, "%.*f"));
}

void CChromaticParametersDlg::OnSetDefault()
{
    SelectCode(systems_, 0);
    // The default is typed with two decimals, while Read and the constructor show three.
    tolerance_->setText(QStringLiteral("0.50"));
    SelectCode(formulas_, 0);
}

void CChromaticParametersDlg::OnRead()
{
    ChromaticParameters params{};
    // Starts from an invalid-handle result, so with no instrument the failure message below is
    // shown.
    ResultCode result = PV_INVALID_HANDLE;
    if (instrument_) {
        // The wait cursor lasts only for the instrument call.
        WaitCursor wait;
        result = instrument_->GetChromaticParameters(&params);
    }
    if (result != PV_SUCCESS) {
        ShowMessage(this, QString::fromStdString(i18n::trf("Failure reading from device：%s", ResultCodeText(result).c_str())));
        return;
    }
    SelectCode(systems_, params.colorSystem);
    SelectCode(formulas_, params.formula);
    tolerance_->setText(Decimals(params.tolerance, "%.*f"));
    // Values read from the instrument are stored as well, so the next opening shows them.
    StoreChromaticSettings(params.colorSystem, params.formula, params.tolerance);
}

void CChromaticParametersDlg::OnWrite()
{
    // A text that is not a number reads as 0.
    float tolerance = 0;
    // The text is parsed with "%f"; if parsing fails, tolerance keeps its initial 0.
    std::sscanf(tolerance_->text().toStdString().c_str(), "%f", &tolerance);
    // Only values of 100 or more are refused: 100 is rejected and 99.9 goes on.
    if (tolerance >= 100) {
        ShowTrMessage(this, "dE must be less than 100");
        return;
    }
    const uint8_t system = SelectedCode(systems_), formula = SelectedCode(formulas_);
    // Stored before sending, so the settings are kept even if the instrument write fails.
    StoreChromaticSettings(system, formula, tolerance);
    // The six limits mirror the tolerance, so 0.5 gives {-0.5, 0.5, -0.5, 0.5, -0.5, 0.5}.
    ChromaticParameters params{system, formula, tolerance, {-tolerance, tolerance, -tolerance, tolerance, -tolerance, tolerance}};
    ResultCode result = PV_INVALID_HANDLE;
    if (instrument_) {
        WaitCursor wait;
        result = instrument_->SetChromaticParameters(&params);
    }
    // A failed command gets its own message; every other non-success result shows the result
    // code's text.
    if (result == PV_COMMAND_FAILED)
        ShowTrMessage(this, "Chromatic aberration formual is not supported");
    else if (result != PV_SUCCESS)
        ShowMessage(this, QString::fromStdString(i18n::trf("Failure writing to device：%s", ResultCodeText(result).c_str())));
    else
        ShowTrMessage(this, "Success writing to device", MsgButtons::Ok, MsgIcon::Information);
}
