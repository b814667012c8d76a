// The rounded bottom panel of the K-line settings: the child stretched to the
// panel's width below a 38-px top margin, and a close mark over the top-right
// corner that pops the route. The free area above it pops the route too.
#pragma once

#include "app/widgets/sheet/sliding_panel.h"

namespace qorvi::ui {

class BottomSheetContainer final : public SlidingPanel {
  Q_OBJECT

public:
  // The child becomes the container's.
  explicit BottomSheetContainer(QWidget* child, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* closeButton() const { return _close; }
  [[nodiscard]] QWidget* child() const { return _child; }

private:
  QWidget* _child;
  QWidget* _close;
};

}  // namespace qorvi::ui
