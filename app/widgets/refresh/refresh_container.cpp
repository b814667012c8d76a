#include "app/widgets/refresh/refresh_container.h"

#include "app/providers/refresh/refresh_manager.h"
#include "state/provider_scope.h"

#include <QVBoxLayout>
#include <cmath>

namespace qorvi::ui {

RefreshContainer::RefreshContainer(QWidget* child, providers::RefreshListener::Callback callback,
                                   std::optional<QString> group, QWidget* parent)
    : BaseState(parent), _child(child),
      _listener(providers::RefreshListener::create(std::move(callback), std::move(group))) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (child) layout->addWidget(child);
}

RefreshContainer::~RefreshContainer() {
  _watch.reset();
  _listener->unRegister();
  // Also the card's: a card refresh would otherwise call into a view that is gone.
  if (_provider) _provider->unregister(*_listener);
}

void RefreshContainer::showEvent(QShowEvent* event) {
  BaseState::showEvent(event);
  ensureWatch();
}

void RefreshContainer::ensureWatch() {
  auto* watcher = &frame::VisibilityWatcher::of(this);
  if (watcher == _watcher && _watch.isWatching()) return;
  _watcher = watcher;
  _watch = watcher->watchFraction(this, [this](double f) { onVisibleFraction(f); });
}

void RefreshContainer::onVisibleFraction(double fraction) {
  if (std::isnan(fraction)) return;
  if (!_registered && fraction > 0) {
    _registered = true;
    _listener->register_();
    if (auto* provider = state::maybeRead<providers::RefreshProvider>(this)) {
      _provider = provider;
      provider->register_(_listener);
    }
  } else if (_registered && fraction == 0) {
    _registered = false;
    _listener->unRegister();
    if (_provider) _provider->unregister(*_listener);
    _provider.clear();
  }
}

}  // namespace qorvi::ui
