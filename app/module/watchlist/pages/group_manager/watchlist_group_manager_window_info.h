// The group-manager window (kind "watchlist_group_manager", title
// "自选分组管理"): the groups on the left, the selected group's securities on
// the right. It takes part in the sharing of the watchlist and the accounts
// and answers the quote relay; every change it makes is asked of the main
// window.
#pragma once

#include "app/core/window/w_event_handler.h"
#include "app/core/window/window_info.h"

#include <QWidget>

namespace qorvi::module::watchlist {

class WatchlistGroupManagerViewModel;
class WatchlistManageLeftWidget;
class WatchlistManageRight;

// Hears "watchlist_manager_updated": notifies and emits true.
class GroupManagerWindowEventHandler final : public window::WEventHandler {
  Q_OBJECT

public:
  using window::WEventHandler::WEventHandler;
  QCoro::Task<void> onEvent(window::WEvent event) override;
  [[nodiscard]] int updates() const { return _updates; }

Q_SIGNALS:
  void updated(bool value);

private:
  int _updates = 0;
};

// The window's entry: makes the view model and lays out the two panes.
class WatchlistGroupManagerContainer final : public QWidget {
  Q_OBJECT

public:
  explicit WatchlistGroupManagerContainer(QWidget* parent = nullptr);

  [[nodiscard]] WatchlistGroupManagerViewModel* model() const { return _model; }
  [[nodiscard]] WatchlistManageLeftWidget* left() const { return _left; }
  [[nodiscard]] WatchlistManageRight* right() const { return _right; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  WatchlistGroupManagerViewModel* _model;
  WatchlistManageLeftWidget* _left;
  WatchlistManageRight* _right;
};

class WatchlistGroupManagerWindowInfo final : public window::WindowInfo {
  Q_OBJECT

public:
  WatchlistGroupManagerWindowInfo();

  [[nodiscard]] QString type() const override;
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] window::MethodGroupTable methodGroups() override;
  [[nodiscard]] std::shared_ptr<window::WEventHandler> eventHandler() override;
  void provide(state::ProviderScope& scope) override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;

private:
  window::MethodGroupTable _groups;
  std::shared_ptr<GroupManagerWindowEventHandler> _eventHandler;
};

// Registers the watchlist's window kinds with this engine's window manager.
void registerWatchlistWindows();

}  // namespace qorvi::module::watchlist
