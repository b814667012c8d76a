// What a tree map hands down to its nodes: the configuration shared by every
// node, and each node's own frame.
#pragma once

#include <QRectF>
#include <chrono>

namespace qorvi::charts {

struct TreeMapConfig {
  std::chrono::milliseconds duration{250};
  double spacing = 2;

  // A new configuration never rebuilds the nodes below it.
  [[nodiscard]] bool updateShouldNotify(const TreeMapConfig&) const { return false; }
  friend bool operator==(const TreeMapConfig&, const TreeMapConfig&) = default;
};

// A node's rectangle in the coordinates of the whole tree map.
struct NodeFrame {
  QRectF rect;

  // The content below is rebuilt only when the rectangle differs.
  [[nodiscard]] bool updateShouldNotify(const NodeFrame& previous) const { return rect != previous.rect; }
  friend bool operator==(const NodeFrame&, const NodeFrame&) = default;
};

}  // namespace qorvi::charts
