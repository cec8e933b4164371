#pragma once
// The opacity report's texts, printed and in Word: the test condition, the
// component heads and both readings in the colour system, and the opacity.
#include <string>
#include <vector>

#include "app/reports/ReportInputs.h"
#include "app/reports/ReportRequest.h"

namespace reports {

struct OpacityFigures {
    std::string condition;  // "Test Condition: %s      Color Space: %s"
    std::vector<std::string> heads, white, black;
    std::string opacity;    // empty unless both readings are chosen and the white one has a Y
};

// heads as the printed table labels its rows ("X", "Y", ...); wordHeads as the
// Word table heads them ("h°" in system 0).
OpacityFigures OpacityFiguresOf(const ReportRequest& request, const ReportInputs& inputs, bool wordHeads = false);

}  // namespace reports
