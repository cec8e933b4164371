/*
 * Produces the translated texts the cumulative windows share: system titles, the standard's line,
 * the difference heads, the chart direction labels and the light and aperture captions. The
 * captions read the settings table on every call.
 */
#include "app/analysis/CumulativeTexts.h"

#include "app/analysis/AnalysisTexts.h"
#include "app/analysis/DifferenceFigures.h"
#include "app/i18n/QtTranslate.h"
#include "app/i18n/TrFormat.h"
#include "app/shell/SettingsTable.h"
#include "colour/CodeTables.h"
#include "platform/CodePage.h"
#include "records/RecordNames.h"

namespace analysis {

QString ColourSystemTitle(int system)
{
    switch (system) {
    case 0: return TrQ("CIE L*a*b* C*H*");
    case 1: return TrQ("CIE L*a*b*");
    case 2: return TrQ("CIE XYZ");
    case 3: return TrQ("Hunter Lab");
    // A system outside 0..3 gets an empty title.
    default: return {};
    }
}

QString RecordNameText(const T_FILE_NODE& record)
{
    // The name is converted through RecordNameUtf8 before it becomes a QString.
    return QString::fromStdString(records::RecordNameUtf8(record));
}

QString StandardLine(int system, const T_FILE_NODE& standard, int illuminant)
{
    const std::string name = RecordNameText(standard).toStdString();
    // The record's own values in the colour system, not differences. System 0 uses five
    // components, the others three.
    const Components v = ValuesIn(system, standard, illuminant);
    const auto& x = v.value;
    std::string line;
    switch (system) {
    case 0:
        line = i18n::trf("%s, L*=%.3f,a*=%.3f,b*=%.3f,c*=%.3f,h*=%.3f", name.c_str(), x[0], x[1], x[2], x[3], x[4]);
        break;
    case 1: line = i18n::trf("%s, L*=%.3f,a*=%.3f,b*=%.3f", name.c_str(), x[0], x[1], x[2]); break;
    case 2: line = i18n::trf("%s, X*=%.3f,Y*=%.3f,Z*=%.3f", name.c_str(), x[0], x[1], x[2]); break;
    case 3: line = i18n::trf("%s, HL*=%.3f,Ha*=%.3f,Hb*=%.3f", name.c_str(), x[0], x[1], x[2]); break;
    // For a system outside 0..3 the whole line is empty, name included.
    default: break;
    }
    return QString::fromStdString(line);
}

QStringList DifferenceHeadTexts(int system)
{
    QStringList heads;
    for (const std::string& head : DifferenceHeads(system)) heads << TrQ(head);
    return heads;
}

colour::DirectionLabels ChartDirections(int system, const T_FILE_NODE& standard)
{
    // Labels depend on the standard's a and b. Only system 3 selects the Hunter variant.
    return colour::DirectionLabelsFor(standard.a, standard.b, system == 3, GlobalTranslate());
}

QString LightText() { return QString::fromStdString(ReadSetting(SettingKey::main_source)); }
// The raw setting text is returned, with no conversion.
QString ApertureText() { return QString::fromStdString(ReadSetting(SettingKey::biaozhunguancha)); }

QString ApertureSize()
{
    const std::string aperture = ReadSetting(SettingKey::biaozhunguancha);
    // The setting passes through colour::ApertureSize, and the result is copied into a
    // std::string.
    return QString::fromStdString(std::string(colour::ApertureSize(aperture)));
}

}  // namespace analysis
