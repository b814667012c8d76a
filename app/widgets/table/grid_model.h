// The rows a GridView shows, read by row and column index. The owner resolves
// its column keys once per data change, so filling a cell does no key lookup.
#pragma once

#include "app/widgets/table/grid_cell.h"

#include <QString>

namespace qorvi::table {

class GridModel {
public:
  virtual ~GridModel() = default;
  [[nodiscard]] virtual int rowCount() const = 0;
  // Fills `out` (cleared by the caller) with the body cell.
  virtual void cell(int row, int column, GridCell& out) const = 0;
  // Fills `out` with the header cell; none by default.
  virtual void headerCell(int column, GridCell& out) const { (void)column, (void)out; }
  // What the row shows (the security), for flashes that must follow it
  // across sorting; empty: rows have no identity.
  [[nodiscard]] virtual QString rowIdentity(int row) const {
    (void)row;
    return {};
  }
};

}  // namespace qorvi::table
