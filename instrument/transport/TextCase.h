#pragma once
// Name comparison of the library's ports and settings: ASCII letters without regard to case.
#include <boost/algorithm/string/predicate.hpp>
#include <string_view>

namespace pelvar {

inline bool EqualNoCase(std::string_view a, std::string_view b) { return boost::algorithm::iequals(a, b); }

}  // namespace pelvar
