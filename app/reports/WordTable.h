#pragma once
// Operations on one WordprocessingML table (w:tbl): cells by (row, column)
// from 1, where a cell spanning several grid columns counts once.
#include <tinyxml2.h>

namespace wordtable {

using tinyxml2::XMLElement;

XMLElement* Cell(XMLElement* table, int row, int column);
// Replaces the cell's content by its first paragraph, emptied; keeps the cell properties.
void EmptyCell(XMLElement* cell);
bool SplitCell(XMLElement* table, int row, int column, int rows, int columns);
bool InsertRows(XMLElement* table, int row, int count);
bool MergeCells(XMLElement* table, int firstRow, int firstColumn, int lastRow, int lastColumn);

}  // namespace wordtable
