#include "app/widgets/table/row_extents.h"

#include <algorithm>

namespace qorvi::table {

void RowExtents::setUniform(int count, double extent) {
  _count = std::max(0, count);
  _extent = extent;
  _measured = false;
  _extras.clear();
  _tree.clear();
  _rows.clear();
}

void RowExtents::setFunction(int count, const std::function<double(int)>& extentOf) {
  setUniform(count, 0);
  _rows.resize(static_cast<std::size_t>(_count));
  for (int r = 0; r < _count; ++r) _rows[static_cast<std::size_t>(r)] = extentOf(r);
  _tree.assign(static_cast<std::size_t>(_count) + 1, 0.0);
  // Linear build of the tree.
  for (int i = 1; i <= _count; ++i) {
    _tree[static_cast<std::size_t>(i)] += _rows[static_cast<std::size_t>(i - 1)];
    const int parent = i + (i & -i);
    if (parent <= _count) _tree[static_cast<std::size_t>(parent)] += _tree[static_cast<std::size_t>(i)];
  }
}

void RowExtents::toTree() {
  const double extent = _extent;
  auto extras = std::move(_extras);
  const bool measured = _measured;
  setFunction(_count, [extent](int) { return extent; });
  _measured = measured;
  for (const auto& [row, extra] : extras) {
    _extras[row] = extra;
    add(row, extra);
  }
}

void RowExtents::add(int row, double delta) {
  for (int i = row + 1; i <= _count; i += i & -i) _tree[static_cast<std::size_t>(i)] += delta;
}

double RowExtents::prefix(int rows) const {
  double sum = 0;
  for (int i = rows; i > 0; i -= i & -i) sum += _tree[static_cast<std::size_t>(i)];
  return sum;
}

bool RowExtents::grow(int row, double extent) {
  if (row < 0 || row >= _count) return false;
  if (uniform()) {
    if (extent <= _extent) return false;
    toTree();
  }
  auto& current = _rows[static_cast<std::size_t>(row)];
  if (extent <= current) return false;
  add(row, extent - current);
  current = extent;
  return true;
}

void RowExtents::setExtra(int row, double extra) {
  if (row < 0 || row >= _count) return;
  const double old = extraOf(row);
  if (old == extra) return;
  if (extra == 0) {
    _extras.erase(row);
  } else {
    _extras[row] = extra;
  }
  if (!uniform()) add(row, extra - old);
}

double RowExtents::extraOf(int row) const {
  const auto it = _extras.find(row);
  return it == _extras.end() ? 0.0 : it->second;
}

double RowExtents::total() const { return offsetOf(_count); }

double RowExtents::offsetOf(int row) const {
  row = std::clamp(row, 0, _count);
  if (!uniform()) return prefix(row);
  double y = row * _extent;
  for (const auto& [r, extra] : _extras) {
    if (r >= row) break;
    y += extra;
  }
  return y;
}

double RowExtents::extentOf(int row) const {
  if (row < 0 || row >= _count) return 0;
  if (!uniform()) return _rows[static_cast<std::size_t>(row)] + extraOf(row);
  return _extent + extraOf(row);
}

int RowExtents::rowAt(double y) const {
  if (_count == 0) return -1;
  if (y <= 0) return 0;
  if (uniform()) {
    // Walk past the extra blocks above y; there are few.
    double shift = 0;
    for (const auto& [r, extra] : _extras) {
      const double rowEnd = (r + 1) * _extent + shift + extra;
      if (y < (r + 1) * _extent + shift) break;
      if (y < rowEnd) return r;
      shift += extra;
    }
    const int row = _extent > 0 ? static_cast<int>((y - shift) / _extent) : 0;
    return std::clamp(row, 0, _count - 1);
  }
  // Largest prefix not above y.
  int pos = 0;
  double rest = y;
  int step = 1;
  while (step * 2 <= _count) step *= 2;
  for (; step > 0; step /= 2) {
    const int next = pos + step;
    if (next <= _count && _tree[static_cast<std::size_t>(next)] <= rest) {
      pos = next;
      rest -= _tree[static_cast<std::size_t>(next)];
    }
  }
  return std::clamp(pos, 0, _count - 1);
}

}  // namespace qorvi::table
