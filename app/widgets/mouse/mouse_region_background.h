// The child on a fill with curved corners that takes the hover colour while
// the pointer is over it; hand cursor.
#pragma once

#include "app/widgets/common/themed_color.h"
#include "app/widgets/mouse/mouse_region.h"

namespace qorvi::ui {

class MouseRegionBackground final : public MouseRegion {
  Q_OBJECT

public:
  MouseRegionBackground(QWidget* child, ThemedColor color, ThemedColor hoverColor, qreal radius = 0,
                        QWidget* parent = nullptr);

  [[nodiscard]] QColor currentColor() const;

protected:
  void hoverChanged() override { update(); }
  void paintEvent(QPaintEvent* event) override;

private:
  ThemedColor _color;
  ThemedColor _hoverColor;
  qreal _radius;
};

}  // namespace qorvi::ui
