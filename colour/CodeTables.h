#pragma once
// The code tables shared by records, settings and the instrument: illuminants
// with their white points and Hunter coefficients, apertures, specular modes,
// colour systems and difference formulas.
#include <cstdint>
#include <optional>
#include <string_view>

namespace colour {

// Code stored when a setting text matched no name.
inline constexpr std::uint8_t kNoMatch = 255;
inline constexpr int kIlluminantCount = 11;
inline constexpr int kApertureCount = 4;
inline constexpr int kSpecularCount = 2;
inline constexpr int kColourSystemCount = 4;

enum Formula : int {
    kDeltaE76 = 0,
    kDeltaE1994 = 1,
    kDeltaEHunter = 2,
    kDeltaECmc21 = 3,
    kDeltaECmc11 = 4,
    kDeltaEIso = 5,
    kDeltaEJpc79 = 6,
    kDeltaEBfd = 7,
    kDeltaEFmc2 = 8,
    kDeltaELuv1976 = 9,
    kDeltaE2000 = 10,
    kFormulaCount = 11,
};

struct WhitePoint {
    double X, Y, Z;
};
struct HunterCoefficients {
    double Ka, Kb;
};

// Nothing for a code outside 0..10, so a bad code never indexes the table.
std::optional<WhitePoint> IlluminantWhite(int code);
std::optional<HunterCoefficients> IlluminantHunterCoefficients(int code);

// Names by code; the empty text for a code out of range (255 included).
// Aperture names are UTF-8 ("Φ8mm"), as every text in memory.
std::string_view IlluminantName(int code);
std::string_view ApertureName(int code);
std::string_view SpecularName(int code);
std::string_view ColourSystemName(int index);
std::string_view FormulaName(int code);
// An aperture text without its leading "Φ" ("Φ8mm" gives "8mm", "8" stays), for
// captions that print their own "Φ" before it.
std::string_view ApertureSize(std::string_view aperture);

// Position of a whole name in its table, ASCII letters compared without regard
// to case ("d65" finds "D65", "F1" finds nothing); -1 when it is not listed.
int IlluminantIndex(std::string_view name);
int ApertureIndex(std::string_view name);
int SpecularIndex(std::string_view name);

// Code of a configuration text: the text must be a prefix of a name ("F1" finds
// "F10"). Illuminant names are searched first, then specular, then aperture
// names; the position within the first table holding a match is returned, 255
// when none does or the text is empty.
std::uint8_t CodeOfName(std::string_view text);
// The same prefix rule over the illuminant names alone; 255 for no match.
std::uint8_t IlluminantCode(std::string_view text);

}  // namespace colour
