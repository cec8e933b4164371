/*
 * Edits a table's XML so that it still forms one grid: each cell's w:gridSpan counts the w:tblGrid
 * columns it covers, and a vertical merge is a w:vMerge "restart" on the top cell with "continue"
 * below. SplitCell first provides the rows, either by unmerging a vertical merge of that height or
 * by copying the cell's row and merging the other cells across the copies. It then hands the
 * target cells to SplitColumns, which adds grid edges at even cuts and recounts every cell's span
 * against the new grid. InsertRows copies a row with emptied cells. MergeCells folds a row's cells
 * into the first and joins the rows vertically. Grid positions are 0-based; the public row and
 * column numbers are 1-based.
 */
#include "app/reports/WordTable.h"

#include <algorithm>
#include <map>
#include <vector>

#include "app/reports/WordXml.h"

namespace wordtable {

using namespace wordxml;

namespace {
// Schema order of cell properties, so Property inserts a new one at its proper place.
const std::vector<const char*> kCellOrder = {"w:cnfStyle", "w:tcW",     "w:gridSpan", "w:hMerge", "w:vMerge",
                                             "w:tcBorders", "w:shd",    "w:noWrap",   "w:tcMar",  "w:textDirection",
                                             "w:tcFitText", "w:vAlign", "w:hideMark"};

XMLElement* Row(XMLElement* table, int row)
{
    const auto rows = Children(table, "w:tr");
    return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[row - 1] : nullptr;
}

// A missing w:tcPr or w:gridSpan counts as 1, and values below 1 are raised to 1.
int Span(XMLElement* cell) { return std::max(1, IntAttribute(cell->FirstChildElement("w:tcPr"), "w:gridSpan", 1)); }

void SetSpan(XMLElement* cell, int span)
{
    XMLElement* tcPr = FirstProperties(cell, "w:tcPr");
    // A span of 1 is stored as no w:gridSpan at all.
    if (span <= 1) return RemoveChild(tcPr, "w:gridSpan");
    Property(tcPr, "w:gridSpan", kCellOrder)->SetAttribute("w:val", span);
}

void SetWidth(XMLElement* cell, int twips)
{
    XMLElement* w = Property(FirstProperties(cell, "w:tcPr"), "w:tcW", kCellOrder);
    w->SetAttribute("w:w", twips);
    // The width is given in twips ("dxa").
    w->SetAttribute("w:type", "dxa");
}

// "restart", "continue" or "" for a cell that is not vertically merged.
std::string VMerge(XMLElement* cell)
{
    const XMLElement* tcPr = cell->FirstChildElement("w:tcPr");
    const XMLElement* v = tcPr ? tcPr->FirstChildElement("w:vMerge") : nullptr;
    if (!v) return {};
    const char* val = v->Attribute("w:val");
    // A w:vMerge with no w:val, or with any value other than "restart", counts as continuing the
    // merge above.
    return val && std::string(val) == "restart" ? "restart" : "continue";
}

void SetVMerge(XMLElement* cell, const char* value)
{
    XMLElement* tcPr = FirstProperties(cell, "w:tcPr");
    if (!value) return RemoveChild(tcPr, "w:vMerge");
    XMLElement* v = Property(tcPr, "w:vMerge", kCellOrder);
    if (std::string(value) == "restart") v->SetAttribute("w:val", "restart");
    else v->DeleteAttribute("w:val");
}

int GridStart(XMLElement* cell)
{
    int start = 0;
    // The 0-based grid column where the cell begins is the sum of the spans of the cells before it
    // in its row.
    for (XMLElement* c = cell->Parent()->FirstChildElement("w:tc"); c && c != cell; c = c->NextSiblingElement("w:tc"))
        start += Span(c);
    return start;
}

XMLElement* CellAtGrid(XMLElement* row, int gridStart)
{
    int start = 0;
    for (XMLElement* c : Children(row, "w:tc")) {
        // Only a cell beginning exactly at that position counts; a position inside a spanning
        // cell, or past the row's end, gives nullptr.
        if (start == gridStart) return c;
        start += Span(c);
    }
    return nullptr;
}

std::vector<int> Boundaries(XMLElement* table)
{
    std::vector<int> bounds{0};
    // Grid column edges in twips from 0, one more entry than there are columns; widths 1000 and
    // 2000 give {0, 1000, 3000}. Negative or missing widths count as 0.
    for (XMLElement* col : Children(table->FirstChildElement("w:tblGrid"), "w:gridCol"))
        bounds.push_back(bounds.back() + std::max(0, col->IntAttribute("w:w", 0)));
    return bounds;
}

XMLElement* EmptyCopy(XMLElement* cell)
{
    XMLElement* copy = cell->DeepClone(cell->GetDocument())->ToElement();
    EmptyCell(copy);
    return copy;
}

// Splits the given cells (one per row, all starting at grid column start and
// spanning span columns) into columns cells; every row keeps its layout.
bool SplitColumns(XMLElement* table, const std::vector<XMLElement*>& targets, int start, int span, int columns)
{
    const std::vector<int> bounds = Boundaries(table);
    // Without a w:tblGrid the bounds are {0}, so this fails for any span; otherwise the region
    // must lie inside the grid.
    if (start + span >= static_cast<int>(bounds.size())) return false;
    const int x0 = bounds[start], x1 = bounds[start + span];
    // Needs at least one twip per new column, so every cut is distinct.
    if (x1 - x0 < columns) return false;
    std::vector<int> cuts;
    // Even cuts in integer twips: x0 1000, x1 4000 and 3 columns give 1000, 2000, 3000 and 4000.
    for (int k = 0; k <= columns; ++k) cuts.push_back(x0 + (x1 - x0) * k / columns);
    std::vector<int> merged = bounds;
    merged.insert(merged.end(), cuts.begin(), cuts.end());
    std::sort(merged.begin(), merged.end());
    // The new grid is the old edges and the cuts together, sorted, without duplicates; index maps
    // an edge to its position in it.
    merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
    auto index = [&](int x) { return static_cast<int>(std::lower_bound(merged.begin(), merged.end(), x) - merged.begin()); };

    // New spans of every cell, from the old grid positions.
    std::map<XMLElement*, int> spans;
    for (XMLElement* row : Children(table, "w:tr")) {
        int first = 0;
        for (XMLElement* cell : Children(row, "w:tc")) {
            // Cells running past the grid's last edge are clipped to it; cells starting at or past
            // that edge get no entry and keep their span.
            const int last = std::min(first + Span(cell), static_cast<int>(bounds.size()) - 1);
            if (first < last) spans[cell] = index(bounds[last]) - index(bounds[first]);
            first = last;
        }
    }
    for (auto& [cell, newSpan] : spans)
        if (std::find(targets.begin(), targets.end(), cell) == targets.end()) SetSpan(cell, newSpan);
    for (XMLElement* target : targets) {
        XMLElement* previous = target;
        for (int k = 0; k < columns; ++k) {
            // The target stays as the first part; each further part is an emptied copy placed
            // after the previous one, so the parts stay in order.
            XMLElement* part = k == 0 ? target : EmptyCopy(target);
            if (k > 0) target->Parent()->InsertAfterChild(previous, part);
            SetSpan(part, index(cuts[k + 1]) - index(cuts[k]));
            SetWidth(part, cuts[k + 1] - cuts[k]);
            previous = part;
        }
    }
    XMLElement* grid = table->FirstChildElement("w:tblGrid");
    // The grid columns are rebuilt from the gaps between consecutive edges of the merged list.
    RemoveChild(grid, "w:gridCol");
    for (std::size_t i = 1; i < merged.size(); ++i)
        grid->InsertNewChildElement("w:gridCol")->SetAttribute("w:w", merged[i] - merged[i - 1]);
    return true;
}

// The cells below and including the given one that form its vertical merge.
std::vector<XMLElement*> MergedColumn(XMLElement* cell, int gridStart)
{
    std::vector<XMLElement*> column{cell};
    // Only a cell starting a vertical merge has followers. These are the cells at the same grid
    // start in the rows below that are marked "continue", up to the first row without one.
    if (VMerge(cell) != "restart") return column;
    for (XMLElement* row = cell->Parent()->ToElement()->NextSiblingElement("w:tr"); row;
         row = row->NextSiblingElement("w:tr")) {
        XMLElement* below = CellAtGrid(row, gridStart);
        if (!below || VMerge(below) != "continue") break;
        column.push_back(below);
    }
    return column;
}
}  // namespace

XMLElement* Cell(XMLElement* table, int row, int column)
{
    XMLElement* tr = Row(table, row);
    if (!tr || column < 1) return nullptr;
    const auto cells = Children(tr, "w:tc");
    return column <= static_cast<int>(cells.size()) ? cells[column - 1] : nullptr;
}

void EmptyCell(XMLElement* cell)
{
    XMLElement* keep = cell->FirstChildElement("w:p");
    // The first paragraph is cloned before the cell's children are deleted, and the clone keeps
    // only its w:pPr, so the paragraph formatting survives without the text; a cell without a
    // paragraph gets a new empty one.
    keep = keep ? keep->DeepClone(cell->GetDocument())->ToElement() : cell->GetDocument()->NewElement("w:p");
    for (XMLElement* child = keep->FirstChildElement(); child;) {
        XMLElement* next = child->NextSiblingElement();
        if (std::string(child->Name()) != "w:pPr") keep->DeleteChild(child);
        child = next;
    }
    for (XMLElement* child = cell->FirstChildElement(); child;) {
        // next is read before DeleteChild, which frees the child.
        XMLElement* next = child->NextSiblingElement();
        if (std::string(child->Name()) != "w:tcPr") cell->DeleteChild(child);
        child = next;
    }
    cell->InsertEndChild(keep);
}

bool SplitCell(XMLElement* table, int row, int column, int rows, int columns)
{
    XMLElement* cell = Cell(table, row, column);
    // Rows and columns must each lie in 1..64.
    if (!cell || rows < 1 || columns < 1 || rows > 64 || columns > 64) return false;
    const int start = GridStart(cell), span = Span(cell);
    std::vector<XMLElement*> targets = MergedColumn(cell, start);
    // A vertical merge exactly rows high is unmerged, and its cells become the targets without
    // adding rows.
    if (rows > 1 && static_cast<int>(targets.size()) == rows) {
        for (XMLElement* t : targets) SetVMerge(t, nullptr);
    } else {
        targets = {cell};
        XMLElement* tr = cell->Parent()->ToElement();
        for (int k = 1; k < rows; ++k) {
            // Each copy is inserted right after the original row; the copies are alike, so their
            // order does not matter.
            XMLElement* copy = tr->DeepClone(tr->GetDocument())->ToElement();
            table->InsertAfterChild(tr, copy);
            for (XMLElement* c : Children(copy, "w:tc")) {
                EmptyCell(c);
                // In each copy, the cell at the target's grid start becomes a new target; the
                // others continue the merge of the cell above.
                if (GridStart(c) == start) targets.push_back(c);
                else SetVMerge(c, "continue");
            }
        }
        if (rows > 1)
            for (XMLElement* c : Children(tr, "w:tc"))
                if (c != cell && VMerge(c).empty()) SetVMerge(c, "restart");
        for (XMLElement* t : targets) SetVMerge(t, nullptr);
    }
    // Column splitting runs last, on all targets, so a false from it can come after rows were
    // added.
    return columns == 1 || SplitColumns(table, targets, start, span, columns);
}

bool InsertRows(XMLElement* table, int row, int count)
{
    XMLElement* tr = Row(table, row);
    if (!tr || count < 0) return false;
    for (int k = 0; k < count; ++k) {
        // Each copy goes directly after the original row and keeps its cell properties, spans and
        // merge marks included, with its content emptied; a count of 0 changes nothing.
        XMLElement* copy = tr->DeepClone(tr->GetDocument())->ToElement();
        for (XMLElement* c : Children(copy, "w:tc")) EmptyCell(c);
        table->InsertAfterChild(tr, copy);
    }
    return true;
}

bool MergeCells(XMLElement* table, int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    if (firstRow > lastRow || firstColumn > lastColumn) return false;
    std::vector<XMLElement*> merged;
    for (int r = firstRow; r <= lastRow; ++r) {
        XMLElement* first = Cell(table, r, firstColumn);
        // A row missing its first column ends with false, and the rows above stay merged.
        if (!first) return false;
        const int start = GridStart(first);
        int span = Span(first);
        // Cells are absorbed from the right so that deleting one does not shift the index of those
        // still to come; columns a row lacks are skipped.
        for (int c = lastColumn; c > firstColumn; --c) {
            XMLElement* other = Cell(table, r, c);
            if (!other) continue;
            span += Span(other);
            // Only paragraphs that have text are moved into the first cell.
            for (XMLElement* p : Children(other, "w:p"))
                if (HasText(p)) first->InsertEndChild(p->DeepClone(first->GetDocument()));
            other->Parent()->DeleteChild(other);
        }
        SetSpan(first, span);
        const std::vector<int> bounds = Boundaries(table);
        // The width is reset from the grid when the span fits: MergeCells(1, 6, 1, 6, 2) on two
        // single-column cells gives span 2 and their combined width.
        if (start + span < static_cast<int>(bounds.size())) SetWidth(first, bounds[start + span] - bounds[start]);
        merged.push_back(first);
    }
    // When several rows are given, the merged cells also form one vertical merge that starts at
    // the top row.
    if (merged.size() > 1)
        for (std::size_t i = 0; i < merged.size(); ++i) SetVMerge(merged[i], i == 0 ? "restart" : "continue");
    return true;
}

}  // namespace wordtable
