/*
 * Turns a typed standard into the record for the instrument and the record for the PC; only the PC
 * record gets C and h, computed from a and b.
 */
#include "app/measure/StandardDownload.h"

#include <cmath>

namespace measure {

double DownloadHue(double a, double b)
{
    // The a == 0 case is handled before the division; a = 0 with b = 0 also gives 90.
    if (a == 0) return b >= 0 ? 90 : 270;
    double h = std::atan(b / a) * 180 / 3.1415926;
    // atan only covers -90 to 90. A negative a adds 180, and a positive a with a negative b adds
    // 360, so a = 1, b = -1 gives -45 + 360 = 315.
    if (a < 0) h += 180;
    else if (b < 0) h += 360;
    return h;
}

InstrumentRecord BuildInstrumentStandard(const TypedStandard& s)
{
    InstrumentRecord record{};
    record.L = s.L;
    record.a = s.a;
    record.b = s.b;
    record.illuminant = s.illuminant;
    record.aperture = s.aperture;
    record.specular = s.specular;
    return record;
}

T_FILE_NODE BuildSavedStandard(const TypedStandard& s, const std::string& gbkName, int number,
                               const RecordStamp& stamp)
{
    PcRecordInput in;
    in.gbkName = gbkName;
    in.number = number;
    in.stamp = stamp;
    in.L = s.L;
    in.a = s.a;
    in.b = s.b;
    // The squares are taken in double before narrowing to float; a = 3, b = 4 gives C = 5.
    in.C = static_cast<float>(std::sqrt(double(s.a) * s.a + double(s.b) * s.b));
    in.h = static_cast<float>(DownloadHue(s.a, s.b));
    in.illuminant = s.illuminant;
    in.aperture = s.aperture;
    in.specular = s.specular;
    return BuildPcRecord(in);
}

}  // namespace measure
