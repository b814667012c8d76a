#include "app/widgets/stack/tab_controller.h"

#include "frame/frame_clock.h"

#include <QVBoxLayout>
#include <algorithm>

namespace qorvi::ui {

TabController::TabController(int length, int initialIndex, QWidget* vsync, QObject* parent)
    : QObject(parent),
      _length(std::max(0, length)),
      _index(clamp(initialIndex)),
      _previousIndex(_index),
      _move(std::make_unique<animation::AnimationController>(frame::FrameClock::of(vsync), kTabScrollDuration)) {
  _move->setValue(1.0);
}

TabController::~TabController() = default;

int TabController::clamp(int index) const { return _length == 0 ? 0 : std::clamp(index, 0, _length - 1); }

double TabController::animationValue() const {
  if (!_changing) return _index;
  return _previousIndex + (_index - _previousIndex) * _move->value();
}

void TabController::setIndex(int index) {
  index = clamp(index);
  if (index == _index && !_changing) return;
  _move->setValue(1.0);
  _changing = false;
  _previousIndex = _index;
  _index = index;
  Q_EMIT changed();
}

void TabController::animateTo(int index, std::chrono::milliseconds duration) {
  index = clamp(index);
  if (index == _index) return;
  _previousIndex = _index;
  _index = index;
  _changing = true;
  _move->setDuration(duration);
  _move->setValue(0.0);
  Q_EMIT changed();
  _move->forward([this] {
    _changing = false;
    Q_EMIT changed();
  });
}

TabControllerBuilder::TabControllerBuilder(int length, int index, Builder builder, OnCreated onCreated,
                                           OnIndexChanged onIndexChanged, QWidget* parent)
    : QWidget(parent),
      _length(length),
      _index(index),
      _builder(std::move(builder)),
      _onCreated(std::move(onCreated)),
      _onIndexChanged(std::move(onIndexChanged)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  create(index);
}

TabControllerBuilder::~TabControllerBuilder() = default;

void TabControllerBuilder::create(int index) {
  if (_content) {
    layout()->removeWidget(_content);
    _content->hide();
    _content->deleteLater();
  }
  if (_controller) _controller->deleteLater();
  _controller = new TabController(_length, index, this, this);
  // Reports are changes from the tab the controller starts on.
  _lastReported = _controller->index();
  if (_onCreated) _onCreated(_controller);
  connect(_controller, &TabController::changed, this, [this, controller = _controller.data()] {
    if (controller != _controller || controller->index() == _lastReported) return;
    _lastReported = controller->index();
    if (_onIndexChanged) _onIndexChanged(_lastReported);
  });
  _content = _builder ? _builder(_controller) : nullptr;
  if (_content) layout()->addWidget(_content);
}

void TabControllerBuilder::setIndex(int index) {
  _index = index;
  if (_controller) _controller->setIndex(index);
}

void TabControllerBuilder::setLength(int length) {
  if (length == _length) return;
  _length = length;
  create(_index);
}

}  // namespace qorvi::ui
