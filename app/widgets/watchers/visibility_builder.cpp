#include "app/widgets/watchers/visibility_builder.h"

#include <QVBoxLayout>

namespace qorvi::ui {

VisibilityBuilder::VisibilityBuilder(Builder builder, OnChanged onChanged, QWidget* parent)
    : BaseState(parent), _builder(std::move(builder)), _onChanged(std::move(onChanged)), _layout(new QVBoxLayout(this)) {
  _layout->setContentsMargins(0, 0, 0, 0);
  _layout->setSpacing(0);
  build();
}

VisibilityBuilder::~VisibilityBuilder() = default;

void VisibilityBuilder::build() {
  if (!_builder) return;
  QWidget* next = _builder(_visible, _content);
  if (next == _content) return;
  if (_content) {
    _layout->removeWidget(_content);
    _content->hide();
    _content->deleteLater();
  }
  _content = next;
  if (next) _layout->addWidget(next);
}

void VisibilityBuilder::rebuild() { build(); }

void VisibilityBuilder::showEvent(QShowEvent* event) {
  BaseState::showEvent(event);
  ensureWatch();
}

void VisibilityBuilder::ensureWatch() {
  // Watch with the watcher of the window this builder is in now.
  auto* watcher = &frame::VisibilityWatcher::of(this);
  if (watcher == _watcher && _watch.isWatching()) return;
  _watcher = watcher;
  _watch = watcher->watch(this, [this](bool v) { report(v); });
}

void VisibilityBuilder::report(bool visible) {
  if (visible == _visible) return;
  setState([this, visible] { _visible = visible; });
  if (_onChanged) _onChanged(visible);
  visibleChanged(visible);
}

}  // namespace qorvi::ui
