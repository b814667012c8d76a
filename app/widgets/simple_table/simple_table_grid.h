// What the box and the sliver forms of the simple table share: the grid's
// columns and rows built from the options, and the cells from the builders.
//
// Grid columns: the row header, the left inset, the data columns (with
// spreading gaps between them when rows do not scroll), the right inset.
// Grid rows: the top inset, then the body rows.
#pragma once

#include "app/widgets/simple_table/simple_table.h"
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"

#include <functional>

namespace qorvi::simple_table::detail {

inline constexpr int kRowHeaderColumn = 0;

// The data column shown in grid column `gridColumn`; -1 for the others.
[[nodiscard]] int dataColumnOf(const SimpleTable::Options& o, int gridColumn);

class SimpleTableModel final : public table::GridModel {
public:
  explicit SimpleTableModel(const SimpleTable::Options* options, bool rows = true) : _o(options), _rows(rows) {}
  [[nodiscard]] int rowCount() const override { return _rows ? _o->rowCount + 1 : 0; }
  void cell(int row, int column, table::GridCell& out) const override;
  void headerCell(int column, table::GridCell& out) const override;
  // The grid's row 0 is the top inset, no body row.
  [[nodiscard]] QString rowIdentity(int row) const override {
    return _rows && row > 0 && _o->rowIdentity ? _o->rowIdentity(row - 1) : QString();
  }

private:
  const SimpleTable::Options* _o;
  bool _rows;
};

// The grid for the options; `maskShown` tells whether the header's right
// fade is to be painted now, `themeOwner` where the theme comes from.
[[nodiscard]] table::GridSpec simpleTableSpec(const SimpleTable::Options& o, std::function<bool()> maskShown,
                                              const QWidget* themeOwner);
// The block after the last row (the footer and the bottom inset); null when
// there is neither.
[[nodiscard]] QWidget* simpleTableFooter(const SimpleTable::Options& o);
// Whether the fade shows for the sideways offset of `view`: at first and
// whenever the data part is not within reach of its end.
[[nodiscard]] bool rightMaskShown(const SimpleTable::Options& o, const table::GridView& view);

}  // namespace qorvi::simple_table::detail
