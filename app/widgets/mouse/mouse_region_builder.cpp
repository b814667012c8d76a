#include "app/widgets/mouse/mouse_region_builder.h"

namespace qorvi::ui {

MouseRegionBuilder::MouseRegionBuilder(QWidget* child, Update update, std::optional<Qt::CursorShape> cursor,
                                       QWidget* parent)
    : MouseRegion(child, parent), _update(std::move(update)) {
  if (cursor) setCursor(*cursor);
  if (_update) _update(this->child(), false);
}

void MouseRegionBuilder::hoverChanged() {
  if (_update) _update(child(), isHovered());
}

}  // namespace qorvi::ui
