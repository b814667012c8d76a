// The vertical extents of a table's rows (each row's height with its
// separator), kept so that a row's offset, the row at an offset and the total
// are O(1) for uniform rows and O(log n) otherwise (a Fenwick tree over the
// extents). Rows may carry an extra block below them (an expanded row's
// content), which belongs to the row's extent.
#pragma once

#include <functional>
#include <map>
#include <vector>

namespace qorvi::table {

class RowExtents final {
public:
  // Every row `extent` high.
  void setUniform(int count, double extent);
  // Row r is extentOf(r) high; read once here.
  void setFunction(int count, const std::function<double(int)>& extentOf);
  // Rows start at `initial`; grow() raises one (measured rows only grow).
  void setMeasured(int count, double initial) {
    setUniform(count, initial);
    _measured = true;
  }
  // Raises row `row` to `extent` when it is larger; true when it changed.
  bool grow(int row, double extent);
  // Sets the block below `row` (0 removes it).
  void setExtra(int row, double extra);

  [[nodiscard]] int count() const { return _count; }
  [[nodiscard]] double total() const;
  // The top of `row` (row == count: the end).
  [[nodiscard]] double offsetOf(int row) const;
  // Extent of `row`, its extra block included.
  [[nodiscard]] double extentOf(int row) const;
  [[nodiscard]] double extraOf(int row) const;
  // The row that covers `y`, clamped to [0, count - 1]; -1 without rows.
  [[nodiscard]] int rowAt(double y) const;

private:
  [[nodiscard]] bool uniform() const { return _tree.empty(); }
  void toTree();
  void add(int row, double delta);
  [[nodiscard]] double prefix(int rows) const;

  int _count = 0;
  double _extent = 0;
  bool _measured = false;
  std::map<int, double> _extras;
  // Fenwick tree (1-based) and the plain extents, once rows differ.
  std::vector<double> _tree;
  std::vector<double> _rows;
};

}  // namespace qorvi::table
