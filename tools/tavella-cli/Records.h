#pragma once
// Records built from input numbers the way the program stores a measurement.
#include <span>

#include "records/FileNode.h"

namespace cli {

// Three numbers (L* a* b*) or five (L* a* b* C* h) into a zero-filled record of
// 32-bit floats; C* and h are worked out from a*, b* when not given.
T_FILE_NODE MakeRecord(std::span<const double> values, int illuminant);

}  // namespace cli
