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
#include <cstddef>
#include <string>
#include <vector>

namespace records {

// Positions into names (code page 936 bytes), in display order.
std::vector<std::size_t> ListControlOrder(const std::vector<std::string>& names, bool sampleList);

}  // namespace records
