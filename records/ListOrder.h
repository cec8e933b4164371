#pragma once
// The order in which a list control shows record names after filling.
//
// The prefix of a name is its text before the first '.' (the whole name without
// one); its number is the decimal integer right after that '.' (0 without one).
//  - A sample list whose first name neither contains '.' nor consists only of
//    digits: exchange sort by prefix. For each position i and each later j the
//    prefixes are compared byte by byte (as signed bytes) over the length of the
//    shorter one; at the first differing byte, i and j swap when j's byte is
//    smaller. Prefixes equal over that length stay in place.
//  - Every other list: each maximal run of consecutive names with identical
//    prefixes is put into ascending order of number (equal numbers keep their
//    order); then the leading names that consist only of digits (an empty name
//    counts as digits) are exchange-sorted by numeric value, stopping at the
//    first name that is not all digits.
// The sequence of names is exactly the one these sorts give. Entries with
// identical names look alike, and their relative order is left open: that
// keeps the work near n log n unless differing names compare equal (such as
// "ab" and "abc" by prefix, or "07" and "7" by value), when the exchange sort
// itself runs.
#include <cstddef>
#include <string>
#include <vector>

#include "records/RecordFile.h"

namespace records {

// The names of a list in list order, as a list control is filled with them.
std::vector<std::string> NamesOf(const RecordList& list);

// Positions into names (code page 936 bytes), in display order.
// Example: {"S.3", "S.1", "T.1"} gives {1, 0, 2}.
std::vector<std::size_t> ListControlOrder(const std::vector<std::string>& names, bool sampleList);

}  // namespace records
