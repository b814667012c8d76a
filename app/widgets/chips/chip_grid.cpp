#include "app/widgets/chips/chip_grid.h"

#include "animation/animation_controller.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "frame/frame_clock.h"

#include <QResizeEvent>
#include <cmath>

namespace qorvi::ui {

namespace {
constexpr int kDefaultChipGridWidth = 360;
}

ChipGrid::ChipGrid(QWidget* parent) : QWidget(parent) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

ChipGrid::~ChipGrid() = default;

int ChipGrid::heightForWidth(int width) const {
  if (_resize && _resize->isAnimating()) return static_cast<int>(std::ceil(_shown));
  return static_cast<int>(std::ceil(gridLayout().height(width)));
}

QSize ChipGrid::sizeHint() const {
  const int w = width() > 0 ? width() : kDefaultChipGridWidth;
  return {w, heightForWidth(w)};
}

QSize ChipGrid::minimumSizeHint() const { return {0, heightForWidth(width())}; }

void ChipGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void ChipGrid::relayout() {
  const qreal target = gridLayout().height(width());
  // Only a change the user can see is animated; the first layout jumps.
  if (_shown < 0 || width() <= 0 || !isVisible()) {
    _shown = target;
    _target = target;
    updateGeometry();
    return;
  }
  if (target != _target) animateTo(target);
  update();
}

void ChipGrid::animateTo(qreal target) {
  const int ms = theme::AppTheme::of(this).styles().chipGroup.resizeMs;
  if (!_resize) {
    _resize = std::make_unique<animation::AnimationController>(frame::FrameClock::of(this), std::chrono::milliseconds(ms));
    connect(_resize.get(), &animation::AnimationController::valueChanged, this, [this](double v) {
      _shown = _from + (_target - _from) * v;
      updateGeometry();
    });
  }
  _from = _shown;
  _target = target;
  _resize->setValue(0);
  _resize->forward();
}

}  // namespace qorvi::ui
