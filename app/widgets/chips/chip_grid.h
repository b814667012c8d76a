// The common ground of the chip groups: a widget that lays its chips out on a
// ChipGridLayout, is only as high as its rows at its width, and animates a
// change of that height over the style's resize time.
#pragma once

#include "app/widgets/chips/chip_grid_layout.h"

#include <QWidget>
#include <memory>

namespace qorvi::animation {
class AnimationController;
}

namespace qorvi::ui {

class ChipGrid : public QWidget {
  Q_OBJECT

public:
  ~ChipGrid() override;

  [[nodiscard]] virtual ChipGridLayout gridLayout() const = 0;
  // The height shown now (between two heights while animating).
  [[nodiscard]] qreal shownHeight() const { return _shown; }

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  explicit ChipGrid(QWidget* parent);

  // The chips changed in number or shape: the height follows, animated.
  void relayout();
  void resizeEvent(QResizeEvent* event) override;

private:
  void animateTo(qreal target);

  qreal _shown = -1;
  qreal _from = 0;
  qreal _target = -1;
  std::unique_ptr<animation::AnimationController> _resize;
};

}  // namespace qorvi::ui
