/*
 * Produces a listing of records, one line each in a chosen order, either as CSV with a header row
 * or as tab-separated text without one. Each line carries the record's name, number, date and
 * time, five colour values with four decimals, and the illuminant, aperture and specular names.
 * Fields are made safe for their format: CSV fields are quoted when needed, and control characters
 * in text fields become '?'.
 */
#include "tools/tavella-cli/RecordListing.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "colour/CodeTables.h"
#include "platform/CodePage.h"
#include "records/RecordNames.h"

namespace cli {
namespace {

constexpr char kHeader[] = "Name,Number,Date and time,L*,a*,b*,C*,h,Illuminant,Aperture,Specular\n";

// Gregorian leap rule: 2000 and 2024 have a 29-day February, 1900 does not.
int DaysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Tabs and line ends inside a name would break the text columns.
std::string TextField(std::string text)
{
    // Bytes 0x80 and above are kept, so multi-byte UTF-8 names stay intact.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return text;
}

}  // namespace

std::string RecordTimeText(const T_FILE_NODE& r)
{
    // Gives an empty field for an impossible time such as 2023-02-29 or any year before 1970; the
    // month is checked before DaysInMonth, whose table it indexes.
    if (r.year < 1970 || r.month < 1 || r.month > 12 || r.day < 1 || r.day > DaysInMonth(r.year, r.month) ||
        r.hour > 23 || r.minute > 59 || r.second > 59)
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", r.year, r.month, r.day, r.hour, r.minute,
                  r.second);
    return text;
}

std::string ListingNumber(double value)
{
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char text[330];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
    std::string s(text, ec == std::errc{} ? end : text);
    // Tiny negatives that round to "-0.0000" are printed without the sign.
    if (s == "-0.0000") s.erase(0, 1);
    return s;
}

std::string CsvField(std::string_view text)
{
    // Quotes only when needed and doubles inner quotes: a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string ListingHeader(ListingFormat format) { return format == ListingFormat::Csv ? kHeader : ""; }

void AppendListingLine(std::string& out, const T_FILE_NODE& r, ListingFormat format)
{
    const bool csv = format == ListingFormat::Csv;
    const char separator = csv ? ',' : '\t';
    auto field = [&](std::string_view text, bool last = false) {
        out += csv ? CsvField(text) : TextField(std::string(text));
        out += last ? '\n' : separator;
    };
    field(records::RecordNameUtf8(r));
    field(std::to_string(r.number));
    field(RecordTimeText(r));
    for (float v : {r.L, r.a, r.b, r.C, r.h}) field(ListingNumber(v));
    field(colour::IlluminantName(r.illuminant));
    field(colour::ApertureName(r.aperture));
    field(colour::SpecularName(r.specular), true);
}

std::string RecordListing(const records::RecordList& list, const std::vector<std::size_t>& order,
                          ListingFormat format)
{
    std::string out = ListingHeader(format);
    out.reserve(out.size() + order.size() * 96);
    // order picks which records are listed and in what order, by index into list.
    for (std::size_t index : order) AppendListingLine(out, list[index], format);
    return out;
}

}  // namespace cli
