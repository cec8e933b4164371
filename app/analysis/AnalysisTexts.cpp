/*
 * Helpers shared by the analysis windows. They cover number text, the translator passed into the
 * colour engine, swatch colours from L*a*b*, and the light, aperture and specular lists filled
 * from the settings. They also look up and clear only a window's own widgets. MakeConditionLists
 * builds the lists empty, so ShowConditions must follow to fill and select them. The own-widget
 * helpers compare each child's window() with the given window, which skips widgets inside separate
 * dialogs parented to it.
 */
#include "app/analysis/AnalysisTexts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QLineEdit>

#include "app/analysis/ChromaticityFigures.h"
#include "app/i18n/Translator.h"
#include "app/shell/ComboText.h"
#include "app/shell/SettingsTable.h"
#include "colour/CodeTables.h"
#include "colour/Simulation.h"
#include "platform/CodePage.h"
#include "records/RecordNames.h"

namespace analysis {
namespace {

// Rebuilds the list with one entry per code 0..count-1, storing the code as item data, then tries
// to select the entry for the setting's text.
void FillNames(QComboBox* combo, int count, std::string_view (*name)(int), const QString& text)
{
    combo->clear();
    for (int code = 0; code < count; ++code) combo->addItem(QString::fromUtf8(name(code)), code);
    SelectStartingWith(combo, text);
    // A setting that names no entry (such as the aperture's default "8") still shows as it is.
    if (combo->currentIndex() < 0 && !text.isEmpty()) {
        // An unmatched text gets item data -1, so code reading the data can tell it from a real
        // code; an empty unmatched text leaves the list with no selection.
        combo->addItem(text, -1);
        combo->setCurrentIndex(combo->count() - 1);
    }
}

}  // namespace

QString FixedText(double value) { return QString::fromStdString(ThreeDecimals(value)); }

colour::Translate GlobalTranslate()
{
    // Each call forwards the engine's source text to tr, so words from the colour engine follow
    // the program's language.
    return [](std::string_view source) { return tr(source); };
}

QColor SwatchColour(const T_FILE_NODE& record)
{
    const colour::DisplayColour c = colour::SimulateColour(record.L, record.a, record.b);
    // The simulated components are truncated, not rounded, by the int casts.
    return QColor(static_cast<int>(c.R), static_cast<int>(c.G), static_cast<int>(c.B));
}

ConditionLists MakeConditionLists(QWidget* parent, const char* lightId, const char* apertureId,
                                  const char* specularId)
{
    ConditionLists lists;
    // The layout is created without a parent and the caller must install it in a window; the
    // combos and labels belong to parent.
    lists.layout = new QFormLayout;
    const std::pair<const char*, const char*> rows[] = {
        {"Light:", lightId}, {"Measuring Aperture:", apertureId}, {"SCI/SCE:", specularId}};
    QComboBox** combos[] = {&lists.light, &lists.aperture, &lists.specular};
    for (int i = 0; i < 3; ++i) {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QString::fromLatin1(rows[i].second));
        // Disabled because the lists only display the measuring conditions; ShowConditions fills
        // them later.
        combo->setEnabled(false);
        *combos[i] = combo;
        lists.layout->addRow(new QLabel(QString::fromLatin1(rows[i].first), parent), combo);
    }
    return lists;
}

void ShowConditions(const ConditionLists& lists)
{
    FillNames(lists.light, colour::kIlluminantCount, colour::IlluminantName,
              QString::fromStdString(ReadSetting(SettingKey::main_source)));
    FillNames(lists.aperture, colour::kApertureCount, colour::ApertureName,
              QString::fromStdString(ReadSetting(SettingKey::biaozhunguancha)));
    FillNames(lists.specular, colour::kSpecularCount, colour::SpecularName,
              QString::fromStdString(ReadSetting(SettingKey::hg_mode)));
}

void ClearFieldsAndLists(QWidget* window)
{
    // Children of a dialog owned by the window report that dialog as their window(), so this test
    // leaves them untouched.
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        if (edit->window() == window) edit->clear();
    for (QComboBox* list : window->findChildren<QComboBox*>())
        if (list->window() == window) {
            // Signals are blocked while clearing, so slots tied to the list's index changes do not
            // run on an emptied list.
            const QSignalBlocker quiet(list);
            list->clear();
        }
}

QPushButton* OwnButton(const QWidget* window, const char* id)
{
    // findChildren searches recursively; the window() test returns the first match outside any
    // owned dialog, or nullptr when there is none.
    for (QPushButton* button : window->findChildren<QPushButton*>(QString::fromLatin1(id)))
        if (button->window() == window) return button;
    return nullptr;
}

QLineEdit* ReadOnlyField(QWidget* parent, const char* id, bool fileName)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(id));
    edit->setReadOnly(true);
    if (fileName) edit->setStyleSheet(QStringLiteral("QLineEdit { color: black; background-color: rgb(0, 255, 255); }"));
    return edit;
}

std::string RecordNameOf(const T_FILE_NODE& record) { return std::string(records::RecordName(record)); }

std::string ReportName(std::string_view recordName) { return platform::GbkToUtf8(recordName); }

}  // namespace analysis
