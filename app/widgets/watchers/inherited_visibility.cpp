#include "app/widgets/watchers/inherited_visibility.h"

#include "state/provider_scope.h"

#include <QEvent>

namespace qorvi::ui {

InheritedVisibility* InheritedVisibility::publish(QWidget* region, bool visible) {
  auto* flag = new InheritedVisibility(visible, region);
  state::ProviderScope::of(region).provide<InheritedVisibility>(flag);
  return flag;
}

InheritedVisibility* InheritedVisibility::of(const QWidget* from) {
  return from ? state::maybeRead<InheritedVisibility>(from) : nullptr;
}

void InheritedVisibility::setVisible(bool visible) {
  if (!updateShouldNotify(_visible, visible)) return;
  _visible = visible;
  Q_EMIT changed(visible);
}

InheritedVisibilityRegion::InheritedVisibilityRegion(QWidget* child, QWidget* parent)
    : VisibilityBuilder([child](bool, QWidget*) { return child; }, {}, parent),
      _published(InheritedVisibility::publish(this, false)) {
  bindEnclosing();
}

void InheritedVisibilityRegion::bindEnclosing() {
  // The enclosing region is looked up from above this one: its own flag is
  // offered at this widget.
  InheritedVisibility* enclosing = InheritedVisibility::of(parentWidget());
  if (enclosing != _enclosing) {
    if (_enclosing) disconnect(_enclosing, nullptr, this, nullptr);
    _enclosing = enclosing;
    if (enclosing) connect(enclosing, &InheritedVisibility::changed, this, [this] { recompute(); });
  }
  recompute();
}

void InheritedVisibilityRegion::recompute() {
  _published->setVisible(visible() && (!_enclosing || _enclosing->visible()));
}

void InheritedVisibilityRegion::visibleChanged(bool) { recompute(); }

bool InheritedVisibilityRegion::event(QEvent* event) {
  const bool handled = VisibilityBuilder::event(event);
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) bindEnclosing();
  return handled;
}

InheritedVisibilityRegion* inheritedVisibility(QWidget* child) { return new InheritedVisibilityRegion(child); }

}  // namespace qorvi::ui
