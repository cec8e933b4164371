#pragma once
// Small pieces the analysis windows share: numbers as they show them, the
// translator handed to the colour engine's words, swatch colours, the light,
// aperture and specular lists, and the read-only fields.
#include <QColor>
#include <QString>

#include "colour/Evaluation.h"
#include "records/FileNode.h"

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace analysis {

// "%.3f" in the user's locale, as every number on screen.
QString FixedText(double value);
// The program's translator (scope "Global") for the colour engine's words.
colour::Translate GlobalTranslate();
// The display colour of a record's L*, a*, b*.
QColor SwatchColour(const T_FILE_NODE& record);
// The disabled light, aperture and SCI/SCE lists with their labels.
struct ConditionLists {
    QComboBox* light = nullptr;
    QComboBox* aperture = nullptr;
    QComboBox* specular = nullptr;
    QFormLayout* layout = nullptr;
};
ConditionLists MakeConditionLists(QWidget* parent, const char* lightId, const char* apertureId,
                                  const char* specularId);
// Fills them and shows the settings' light, aperture and specular mode.
void ShowConditions(const ConditionLists& lists);
// Empties the window's own fields and lists (not those of a dialog it owns),
// so that translating the window meets only its fixed texts.
void ClearFieldsAndLists(QWidget* window);
// The window's own button of that id (not one of a dialog it owns).
QPushButton* OwnButton(const QWidget* window, const char* id);
// A read-only field; fileName: black on cyan, as the file names show.
QLineEdit* ReadOnlyField(QWidget* parent, const char* id, bool fileName = false);
// The name of a record as it stores it (code page 936).
std::string RecordNameOf(const T_FILE_NODE& record);
// A record name as the report layer takes it (UTF-8).
std::string ReportName(std::string_view recordName);

}  // namespace analysis
