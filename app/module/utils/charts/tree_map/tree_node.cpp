#include "app/module/utils/charts/tree_map/tree_node.h"

#include <algorithm>
#include <cmath>

namespace qorvi::charts {

namespace {

// A weight a layout can use: negative or not finite counts as 0.
double usable(double weight) { return std::isfinite(weight) && weight > 0 ? weight : 0.0; }

struct Weighted {
  const TreeNode* node = nullptr;
  double weight = 0;
};

// The children that weigh something, in their given order.
std::vector<Weighted> weighted(const std::optional<TreeNodeList>& children) {
  std::vector<Weighted> out;
  if (!children) return out;
  out.reserve(children->size());
  for (const TreeNodePtr& child : *children) {
    if (!child) continue;
    const double w = treeValue(*child);
    if (w > 0) out.push_back({child.get(), w});
  }
  return out;
}

double total(const std::vector<Weighted>& items) {
  double sum = 0;
  for (const Weighted& item : items) sum += item.weight;
  return sum;
}

// Splits `frame` along one axis between weights, `g` apart, calling `place`
// with each share's frame. Nothing when the total is not positive.
template <class Place>
void split(const QRectF& frame, bool horizontal, double g, const std::vector<double>& weights, Place&& place) {
  double sum = 0;
  for (double w : weights) sum += w;
  if (!(sum > 0) || !std::isfinite(sum)) return;
  const auto n = static_cast<double>(weights.size());
  const double length = std::max(0.0, horizontal ? frame.width() : frame.height());
  // A frame too short for its gaps narrows them: the parts stay inside it.
  if (n > 1) g = std::min(g, length / (n - 1));
  const double room = std::max(0.0, length - (n - 1) * g);
  double at = horizontal ? frame.left() : frame.top();
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const double share = room * weights[i] / sum;
    const QRectF part = horizontal ? QRectF(QPointF(at, frame.top()), QPointF(at + share, frame.bottom()))
                                   : QRectF(QPointF(frame.left(), at), QPointF(frame.right(), at + share));
    place(i, part);
    at += share + g;
  }
}

void splitNodes(const std::vector<Weighted>& items, const NodeFrame& frame, const TreeMapConfig& config,
                bool horizontal, std::vector<LeafPlacement>& out) {
  std::vector<double> weights;
  weights.reserve(items.size());
  for (const Weighted& item : items) weights.push_back(item.weight);
  split(frame.rect, horizontal, config.spacing, weights,
        [&](std::size_t i, const QRectF& part) { items[i].node->layout(NodeFrame{part}, config, out); });
}

// One level of a FlatNode: `items` weigh something each.
void arrangeFlat(std::vector<Weighted> items, const NodeFrame& frame, const TreeMapConfig& config,
                 std::vector<LeafPlacement>& out) {
  // Largest first; equal weights end up in the reverse of their given order.
  std::stable_sort(items.begin(), items.end(), [](const Weighted& a, const Weighted& b) { return a.weight < b.weight; });
  std::reverse(items.begin(), items.end());
  if (items.empty()) return;
  if (items.size() == 1) {
    items.front().node->layout(frame, config, out);
    return;
  }
  std::vector<double> weights;
  weights.reserve(items.size());
  for (const Weighted& item : items) weights.push_back(item.weight);
  const auto at = static_cast<std::ptrdiff_t>(FlatNode::splitPoint(weights));
  std::vector<Weighted> first(items.begin(), items.begin() + at);
  std::vector<Weighted> second(items.begin() + at, items.end());
  const bool horizontal = frame.rect.width() > frame.rect.height();
  split(frame.rect, horizontal, config.spacing, {total(first), total(second)}, [&](std::size_t i, const QRectF& part) {
    arrangeFlat(i == 0 ? std::move(first) : std::move(second), NodeFrame{part}, config, out);
  });
}

}  // namespace

double treeValue(const TreeNode& node) {
  const auto& children = node.children();
  if (children && children->empty()) return 0;
  if (const auto value = node.value()) return usable(*value);
  double sum = 0;
  if (children) {
    for (const TreeNodePtr& child : *children) {
      if (child) sum += treeValue(*child);
    }
  }
  return usable(sum);
}

void HNode::layout(const NodeFrame& frame, const TreeMapConfig& config, std::vector<LeafPlacement>& out) const {
  splitNodes(weighted(children()), frame, config, true, out);
}

void VNode::layout(const NodeFrame& frame, const TreeMapConfig& config, std::vector<LeafPlacement>& out) const {
  splitNodes(weighted(children()), frame, config, false, out);
}

std::size_t FlatNode::splitPoint(const std::vector<double>& weights) {
  const std::size_t n = weights.size();
  if (n < 2) return n;
  double sum = 0;
  for (double w : weights) sum += w;
  const double half = sum / 2;
  double running = 0;
  std::size_t at = 0;
  for (std::size_t k = 0; k < n; ++k) {
    running += weights[k];
    if (running >= half) {
      at = running - half > weights[k] / 2 ? k + 1 : k;
      break;
    }
  }
  return std::clamp<std::size_t>(at, 1, n - 1);
}

void FlatNode::layout(const NodeFrame& frame, const TreeMapConfig& config, std::vector<LeafPlacement>& out) const {
  arrangeFlat(weighted(children()), frame, config, out);
}

void LeafNode::layout(const NodeFrame& frame, const TreeMapConfig&, std::vector<LeafPlacement>& out) const {
  out.push_back({this, frame});
}

}  // namespace qorvi::charts
