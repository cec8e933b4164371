#pragma once
// The paged difference table of the cumulative analysis: which samples a page
// shows and the texts of its rows, shared by the window and tavella-cli.
#include <span>
#include <string>
#include <vector>

#include "app/analysis/DifferenceFigures.h"

namespace analysis {

inline constexpr int kTableRowsPerPage = 20;

// Pages of 20 rows over count samples; the page is counted from 1.
class TablePaging {
public:
    explicit TablePaging(int count = 0) : count_(count < 0 ? 0 : count) {}

    int Count() const { return count_; }
    int Page() const { return page_; }
    // ceil(count / 20); 0 without samples.
    int Pages() const { return (count_ + kTableRowsPerPage - 1) / kTableRowsPerPage; }
    // Index of the page's first sample, counted from 0.
    int FirstIndex() const { return (page_ - 1) * kTableRowsPerPage; }
    // 20, the remainder on the last page, 0 without samples.
    int RowsOnPage() const;
    // The number shown in the first column of a row (counted from 1).
    int Ordinal(int row) const { return FirstIndex() + row; }
    bool CanGoNext() const { return page_ < Pages(); }
    bool CanGoPrev() const { return page_ > 1; }
    bool Next();
    bool Prev();
    void Reset(int count);

private:
    int count_ = 0;
    int page_ = 1;
};

// One table row as text: the ordinal, the sample's name, then the differences
// of the colour system and dE, each "%.3f".
struct TableRowTexts {
    std::string ordinal;
    std::string name;
    std::vector<std::string> values;
};

// The rows of the current page; names are in the caller's encoding.
std::vector<TableRowTexts> PageRows(const TablePaging& paging, std::span<const std::string> names,
                                    std::span<const SampleFigures> figures);

}  // namespace analysis
