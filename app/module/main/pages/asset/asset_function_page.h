// The function grid of the asset-details strip: 494 wide, five square cells
// a row, each a 48-point circle in the tile's colour with its glyph or
// picture in white and the caption under it (one line, elided). The view
// paints the cells, tracks the hover and runs a cell's action on a click.
#pragma once

#include "app/core/utils/throttle.h"

#include <QWidget>
#include <memory>

namespace qorvi::module::main {

class AssetFunctionViewModel;

class AssetFunctionPage final : public QWidget {
  Q_OBJECT

public:
  explicit AssetFunctionPage(AssetFunctionViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] int cellCount() const;
  [[nodiscard]] QRectF cellRect(int index) const;
  [[nodiscard]] int cellAt(QPointF pos) const;
  [[nodiscard]] int hoveredCell() const { return _hovered; }
  // The caption as painted (elided to the cell).
  [[nodiscard]] QString shownTitle(int index) const;
  // A click on the cell.
  void activate(int index);

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void setHovered(int index);
  [[nodiscard]] qreal cellSide() const;

  AssetFunctionViewModel& _model;
  int _hovered = -1;
  int _pressed = -1;
  // A double click opens one window.
  core::Throttle _clicks;
};

// Makes the tiles' view model, fills it and shows the grid.
class AssetFunctionContainer final : public QWidget {
  Q_OBJECT

public:
  explicit AssetFunctionContainer(QWidget* parent = nullptr);
  ~AssetFunctionContainer() override;

  [[nodiscard]] AssetFunctionViewModel& viewModel() const { return *_model; }
  [[nodiscard]] AssetFunctionPage* page() const { return _page; }

private:
  std::unique_ptr<AssetFunctionViewModel> _model;
  AssetFunctionPage* _page;
};

}  // namespace qorvi::module::main
