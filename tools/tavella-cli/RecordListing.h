#pragma once
// The lines of `tavella-cli records list`: one record per line with its name,
// number, date and time, L* a* b* C* h and the illuminant, aperture and
// specular names, as tab-separated text or as CSV (UTF-8, numbers with a '.'
// whatever the locale).
#include <string>
#include <string_view>
#include <vector>

#include "records/RecordFile.h"

namespace cli {

enum class ListingFormat { Text, Csv };

// The CSV header line (with its line end); empty for text.
std::string ListingHeader(ListingFormat format);
// Appends the line of one record, line end included.
void AppendListingLine(std::string& out, const T_FILE_NODE& record, ListingFormat format);
// The whole listing of list in the order given (positions into list).
std::string RecordListing(const records::RecordList& list, const std::vector<std::size_t>& order,
                          ListingFormat format);

// "YYYY-MM-DD HH:MM:SS", or empty when the stamp is no real time (the
// unreadable-clock markers, a year before 1970, month 0, day 31 of April...).
std::string RecordTimeText(const T_FILE_NODE& record);
// value with four decimals in the C locale; "nan", "inf", never "-0.0000".
std::string ListingNumber(double value);
// A CSV field: quoted, with doubled quotes, when it holds a comma, a quote or a line end.
std::string CsvField(std::string_view text);

}  // namespace cli
