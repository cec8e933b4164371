/*
 * Holds constant tables of illuminants (name, white point, optional fixed Hunter coefficients),
 * apertures, specular modes, colour systems and formulas, where a row's position is its code.
 * Lookups by code check the range first and give an empty text or nothing, so 255 and negative
 * codes never index a table. Lookups by name come in two kinds: the index functions compare whole
 * names with ASCII case folded and give -1 on no match, while the code functions take the first
 * name that the text is a prefix of and give kNoMatch. CodeOfName searches three tables in turn,
 * so the number it returns does not say which table matched.
 */
#include "colour/CodeTables.h"

#include <array>

namespace colour {
namespace {

// One illuminant row; a zero Ka in fixed means the Hunter coefficients are derived from the white
// point at lookup.
struct IlluminantEntry {
    std::string_view name;
    WhitePoint white;
    // Zero means: computed from the white point.
    HunterCoefficients fixed;
};

// Row order is the illuminant code, from D65 as 0 to F12 as 10; rows with {0, 0} get computed
// coefficients in IlluminantHunterCoefficients.
constexpr std::array<IlluminantEntry, kIlluminantCount> kIlluminants{{
    {"D65", {94.81, 100, 107.32}, {172.1, 66.7}},
    {"D50", {96.72, 100, 81.43}, {173.82, 58.13}},
    {"A", {111.14, 100, 35.2}, {186.3, 38.2}},
    {"C", {97.29, 100, 116.14}, {174.3, 69.4}},
    {"F2", {103.28, 100, 69.023}, {178.6, 53.6}},
    {"F6", {102.180313, 100, 62.109077}, {0, 0}},
    {"F7", {95.793, 100, 107.688}, {0, 0}},
    {"F8", {97.119059, 100, 81.186502}, {0, 0}},
    {"F10", {98.957628, 100, 83.286398}, {0, 0}},
    {"F11", {103.866, 100, 65.629}, {180.1, 52.7}},
    {"F12", {111.482775, 100, 40.367662}, {186.3, 38.2}},
}};

// Position is the aperture code, 0 to 3.
constexpr std::array<std::string_view, kApertureCount> kApertures{
    "\xCE\xA6" "8mm", "\xCE\xA6" "4mm", "\xCE\xA6" "8mm+", "\xCE\xA6" "20mm"};
constexpr std::array<std::string_view, kSpecularCount> kSpeculars{"SCI", "SCE"};
constexpr std::array<std::string_view, kColourSystemCount> kColourSystems{
    "CIE L*a*b* C*h*", "CIE L*a*b*", "CIE XYZ", "Hunter Lab"};
constexpr std::array<std::string_view, kFormulaCount> kFormulas{
    "dE*",         "dE*1994",       "dE*Hunter", "dE*CMC(2:1)", "dE*CMC(1:1)", "dE*ISO",
    "dE*JPC79",    "dE*BFD(1.5:1)", "dE*FMCII",  "dE*Luv1976",  "dE*DE2000"};

// Shared by the name-by-code functions; a negative code or one at or past N, kNoMatch included,
// gives the empty view.
template <std::size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int code) {
    return code >= 0 && code < static_cast<int>(N) ? names[code] : std::string_view{};
}

// Returns the first position whose name begins with text. An empty text would match position 0,
// which is why both callers return kNoMatch for it beforehand.
template <typename Names, typename NameOf>
std::optional<std::uint8_t> FirstPrefixMatch(const Names& names, NameOf nameOf,
                                             std::string_view text) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Example: "F1" first prefixes "F10" at position 8, and "F" stops at "F2", position 4.
        if (nameOf(names[i]).starts_with(text)) return static_cast<std::uint8_t>(i);
    }
    return std::nullopt;
}

std::string_view IlluminantNameOf(const IlluminantEntry& e) { return e.name; }
std::string_view Same(std::string_view s) { return s; }

// Folds ASCII capitals only; every other byte, UTF-8 included, must match exactly.
char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

// Index of the first whole name equal to text with case folded, -1 when none is.
template <typename Names, typename NameOf>
int WholeMatch(const Names& names, NameOf nameOf, std::string_view text) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (SameIgnoringCase(nameOf(names[i]), text)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::optional<WhitePoint> IlluminantWhite(int code) {
    if (code < 0 || code >= kIlluminantCount) return std::nullopt;
    return kIlluminants[code].white;
}

std::optional<HunterCoefficients> IlluminantHunterCoefficients(int code) {
    if (code < 0 || code >= kIlluminantCount) return std::nullopt;
    const IlluminantEntry& e = kIlluminants[code];
    // A non-zero fixed Ka is returned as stored, Kb with it.
    if (e.fixed.Ka != 0) return e.fixed;
    // Otherwise Ka scales the white point's X + Y and Kb its Y + Z, as for the F6, F7, F8 and F10
    // rows.
    return HunterCoefficients{0.8836598666935973 * (e.white.X + e.white.Y),
                              0.3209389757461831 * (e.white.Y + e.white.Z)};
}

std::string_view IlluminantName(int code) {
    return code >= 0 && code < kIlluminantCount ? kIlluminants[code].name : std::string_view{};
}
std::string_view ApertureName(int code) { return NameAt(kApertures, code); }

std::string_view ApertureSize(std::string_view aperture)
{
    // The prefix is compared byte for byte, so an aperture text without it is returned unchanged.
    constexpr std::string_view kPhi = "\xCE\xA6";
    return aperture.starts_with(kPhi) ? aperture.substr(kPhi.size()) : aperture;
}

std::string_view SpecularName(int code) { return NameAt(kSpeculars, code); }
std::string_view ColourSystemName(int index) { return NameAt(kColourSystems, index); }
std::string_view FormulaName(int code) { return NameAt(kFormulas, code); }

int IlluminantIndex(std::string_view name) { return WholeMatch(kIlluminants, IlluminantNameOf, name); }
int ApertureIndex(std::string_view name) { return WholeMatch(kApertures, Same, name); }
int SpecularIndex(std::string_view name) { return WholeMatch(kSpeculars, Same, name); }

// Example: "S" prefixes no illuminant but prefixes "SCI", so the result is 0, the same number D65
// gets.
std::uint8_t CodeOfName(std::string_view text) {
    if (text.empty()) return kNoMatch;
    if (auto c = FirstPrefixMatch(kIlluminants, IlluminantNameOf, text)) return *c;
    if (auto c = FirstPrefixMatch(kSpeculars, Same, text)) return *c;
    if (auto c = FirstPrefixMatch(kApertures, Same, text)) return *c;
    return kNoMatch;
}

// Empty text is rejected first, since it would prefix "D65" and give 0.
std::uint8_t IlluminantCode(std::string_view text) {
    if (text.empty()) return kNoMatch;
    return FirstPrefixMatch(kIlluminants, IlluminantNameOf, text).value_or(kNoMatch);
}

}  // namespace colour
