#pragma once

class QTableView;

namespace dbw {

// Sizes the grid's columns to their captions and to the widest text of the rows in view. When
// that is wider than the grid, the columns wider than their captions give up room in
// proportion, so that every caption and every column shows. Done again whenever the grid's
// rows are reloaded or its size changes.
void fitColumnsToGrid(QTableView* grid);

} // namespace dbw
