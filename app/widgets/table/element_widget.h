// A painted cell element shown alone, for screens that place one header or
// cell by itself: it paints the element over its whole rectangle, shows the
// hovered part's cursor and reports clicks.
#pragma once

#include "app/widgets/table/grid_cell.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace qorvi::table {

class ElementWidget final : public QWidget {
  Q_OBJECT

public:
  explicit ElementWidget(std::shared_ptr<const CellElement> element, QWidget* parent = nullptr);

  void setElement(std::shared_ptr<const CellElement> element);
  [[nodiscard]] const std::shared_ptr<const CellElement>& element() const { return _element; }
  // Called with the element's hit part on a click (part -1: no part).
  std::function<void(int part)> onClick;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  std::shared_ptr<const CellElement> _element;
  int _hoveredPart = -1;
  int _pressedPart = -2;
};

}  // namespace qorvi::table
