#pragma once
// The five stored numbers of a record: L*, a*, b*, C* and h (degrees).
#include "records/FileNode.h"

namespace colour {

struct ColourValue {
    float L, a, b, C, h;
};

inline ColourValue ValueOf(const T_FILE_NODE& r) { return {r.L, r.a, r.b, r.C, r.h}; }

}  // namespace colour
