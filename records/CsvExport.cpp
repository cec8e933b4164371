/*
 * Builds the CSV text of a record export and appends it to a file. AppendCsv runs CheckCsvExport
 * first, then CsvText, then AppendWhole, so a refused export never opens the file. CsvText writes
 * the Header and then one Row per record, with the standard's row first in colour difference mode.
 * Each Row walks the column codes in enum order and asks Cell for each enabled one.
 * EnabledCsvColumns decides which codes are on. Text goes through Utf8ToGbk, and numbers go
 * through to_chars, so the locale never changes them.
 */
#include "records/CsvExport.h"

#include <langinfo.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "colour/CodeTables.h"
#include "colour/ColourDifference.h"
#include "colour/Conversions.h"
#include "colour/Indices.h"
#include "platform/CodePage.h"
#include "records/RecordNames.h"

namespace records {
namespace {

// Lines longer than this keep the cells that fitted, as the format always allowed.
constexpr std::size_t kLineBuffer = 4096;

// Indexed by CsvColumn code.
constexpr std::array<std::string_view, kCsvColumnCount> kColumnNames = {
    "L*", "a*", "b*", "c*", "h*", "HL*", "Ha*", "Hb*", "WH", "WI", "YI", "X", "Y", "Z",
    "\u25B3L*", "\u25B3a*", "\u25B3b*", "\u25B3C*", "\u25B3H*", "\u25B3E*",
    "Note", "Illuminant:", "Date: "};

// Relies on the six difference codes lying next to each other in the enum.
bool IsDifference(int code) { return code >= kCsvDeltaL && code <= kCsvDeltaE; }

std::string Gbk(std::string_view utf8) { return platform::Utf8ToGbk(utf8); }

// An empty translate function leaves the English as it is. Either way the result is converted to
// GBK.
std::string Translated(const CsvTranslate& translate, std::string_view english) {
    return Gbk(translate ? translate(english) : std::string(english));
}

// "%10s": right-aligned in at least width bytes.
std::string RightAligned(std::string_view text, std::size_t width) {
    // Longer text is never cut. For example, "ABC" at width 10 gets 7 leading spaces.
    std::string out(text.size() < width ? width - text.size() : 0, ' ');
    out += text;
    return out;
}

// "%.3f," in the C locale; a value that is not a number leaves the cell empty.
std::string NumberCell(double value) {
    // NaN and infinities leave only the separator.
    if (!std::isfinite(value)) return ",";
    char text[64];
    // to_chars ignores the locale, so the decimal point is always '.'. For example, 12.3456
    // becomes "12.346".
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3).ptr;
    return std::string(text, end) + ",";
}

// strftime texts come in the locale's character set.
std::string LocaleTextToGbk(const std::string& text) {
    // CODESET reports the character set of the current LC_CTYPE locale. Only UTF-8 text is
    // converted.
    const char* codeset = nl_langinfo(CODESET);
    if (codeset && strcasecmp(codeset, "UTF-8") == 0) return Gbk(text);
    return text;  // ASCII, or already a Chinese code page
}

bool ValidStamp(const T_FILE_NODE& r) {
    // Day 0 marks an unread clock and is refused. Hour and minute are unsigned, so only upper
    // bounds are needed. Seconds are not checked, because TestTime ignores them.
    return r.year > 1969 && r.month >= 1 && r.month <= 12 && r.day >= 1 && r.day <= 31 && r.hour < 24 &&
           r.minute < 60;
}

// "%c" of the record's local time with the seconds taken as 0; empty when it has none.
std::string TestTime(const T_FILE_NODE& r) {
    if (!ValidStamp(r)) return {};
    std::tm tm{};
    tm.tm_year = r.year - 1900;
    tm.tm_mon = r.month - 1;
    tm.tm_mday = r.day;
    tm.tm_hour = r.hour;
    tm.tm_min = r.minute;
    // mktime decides daylight saving and normalises out-of-range dates. A 31 in a 30-day month
    // rolls into the next month.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    std::tm local{};
    // The round trip through localtime_r gives the normalised fields that strftime prints.
    if (t == static_cast<std::time_t>(-1) || !localtime_r(&t, &local)) return {};
    char text[256];
    // strftime returns 0 when the text does not fit, and that gives an empty cell.
    const std::size_t n = std::strftime(text, sizeof text, "%c", &local);
    return n ? LocaleTextToGbk(std::string(text, n)) : std::string();
}

std::string Conditions(const T_FILE_NODE& r, const CsvTranslate& translate) {
    // One cell made of three "label: value;" parts. It ends in ';', not ','. When it is the last
    // cell, EndLine turns that ';' into the line feed.
    return Translated(translate, "Main Light: ") + Gbk(colour::IlluminantName(r.illuminant)) + ";" +
           Translated(translate, "Measuring Aperture: ") + Gbk(colour::ApertureName(r.aperture)) + ";" +
           Translated(translate, "SCI/SCE: ") + Gbk(colour::SpecularName(r.specular)) + ";";
}

// Holds references only. It is built as a temporary for each Row call in CsvText and must not
// outlive those arguments.
struct RowContext {
    const std::array<bool, kCsvColumnCount>& enabled;
    const colour::ColourSettings& settings;
    const CsvTranslate& translate;
    const T_FILE_NODE* standard;  // differences are written against it; null for the standard's own row
};

double ValueCell(int code, const T_FILE_NODE& r, const colour::ColourSettings& settings) {
    switch (code) {
        case kCsvL: return r.L;
        case kCsvA: return r.a;
        case kCsvB: return r.b;
        case kCsvC: return r.C;
        case kCsvH: return r.h;
        // The index values are rounded to float, so the cell shows single precision.
        case kCsvWhitenessHunter: return static_cast<float>(colour::HunterWhiteness(r.L, r.a, r.b));
        case kCsvWhitenessIso: return static_cast<float>(colour::IsoBrightnessR457(r.L, r.a, r.b));
        case kCsvYellowness: return static_cast<float>(colour::Yellowness(r.L, r.a, r.b));
        default: break;
    }
    // Only the Hunter codes and X, Y, Z get past the switch. Cell screens out the note,
    // conditions, time and difference codes before this is called.
    if (code <= kCsvHunterB) {
        const colour::HunterLabF h = colour::LabToHunterF(r.L, r.a, r.b, settings);
        return code == kCsvHunterL ? h.L : code == kCsvHunterA ? h.a : h.b;
    }
    const colour::XyzF x = colour::LabToXyzF(r.L, r.a, r.b);
    return code == kCsvX ? x.X : code == kCsvY ? x.Y : x.Z;
}

// Sample minus standard in single precision; dH the unsigned hue difference
// with the root of the magnitude, so rounding never makes it not-a-number.
double DifferenceCell(int code, const T_FILE_NODE& standard, const T_FILE_NODE& sample,
                      const colour::ColourSettings& settings) {
    const float dL = sample.L - standard.L, da = sample.a - standard.a, db = sample.b - standard.b,
                dC = sample.C - standard.C;
    switch (code) {
        case kCsvDeltaL: return dL;
        case kCsvDeltaA: return da;
        case kCsvDeltaB: return db;
        case kCsvDeltaC: return dC;
        // fabs keeps rounding from making the sum negative. For example, da=3, db=4, dC=5 gives
        // 9+16-25=0, so dH=0.
        case kCsvDeltaH: return std::sqrt(std::fabs(da * da + db * db - dC * dC));
        default: break;
    }
    float dE = 0;
    // ColourDifference writes dE through the reference, using the formula chosen in the settings.
    colour::ColourDifference(settings, standard, sample, dE);
    return dE;
}

std::string Cell(int code, const T_FILE_NODE& r, const RowContext& row) {
    // Rows write nothing for the note, not even a separator, although the header gives it a cell.
    if (code == kCsvNote) return {};
    if (code == kCsvConditions) return Conditions(r, row.translate);
    if (code == kCsvTestTime) {
        const std::string time = TestTime(r);
        // Without a valid time stamp the cell is just ",".
        return time.empty() ? "," : Translated(row.translate, "Test Time: ") + time + ",";
    }
    if (IsDifference(code))
        return row.standard ? NumberCell(DifferenceCell(code, *row.standard, r, row.settings)) : ",";
    return NumberCell(ValueCell(code, r, row.settings));
}

// The last character of a line becomes its line feed.
void EndLine(std::string& line) {
    // The last character is normally a cell's trailing separator, so no line ends in ','.
    if (line.empty()) line.push_back('\n');
    else line.back() = '\n';
}

void AppendCell(std::string& line, const std::string& cell) {
    // A cell that would bring the line to kLineBuffer or more is dropped whole, while later,
    // shorter cells may still fit. For example, a 4090-byte line drops an 8-byte cell.
    if (line.size() + cell.size() < kLineBuffer) line += cell;
}

std::string Row(const T_FILE_NODE& r, const RowContext& row) {
    // The name is padded to 10 bytes, and longer names are kept whole.
    std::string line = RightAligned(RecordName(r), 10) + ",";
    for (int code = 0; code < kCsvColumnCount; ++code)
        if (row.enabled[static_cast<std::size_t>(code)]) AppendCell(line, Cell(code, r, row));
    EndLine(line);
    return line;
}

std::string Header(const CsvExportJob& job, const std::array<bool, kCsvColumnCount>& enabled,
                   const CsvTranslate& translate) {
    const bool difference = job.mode == CsvMode::kColourDifference;
    std::string line = Translated(translate, difference ? "Standard/Sample Name" : "Sample Name") + ",";
    // The loop stops before kCsvConditions, so the conditions and test-time columns get no header
    // cell. The note's header is "Note" padded to 20 bytes plus 20 spaces.
    for (int code = 0; code < kCsvConditions; ++code) {
        if (!enabled[static_cast<std::size_t>(code)]) continue;
        if (code == kCsvNote) AppendCell(line, RightAligned("Note", 20) + RightAligned(" ", 20) + ",");
        else AppendCell(line, Gbk(kColumnNames[static_cast<std::size_t>(code)]) + ",");
    }
    EndLine(line);
    return line;
}

// Appends all of text or, on any failure, takes the file back to where it ended.
CsvResult AppendWhole(const std::string& path, const std::string& text) {
    // Append mode creates a missing file and sends every write to its end.
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) return CsvResult::kOpenFailed;
    // The old length is taken before writing. If it cannot be read (-1), nothing is written.
    const long before = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    const bool written = before >= 0 && std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                         std::fflush(file) == 0;
    // Truncating back to the old length removes a partial append.
    if (!written && before >= 0 && ftruncate(fileno(file), before) != 0) {
        // Nothing more can be done: the failure is reported either way.
    }
    // A failed close also counts as a failed write.
    const bool closed = std::fclose(file) == 0;
    return written && closed ? CsvResult::kExported : CsvResult::kWriteFailed;
}

}  // namespace

std::string_view CsvColumnName(int code) {
    // A code out of range gives an empty view.
    return code >= 0 && code < kCsvColumnCount ? kColumnNames[static_cast<std::size_t>(code)] : std::string_view();
}

std::string_view CsvResultMessage(CsvResult result) {
    switch (result) {
        case CsvResult::kExported: return kCsvExportedMessage;
        case CsvResult::kNoColumn: return kCsvNoColumnMessage;
        case CsvResult::kNoStandard: return kCsvNoStandardMessage;
        case CsvResult::kNoRecord: return kCsvNoRecordMessage;
        case CsvResult::kOpenFailed: return kCsvOpenFailedMessage;
        case CsvResult::kWriteFailed: return kCsvWriteFailedMessage;
    }
    return {};
}

std::array<bool, kCsvColumnCount> EnabledCsvColumns(const CsvExportJob& job) {
    std::array<bool, kCsvColumnCount> enabled = job.chosen;
    // The difference columns follow the mode, whatever the user chose.
    for (int code = kCsvDeltaL; code <= kCsvDeltaE; ++code)
        enabled[static_cast<std::size_t>(code)] = job.mode == CsvMode::kColourDifference;
    enabled[kCsvNote] = true;
    return enabled;
}

CsvResult CheckCsvExport(const CsvExportJob& job) {
    const auto enabled = EnabledCsvColumns(job);
    // The count includes the forced columns: in difference mode six differences plus the note make
    // 7, and otherwise the note alone makes 1. For example, only L* chosen in difference mode
    // gives 8 and passes.
    const auto count = std::count(enabled.begin(), enabled.end(), true);
    const bool difference = job.mode == CsvMode::kColourDifference;
    // Only the columns every export has: nothing was chosen.
    if (count <= (difference ? 7 : 1)) return CsvResult::kNoColumn;
    if (difference && !job.standard) return CsvResult::kNoStandard;
    if (job.records.empty()) return CsvResult::kNoRecord;
    return CsvResult::kExported;
}

std::string CsvText(const CsvExportJob& job, const colour::ColourSettings& settings, const CsvTranslate& translate) {
    const auto enabled = EnabledCsvColumns(job);
    std::string text = Header(job, enabled, translate);
    const bool difference = job.mode == CsvMode::kColourDifference;
    // CsvText can run without CheckCsvExport, so a null standard just leaves out its row. Its row
    // is built with a null standard, so its difference cells are empty.
    if (difference && job.standard) text += Row(*job.standard, {enabled, settings, translate, nullptr});
    for (const T_FILE_NODE& r : job.records)
        text += Row(r, {enabled, settings, translate, difference ? job.standard : nullptr});
    return text;
}

CsvResult AppendCsv(const std::string& path, const CsvExportJob& job, const colour::ColourSettings& settings,
                    const CsvTranslate& translate) {
    const CsvResult checked = CheckCsvExport(job);
    if (checked != CsvResult::kExported) return checked;
    return AppendWhole(path, CsvText(job, settings, translate));
}

}  // namespace records
