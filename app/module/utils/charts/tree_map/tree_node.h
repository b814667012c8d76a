// The nodes of a tree map: weighted rectangles nested to fill a box. An HNode
// splits its frame left to right, a VNode top to bottom, a FlatNode arranges
// one level of children by weight into alternating halves, a LeafNode shows a
// caller's tile and an EmptyNode shows nothing.
//
// Weights that are negative, not finite, or in a split whose total is not
// positive count as 0: such tiles are dropped rather than given negative or
// NaN sizes.
#pragma once

#include "app/module/utils/charts/tree_map/tree_map_config.h"

#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace qorvi::charts {

class TreeNode;
using TreeNodePtr = std::shared_ptr<const TreeNode>;
using TreeNodeList = std::vector<TreeNodePtr>;

// The tile of a leaf: given the widget shown for the same key before (or
// null), the widget to show now (it may return the same one, updated).
using TileBuilder = std::function<QWidget*(QWidget* previous)>;

// Where one leaf's tile goes.
struct LeafPlacement {
  const class LeafNode* leaf = nullptr;
  NodeFrame frame;
};

class TreeNode {
public:
  virtual ~TreeNode() = default;

  [[nodiscard]] const std::optional<TreeNodeList>& children() const { return _children; }
  [[nodiscard]] const TileBuilder& tile() const { return _tile; }
  [[nodiscard]] std::optional<double> value() const { return _value; }

  // Appends the placements of every leaf under this node within `frame`.
  virtual void layout(const NodeFrame& frame, const TreeMapConfig& config, std::vector<LeafPlacement>& out) const = 0;

protected:
  TreeNode(std::optional<TreeNodeList> children, TileBuilder tile, std::optional<double> value)
      : _children(std::move(children)), _tile(std::move(tile)), _value(value) {}

private:
  std::optional<TreeNodeList> _children;
  TileBuilder _tile;
  std::optional<double> _value;
};

// 0 for an empty children list; otherwise the node's value when it has one;
// otherwise the sum of its children's weights. Never negative, never NaN.
[[nodiscard]] double treeValue(const TreeNode& node);

class HNode final : public TreeNode {
public:
  explicit HNode(TreeNodeList children, std::optional<double> value = std::nullopt)
      : TreeNode(std::move(children), {}, value) {}
  void layout(const NodeFrame& frame, const TreeMapConfig& config, std::vector<LeafPlacement>& out) const override;
};

class VNode final : public TreeNode {
public:
  explicit VNode(TreeNodeList children, std::optional<double> value = std::nullopt)
      : TreeNode(std::move(children), {}, value) {}
  void layout(const NodeFrame& frame, const TreeMapConfig& config, std::vector<LeafPlacement>& out) const override;
};

class FlatNode final : public TreeNode {
public:
  explicit FlatNode(TreeNodeList children, std::optional<double> value = std::nullopt)
      : TreeNode(std::move(children), {}, value) {}
  void layout(const NodeFrame& frame, const TreeMapConfig& config, std::vector<LeafPlacement>& out) const override;

  // The split point of weights ordered largest first: the first group is
  // [0, split). Clamped to 1 .. n − 1 (n ≥ 2).
  [[nodiscard]] static std::size_t splitPoint(const std::vector<double>& weights);
};

class LeafNode final : public TreeNode {
public:
  // `key` keeps a tile's widget (and its motion) across rebuilds.
  LeafNode(QString key, double value, TileBuilder tile)
      : TreeNode(std::nullopt, std::move(tile), value), _key(std::move(key)) {}
  [[nodiscard]] const QString& key() const { return _key; }
  void layout(const NodeFrame& frame, const TreeMapConfig& config, std::vector<LeafPlacement>& out) const override;

private:
  QString _key;
};

class EmptyNode final : public TreeNode {
public:
  EmptyNode() : TreeNode(TreeNodeList{}, {}, std::nullopt) {}
  void layout(const NodeFrame&, const TreeMapConfig&, std::vector<LeafPlacement>&) const override {}
};

}  // namespace qorvi::charts
