#include "app/module/utils/charts/tree_map/tree_map.h"

#include "animation/animation_controller.h"
#include "frame/frame_clock.h"

#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace qorvi::charts {

namespace {

// Neighbouring tiles share their rounded edges, so the spacing stays even.
QRect pixelRect(const QRectF& r) {
  const int left = int(std::lround(r.left()));
  const int top = int(std::lround(r.top()));
  return {left, top, std::max(0, int(std::lround(r.right())) - left), std::max(0, int(std::lround(r.bottom())) - top)};
}

QRectF lerp(const QRectF& a, const QRectF& b, double t) {
  const auto mix = [t](double x, double y) { return x + (y - x) * t; };
  return QRectF(QPointF(mix(a.left(), b.left()), mix(a.top(), b.top())),
                QPointF(mix(a.right(), b.right()), mix(a.bottom(), b.bottom())));
}

// Whether two tiles moving straight from `a0` to `a1` and from `b0` to `b1`
// at the same pace cover a common area at some moment. Every edge moves
// linearly, so each condition of an overlap holds on one interval of time.
bool meetOnTheWay(const QRectF& a0, const QRectF& a1, const QRectF& b0, const QRectF& b1) {
  constexpr double kTouch = 1e-6;  // shared edges do not count
  double lo = 0;
  double hi = 1;
  // Holds while (p0 + (p1 − p0) t) − (q0 + (q1 − q0) t) > kTouch.
  const auto keepAbove = [&](double p0, double p1, double q0, double q1) {
    const double at0 = p0 - q0 - kTouch;
    const double slope = (p1 - q1) - (p0 - q0);
    if (slope == 0) {
      if (at0 <= 0) hi = lo;
    } else if (slope > 0) {
      lo = std::max(lo, -at0 / slope);
    } else {
      hi = std::min(hi, -at0 / slope);
    }
  };
  keepAbove(b0.right(), b1.right(), a0.left(), a1.left());
  keepAbove(a0.right(), a1.right(), b0.left(), b1.left());
  keepAbove(b0.bottom(), b1.bottom(), a0.top(), a1.top());
  keepAbove(a0.bottom(), a1.bottom(), b0.top(), b1.top());
  return lo < hi;
}

}  // namespace

TreeMap::TreeMap(Params params, QWidget* parent) : QWidget(parent), _params(std::move(params)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

TreeMap::~TreeMap() = default;

std::vector<LeafPlacement> TreeMap::layoutTree(const TreeNode& root, QSizeF box, const TreeMapConfig& config) {
  std::vector<LeafPlacement> out;
  root.layout(NodeFrame{QRectF(QPointF(0, 0), box)}, config, out);
  return out;
}

void TreeMap::setRoot(TreeNodePtr root) {
  _params.root = std::move(root);
  relayout();
}

void TreeMap::setConfig(const TreeMapConfig& config) {
  const bool spacingChanged = config.spacing != _params.config.spacing;
  _params.config = config;
  if (_controller) _controller->setDuration(config.duration);
  // The spacing is read by the layout; a changed one needs a new layout.
  if (spacingChanged) relayout();
}

QWidget* TreeMap::tileOf(const QString& key) const {
  const auto it = _tiles.constFind(key);
  return it == _tiles.constEnd() ? nullptr : it->widget.data();
}

bool TreeMap::isMoving() const { return _controller && _controller->isAnimating(); }

animation::AnimationController& TreeMap::controller() {
  if (!_controller) {
    frame::FrameClock& clock = _params.frameClock ? *_params.frameClock : frame::FrameClock::of(this);
    _controller = std::make_unique<animation::AnimationController>(clock, _params.config.duration);
    connect(_controller.get(), &animation::AnimationController::valueChanged, this, [this](double t) { onMove(t); });
  }
  return *_controller;
}

void TreeMap::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void TreeMap::relayout() {
  ++_layouts;
  _placements.clear();
  if (_params.root) _placements = layoutTree(*_params.root, QSizeF(size()), _params.config);
  // Where a moving tile is now: its next move starts from there.
  const double t = _controller ? _controller->value() : 1.0;
  QHash<QString, Tile> next;
  next.reserve(qsizetype(_placements.size()));
  bool moving = false;
  for (const LeafPlacement& placement : _placements) {
    const LeafNode& leaf = *placement.leaf;
    const QRectF target = placement.frame.rect;
    Tile tile;
    QWidget* previous = nullptr;
    if (auto it = _tiles.find(leaf.key()); it != _tiles.end()) {
      tile = *it;
      previous = tile.widget.data();
      _tiles.erase(it);
    }
    QWidget* widget = leaf.tile() ? leaf.tile()(previous) : nullptr;
    if (previous && widget != previous) {
      previous->hide();
      previous->deleteLater();
    }
    if (!widget) continue;
    if (widget->parentWidget() != this) widget->setParent(this);
    if (widget == previous) {
      tile.now = isMoving() ? lerp(tile.from, tile.to, t) : tile.to;
      if (NodeFrame{target}.updateShouldNotify(NodeFrame{tile.to})) {
        tile.to = target;
        moving = true;
      }
    } else {
      // A new tile appears at its frame.
      tile = {widget, target, target, target};
      widget->setGeometry(pixelRect(target));
    }
    tile.widget = widget;
    widget->show();
    next.insert(leaf.key(), tile);
  }
  // Gone at once: a tile left in place until deleted would lie under the new ones.
  for (const Tile& gone : std::as_const(_tiles)) {
    if (!gone.widget) continue;
    gone.widget->hide();
    gone.widget->deleteLater();
  }
  _tiles = std::move(next);
  if (!moving) return;
  // Every tile runs its next stretch from where it stands now.
  for (Tile& tile : _tiles) tile.from = tile.now;
  if (movesCross()) {
    // Tiles that change places would pass over one another: they take their
    // new frames at once, so the map is a tiling at every frame.
    if (_controller) _controller->setValue(1);
    for (Tile& tile : _tiles) {
      tile.from = tile.to;
      if (tile.widget) tile.widget->setGeometry(pixelRect(tile.to));
    }
    return;
  }
  animation::AnimationController& c = controller();
  c.setValue(0);
  c.forward();
}

bool TreeMap::movesCross() const {
  std::vector<const Tile*> tiles;
  tiles.reserve(std::size_t(_tiles.size()));
  for (const Tile& tile : _tiles) tiles.push_back(&tile);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    for (std::size_t j = i + 1; j < tiles.size(); ++j) {
      if (meetOnTheWay(tiles[i]->from, tiles[i]->to, tiles[j]->from, tiles[j]->to)) return true;
    }
  }
  return false;
}

void TreeMap::onMove(double t) {
  for (const Tile& tile : std::as_const(_tiles)) {
    if (tile.widget) tile.widget->setGeometry(pixelRect(lerp(tile.from, tile.to, t)));
  }
}

}  // namespace qorvi::charts
