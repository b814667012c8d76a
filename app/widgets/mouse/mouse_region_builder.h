// Keeps a hovered flag for its child and hands each change to the caller's
// update function (called once at construction with false).
#pragma once

#include "app/widgets/mouse/mouse_region.h"

#include <functional>
#include <optional>

namespace qorvi::ui {

class MouseRegionBuilder : public MouseRegion {
  Q_OBJECT

public:
  using Update = std::function<void(QWidget* child, bool hovered)>;

  // No cursor: the choice is left to the widgets underneath.
  MouseRegionBuilder(QWidget* child, Update update, std::optional<Qt::CursorShape> cursor = std::nullopt,
                     QWidget* parent = nullptr);

protected:
  void hoverChanged() override;

private:
  Update _update;
};

}  // namespace qorvi::ui
