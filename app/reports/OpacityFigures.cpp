/*
 * Builds the opacity report's texts for both the printed page and Word. The colour system picks
 * the component heads and how each reading is turned into numbers; XYZ is derived from L*a*b*
 * here, with chromaticity x and y computed from it. A reading that was not chosen prints as the
 * all-zero record. The opacity percentage is the black reading's Y over the white reading's Y, and
 * it appears only when both readings exist.
 */
#include "app/reports/OpacityFigures.h"

#include <cstdio>

#include "app/analysis/ChromaticityFigures.h"
#include "app/i18n/TrFormat.h"
#include "app/reports/ReportTexts.h"
#include "colour/Conversions.h"

namespace reports {
namespace {

std::vector<std::string> Heads(int system, bool word)
{
    switch (system) {
    // Only system 0 has five heads; the Word form uses "h°" where the printed table uses "h*".
    case 0: return {"L*", "a*", "b*", "C*", word ? "h°" : "h*"};
    case 1: return {"L*", "a*", "b*"};
    case 2: return {"X", "Y", "Z", "x", "y"};
    default: return {"L", "a", "b"};
    }
}

// A reading's values; a missing reading reads as the all-zero record.
std::vector<std::string> Values(int system, const std::optional<T_FILE_NODE>& reading, int illuminant)
{
    const T_FILE_NODE r = reading.value_or(T_FILE_NODE{});
    if (system != 2) return Numbers(analysis::ValuesIn(system, r, illuminant));
    const colour::Xyz xyz = colour::LabToXyz(r.L, r.a, r.b);
    const double sum = xyz.X + xyz.Y + xyz.Z;
    // Chromaticity is x = X/(X+Y+Z), y = Y/(X+Y+Z); for example X=20, Y=30, Z=50 gives x=0.2 and
    // y=0.3.
    const double x = sum != 0 ? xyz.X / sum : 0, y = sum != 0 ? xyz.Y / sum : 0;  // 0/0 shows zeros
    return Numbers({{xyz.X, xyz.Y, xyz.Z, x, y}, 5});
}

std::string SpaceName(int system)
{
    switch (system) {
    case 0: return "CIE L*a*b*C*h°";
    case 1: return "CIE L*a*b*";
    case 2: return "CIE XYZ";
    default: return tr("Hunter Lab");
    }
}

}  // namespace

OpacityFigures OpacityFiguresOf(const ReportRequest& rq, const ReportInputs& in, bool wordHeads)
{
    // A system outside 0 to 3 is treated as system 0.
    const int system = in.system >= 0 && in.system <= 3 ? in.system : 0;
    OpacityFigures f;
    const std::string condition = in.light + "/" + in.aperture;
    f.condition = i18n::trf("Test Condition: %s      Color Space: %s", condition.c_str(), SpaceName(system).c_str());
    f.heads = Heads(system, wordHeads);
    // Only the Word heads are translated.
    if (wordHeads)
        for (auto& h : f.heads) h = tr(h);
    f.white = Values(system, rq.white, in.rules.illuminant);
    f.black = Values(system, rq.black, in.rules.illuminant);
    if (rq.white && rq.black) {
        const double whiteY = colour::LabToXyz(rq.white->L, rq.white->a, rq.white->b).Y;
        const double blackY = colour::LabToXyz(rq.black->L, rq.black->a, rq.black->b).Y;
        if (whiteY > 0) {  // no opacity over a white base without light
            char text[32];
            // For example, a black Y of 40 over a white Y of 80 prints "50.0%".
            std::snprintf(text, sizeof text, "%.1f%%", blackY / whiteY * 100);
            f.opacity = text;
        }
    }
    return f;
}

}  // namespace reports
