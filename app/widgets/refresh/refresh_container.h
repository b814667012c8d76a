// Wraps a reloadable view: while any part of the view is on screen its
// reload callback is in the window's RefreshManager, and in the RefreshProvider
// of the card above it when there is one. Fully hidden, it leaves both; when
// the container goes it leaves both as well, so no refresh reaches a view
// that is gone.
#pragma once

#include "app/providers/refresh/refresh_listener.h"
#include "app_core/view_model/base_state.h"
#include "frame/visibility_watcher.h"

#include <QPointer>
#include <optional>

namespace qorvi::providers {
class RefreshProvider;
}

namespace qorvi::ui {

class RefreshContainer : public view_model::BaseState {
  Q_OBJECT

public:
  RefreshContainer(QWidget* child, providers::RefreshListener::Callback callback,
                   std::optional<QString> group = std::nullopt, QWidget* parent = nullptr);
  ~RefreshContainer() override;

  [[nodiscard]] QWidget* child() const { return _child; }
  [[nodiscard]] const providers::RefreshListenerPtr& refreshListener() const { return _listener; }
  [[nodiscard]] bool isRegistered() const { return _registered; }

  // One reported visible fraction; a fraction that is not a number changes nothing.
  void onVisibleFraction(double fraction);

protected:
  void showEvent(QShowEvent* event) override;

private:
  void ensureWatch();

  QPointer<QWidget> _child;
  providers::RefreshListenerPtr _listener;
  bool _registered = false;
  QPointer<providers::RefreshProvider> _provider;  // the card registry it joined
  QPointer<frame::VisibilityWatcher> _watcher;
  frame::VisibilityWatcher::Handle _watch;
};

}  // namespace qorvi::ui
