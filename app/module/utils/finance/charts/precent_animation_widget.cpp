#include "app/module/utils/finance/charts/precent_animation_widget.h"

#include "animation/animation_controller.h"
#include "frame/frame_clock.h"

#include <QVBoxLayout>

namespace qorvi::module::finance {

double decelerate(double t) { return 1.0 - (1.0 - t) * (1.0 - t); }

PrecentAnimationWidget::PrecentAnimationWidget(Builder builder, std::chrono::milliseconds duration,
                                               std::vector<DataItem> data, QWidget* parent)
    : QWidget(parent), _builder(std::move(builder)), _duration(duration), _data(std::move(data)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

PrecentAnimationWidget::~PrecentAnimationWidget() = default;

void PrecentAnimationWidget::setContent(QWidget* content) { layout()->addWidget(content); }

double PrecentAnimationWidget::progress() const { return _controller ? decelerate(_controller->value()) : 0.0; }

bool PrecentAnimationWidget::isAnimating() const { return _controller && _controller->isAnimating(); }

void PrecentAnimationWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Mounted: the controller takes the frame clock of the window it shows in.
  if (!_controller) start();
}

void PrecentAnimationWidget::setData(std::vector<DataItem> data) {
  const bool same = data == _data;
  _data = std::move(data);
  if (!same && _controller) start();
}

void PrecentAnimationWidget::start() {
  if (!_controller) {
    _controller = std::make_unique<animation::AnimationController>(frame::FrameClock::of(this), _duration);
    connect(_controller.get(), &animation::AnimationController::valueChanged, this, [this] {
      if (_builder) _builder(progress());
    });
  }
  ++_starts;
  _controller->setValue(0);
  if (_builder) _builder(progress());
  _controller->forward();
}

}  // namespace qorvi::module::finance
