#pragma once
// What an analysis window hands to the report layer: which report, and the
// names and texts it shows. The report looks the records up itself, except for
// opacity, whose window keeps its own copies of the two readings. Names are
// UTF-8, as the windows show them.
#include <optional>
#include <string>
#include <vector>
#include "records/FileNode.h"

namespace reports {

enum class ReportKind : int {
    Difference = 1,    // one standard, one sample
    Chromaticity = 2,  // the listed samples' coordinates
    Cumulative = 3,    // one standard, many samples
    Index = 4,         // whiteness, yellowness or fastness of one sample
    Retrieval = 5,     // a sample against a database record
    Opacity = 6,       // white and black base readings
};

struct ReportRequest {
    ReportKind kind = ReportKind::Difference;
    std::string standardName;              // Difference, Cumulative
    std::string sampleName;                // Difference, Index, Retrieval
    std::string storedName;                // Retrieval: the database record
    std::vector<std::string> sampleNames;  // Chromaticity, Cumulative: in list or selection order
    int colourSpace = -1;                  // Chromaticity: the window's colour space; -1 the settings' system
    int indexKind = 0;                     // Index: 0 fastness, 1 yellowness, 2 whiteness
    std::string indexName, indexValue;     // Index: as the window shows them
    std::optional<T_FILE_NODE> white, black;  // Opacity: absent when nothing is chosen
};

}  // namespace reports
