// A filled line: horizontal (thickness high, as wide as its parent gives, the
// margin's left and right kept) or vertical (thickness wide, the margin's top
// and bottom kept). Sub-pixel thicknesses are drawn as they are.
#pragma once

#include "app/core/enums/component_enums.h"
#include "app/widgets/common/themed_color.h"

#include <QMarginsF>
#include <QWidget>

namespace qorvi::ui {

class SimpleDivider final : public QWidget {
  Q_OBJECT

public:
  SimpleDivider(core::SimpleDividerDirection direction, qreal thickness, QMarginsF margin, ThemedColor color,
                QWidget* parent = nullptr);

  [[nodiscard]] core::SimpleDividerDirection direction() const { return _direction; }
  [[nodiscard]] qreal thickness() const { return _thickness; }
  // The margin in force: the cross-axis sides set to 0.
  [[nodiscard]] QMarginsF effectiveMargin() const;
  // The filled line in this widget's coordinates.
  [[nodiscard]] QRectF lineRect() const;
  [[nodiscard]] QColor colorNow() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  core::SimpleDividerDirection _direction;
  qreal _thickness;
  QMarginsF _margin;
  ThemedColor _color;
};

// The 0.5-px horizontal rule in `primaryDivider`.
SimpleDivider* qorvDivider(QWidget* parent = nullptr);

}  // namespace qorvi::ui
