// A tree of weighted nodes laid out as nested rectangles filling the widget;
// each leaf shows its tile, whose area follows the leaf's weight. A new tree
// or a new size lays the tree out once; tiles whose frame changed then move
// and resize over the configured duration on the window's frame clock, and
// those frames only interpolate geometry: nothing is laid out again. Tiles
// that would pass over one another on the way (a new order, a new cut) take
// their new frames at once: the tiles never overlap.
#pragma once

#include "app/module/utils/charts/tree_map/tree_node.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <memory>
#include <vector>

namespace qorvi::animation {
class AnimationController;
}
namespace qorvi::frame {
class FrameClock;
}

namespace qorvi::charts {

class TreeMap final : public QWidget {
  Q_OBJECT

public:
  struct Params {
    TreeNodePtr root;
    TreeMapConfig config;
    // The clock the moves run on; null: the window's frame clock.
    frame::FrameClock* frameClock = nullptr;
  };

  explicit TreeMap(Params params, QWidget* parent = nullptr);
  ~TreeMap() override;

  // A new tree: laid out at once, changed tiles move to their new frames.
  void setRoot(TreeNodePtr root);
  void setConfig(const TreeMapConfig& config);
  [[nodiscard]] const Params& params() const { return _params; }

  // Where each leaf goes, in layout order, after the last layout.
  [[nodiscard]] const std::vector<LeafPlacement>& placements() const { return _placements; }
  // The widget showing the leaf of `key`, or null.
  [[nodiscard]] QWidget* tileOf(const QString& key) const;
  [[nodiscard]] int layoutCount() const { return _layouts; }
  [[nodiscard]] bool isMoving() const;

  // The whole tree laid out in `box` (no widget needed: benches, tests).
  [[nodiscard]] static std::vector<LeafPlacement> layoutTree(const TreeNode& root, QSizeF box,
                                                             const TreeMapConfig& config);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  struct Tile {
    QPointer<QWidget> widget;
    QRectF from;
    QRectF to;
    QRectF now;  // where it stood at the last layout
  };

  void relayout();
  // Whether the tiles, moving straight from `from` to `to`, would overlap.
  [[nodiscard]] bool movesCross() const;
  void onMove(double t);
  [[nodiscard]] animation::AnimationController& controller();

  Params _params;
  std::vector<LeafPlacement> _placements;
  QHash<QString, Tile> _tiles;
  std::unique_ptr<animation::AnimationController> _controller;
  int _layouts = 0;
};

}  // namespace qorvi::charts
