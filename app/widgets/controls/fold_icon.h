// The fold arrow of page headers: a glyph chosen by the fold direction,
// upright in the hint colour while expanded, turned half round in the accent
// colour while collapsed. A press runs the page's action, which flips its own
// fold state and passes the new one back.
#pragma once

#include "app/core/enums/component_enums.h"
#include "app/widgets/mouse/mouse_region.h"

#include <functional>

namespace qorvi::ui {

class FoldIcon final : public MouseRegion {
  Q_OBJECT

public:
  FoldIcon(core::FoldDirection direction, std::function<void()> onPressed, bool expanded, QWidget* parent = nullptr);

  void setExpanded(bool expanded);
  [[nodiscard]] bool expanded() const { return _expanded; }
  [[nodiscard]] char32_t glyph() const;
  [[nodiscard]] qreal rotation() const { return _expanded ? 0 : 180; }
  [[nodiscard]] QColor glyphColor() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void tap() override;
  void paintEvent(QPaintEvent* event) override;

private:
  core::FoldDirection _direction;
  std::function<void()> _onPressed;
  bool _expanded;
};

}  // namespace qorvi::ui
