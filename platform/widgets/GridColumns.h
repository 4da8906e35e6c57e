#pragma once

class QTableView;

namespace dbw {

// The widest a column grows for its cells: 40 characters of the grid's font. Longer texts are
// cut; a caption always shows whole.
int widestCellCap(const QTableView* grid);

// Sizes each column of the grid to its caption and its widest cell (up to widestCellCap), read
// from the rows in view and a few hundred around them; the last column takes the room left.
// Columns that do not all fit keep their widths: the grid scrolls sideways and the first ones
// stay in view. Done now, and again whenever the rows are reloaded or the grid's size changes
// (reloads that follow one another quickly, as a search's keys make them, widen for the rows in
// view at once and are measured wholly once they pause); rows changed or added widen the columns
// their cells need. A grid whose cells change behind its model's back calls it again.
void fitColumnsToGrid(QTableView* grid);

// Widens the columns that the cells of the rows in view need (only the given column, when one is
// given), the others as they were: for a grid whose cells of a few rows changed behind its
// model's back. Fits wholly when not yet fitted.
void widenColumnsForRowsInView(QTableView* grid, int onlyColumn = -1);

// The width the grid needs to show every column so, with its frame and a vertical scroll bar.
int fittedWidth(const QTableView* grid);

} // namespace dbw
