// The explanation of a security's kind badges: one row per badge (its picture
// or glyph and its text), opened from the badge row. A click on a row closes
// the popover through the row's callback.
#pragma once

#include "app/module/utils/quotes/widgets/asset_types.h"

#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::module::quotes {

class AssetsTypeAction final : public QWidget {
  Q_OBJECT

public:
  AssetsTypeAction(AssetKindItem item, std::function<void()> onClick, QWidget* parent = nullptr);

  [[nodiscard]] const AssetKindItem& item() const { return _item; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  AssetKindItem _item;
  std::function<void()> _onClick;
};

class AssetsTypePopover final : public QWidget {
  Q_OBJECT

public:
  // `onAction` runs after a click on any row.
  AssetsTypePopover(std::vector<AssetKindItem> items, std::function<void()> onAction, QWidget* parent = nullptr);

  [[nodiscard]] const std::vector<AssetsTypeAction*>& actions() const { return _actions; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::vector<AssetsTypeAction*> _actions;
};

// A badge's picture, else its glyph, in `box`.
void paintAssetKindItem(QPainter& p, const QRectF& box, const AssetKindItem& item);

}  // namespace qorvi::module::quotes
