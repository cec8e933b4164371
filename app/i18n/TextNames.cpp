/*
 * Case-insensitive name helpers built on Boost's string algorithms, plus the tail of a path after
 * its last separator; a path without any separator comes back whole.
 */
#include "app/i18n/TextNames.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/predicate.hpp>

namespace i18n {

std::string Lower(std::string_view text) { return boost::algorithm::to_lower_copy(std::string(text)); }

bool EqualNoCase(std::string_view a, std::string_view b) { return boost::algorithm::iequals(a, b); }

std::string FileName(const std::string& path, const char* separators)
{
    const auto slash = path.find_last_of(separators);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace i18n
