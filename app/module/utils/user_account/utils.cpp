#include "app/module/utils/user_account/utils.h"

#include "animation/animation_controller.h"
#include "animation/curves.h"
#include "frame/frame_clock.h"

#include <QMouseEvent>

namespace qorvi::module {

struct SlideTransition::Motion {
  std::unique_ptr<animation::AnimationController> controller;
};

SlideTransition::SlideTransition(QPointF from, bool dismissible, QWidget* parent)
    : QWidget(parent), _from(from), _dismissible(dismissible), _motion(std::make_unique<Motion>()) {
  setObjectName(QStringLiteral("slideTransition"));
}

void SlideTransition::setContent(QWidget* content) {
  _content = content;
  if (_content) _content->setParent(this);
  place();
}

SlideTransition::~SlideTransition() = default;

double SlideTransition::progress() const {
  return _motion->controller ? animation::linear().valueForProgress(_motion->controller->value()) : 0.0;
}

void SlideTransition::place() {
  if (!_content) return;
  const double rest = 1.0 - progress();
  const QRect r = rect();
  // At rest the content sits centred at its preferred size, as a dialog does;
  // the entrance starts a whole route away.
  const QSize hint = _content->sizeHint();
  const QSize size = (hint.isValid() ? hint : _content->size())
                         .expandedTo(_content->minimumSize())
                         .boundedTo(_content->maximumSize())
                         .boundedTo(r.size());
  QRect area(QPoint(0, 0), size);
  area.moveCenter(r.center());
  _content->setGeometry(area.translated(int(_from.x() * r.width() * rest), int(_from.y() * r.height() * rest)));
}

void SlideTransition::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_motion->controller) return;
  _motion->controller = std::make_unique<animation::AnimationController>(frame::FrameClock::of(this), kSlideDuration);
  connect(_motion->controller.get(), &animation::AnimationController::valueChanged, this, [this] { place(); });
  place();
  _motion->controller->forward();
}

void SlideTransition::resizeEvent(QResizeEvent*) { place(); }

void SlideTransition::mousePressEvent(QMouseEvent* event) {
  // Only clicks beside the content arrive here; the content keeps its own.
  _pressedOutside = event->button() == Qt::LeftButton;
  event->accept();
}

void SlideTransition::mouseReleaseEvent(QMouseEvent* event) {
  const bool outside = std::exchange(_pressedOutside, false) && rect().contains(event->position().toPoint()) &&
                       !(_content && _content->geometry().contains(event->position().toPoint()));
  event->accept();
  if (outside && _dismissible) ui::DialogContext::of(this).pop();
}

QSize SlideTransition::sizeHint() const { return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}; }

namespace {

QCoro::Task<QVariant> slideDialog(const QWidget* context, ui::DialogBuilder builder, QPointF from,
                                  ui::ShowDialogOptions options) {
  const bool dismissible = options.barrierDismissible;
  ui::DialogBuilder sliding = [builder = std::move(builder), from, dismissible](QWidget* parent,
                                                                                ui::DialogContext dialog) -> QWidget* {
    auto* transition = new SlideTransition(from, dismissible, parent);
    transition->setContent(builder(transition, std::move(dialog)));
    return transition;
  };
  QCoro::Task<QVariant> shown = ui::showDialog(context, std::move(sliding), std::move(options));
  co_return co_await std::move(shown);
}

}  // namespace

QCoro::Task<QVariant> showDialogSlideFrom(const QWidget* context, ui::DialogBuilder builder) {
  return slideDialog(context, std::move(builder), {0, 1}, {.barrierDismissible = false, .useRootNavigator = false});
}

QCoro::Task<QVariant> showDialogSlideFromBottom(const QWidget* context, ui::DialogBuilder builder) {
  return slideDialog(context, std::move(builder), {0, 1}, {.barrierDismissible = false, .useRootNavigator = true});
}

QCoro::Task<QVariant> showDialogSlideFromRotate(const QWidget* context, ui::DialogBuilder builder, bool fromRight) {
  return slideDialog(context, std::move(builder), {fromRight ? 1.0 : -1.0, 0},
                     {.barrierDismissible = true, .useRootNavigator = true});
}

}  // namespace qorvi::module
