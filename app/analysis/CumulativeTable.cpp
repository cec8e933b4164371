/*
 * Holds the page arithmetic of the 20-row difference table and builds the texts of the current
 * page's rows. The paging object tracks the count and a 1-based page, and PageRows asks it for the
 * first index and row count.
 */
#include "app/analysis/CumulativeTable.h"

#include <algorithm>

#include "app/analysis/ChromaticityFigures.h"

namespace analysis {

int TablePaging::RowsOnPage() const
{
    // Example: 45 samples on page 3 give 45 - 40 = 5 rows. A page past the end gives a negative
    // result, which is clamped to 0.
    return std::clamp(count_ - FirstIndex(), 0, kTableRowsPerPage);
}

bool TablePaging::Next()
{
    if (!CanGoNext()) return false;
    ++page_;
    return true;
}

bool TablePaging::Prev()
{
    if (!CanGoPrev()) return false;
    --page_;
    return true;
}

void TablePaging::Reset(int count)
{
    // A negative count is treated as none, and the view always returns to page 1.
    count_ = count < 0 ? 0 : count;
    page_ = 1;
}

std::vector<TableRowTexts> PageRows(const TablePaging& paging, std::span<const std::string> names,
                                    std::span<const SampleFigures> figures)
{
    std::vector<TableRowTexts> rows;
    // Rows stop at the shorter of names and figures, so differing lengths never index past either
    // span.
    const int available = static_cast<int>(std::min(names.size(), figures.size()));
    for (int row = 1; row <= paging.RowsOnPage(); ++row) {
        const int index = paging.FirstIndex() + row - 1;
        if (index >= available) break;
        const SampleFigures& f = figures[static_cast<std::size_t>(index)];
        // The ordinal runs across pages: row 1 of page 2 shows 21.
        TableRowTexts texts{std::to_string(paging.Ordinal(row)), names[static_cast<std::size_t>(index)], {}};
        for (double d : f.differences.view()) texts.values.push_back(ThreeDecimals(d));
        // dE always comes last, after the colour system's differences.
        texts.values.push_back(ThreeDecimals(f.dE));
        rows.push_back(std::move(texts));
    }
    return rows;
}

}  // namespace analysis
