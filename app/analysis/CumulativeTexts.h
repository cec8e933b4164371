#pragma once
// The translated texts the cumulative analysis windows share: colour system
// names, the standard's line, the difference heads and the chart captions.
#include <QString>
#include <QStringList>

#include "colour/Evaluation.h"
#include "records/FileNode.h"

namespace analysis {

// "CIE L*a*b* C*H*", "CIE L*a*b*", "CIE XYZ", "Hunter Lab" translated; empty
// for a system outside 0..3.
QString ColourSystemTitle(int system);
// A record's name as shown (records keep code page 936 bytes).
QString RecordNameText(const T_FILE_NODE& record);
// "<name>, L*=...,a*=..." with the record's values in the colour system.
QString StandardLine(int system, const T_FILE_NODE& standard, int illuminant);
// The difference column heads of the colour system, translated.
QStringList DifferenceHeadTexts(int system);
// The direction labels of the difference charts for the standard's a*, b*.
colour::DirectionLabels ChartDirections(int system, const T_FILE_NODE& standard);
// The light and aperture settings as the captions show them; ApertureSize
// leaves out a leading "Φ" for captions whose format writes one.
QString LightText();
QString ApertureText();
QString ApertureSize();

}  // namespace analysis
