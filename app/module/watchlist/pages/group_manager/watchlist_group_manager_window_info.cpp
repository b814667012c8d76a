#include "app/module/watchlist/pages/group_manager/watchlist_group_manager_window_info.h"

#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/window/watchlist_group_manager_window.h"
#include "app/module/watchlist/pages/group_manager/watchlist_group_manager_view_model.h"
#include "app/module/watchlist/pages/group_manager/watchlist_manage_left_widget.h"
#include "app/module/watchlist/pages/group_manager/watchlist_manage_right.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/relay/quote_mw_helper.h"
#include "app_theme/app_theme.h"
#include "state/provider_scope.h"

#include <QHBoxLayout>
#include <QPainter>

namespace qorvi::module::watchlist {

QCoro::Task<void> GroupManagerWindowEventHandler::onEvent(window::WEvent event) {
  if (event.name == WatchlistManager::kUpdatedEvent) {
    ++_updates;
    notifyListeners();
    Q_EMIT updated(true);
  }
  co_return;
}

WatchlistGroupManagerContainer::WatchlistGroupManagerContainer(QWidget* parent)
    : QWidget(parent), _model(new WatchlistGroupManagerViewModel(this)) {
  setObjectName(QStringLiteral("watchlist_group_manager"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);  // the 1 px divider between the panes, painted below
  _left = new WatchlistManageLeftWidget(_model, this);
  _right = new WatchlistManageRight(_model, this);
  row->addWidget(_left, 1);
  row->addWidget(_right, 2);
}

void WatchlistGroupManagerContainer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto& c = theme::AppTheme::of(this).color();
  p.fillRect(rect(), c.background);
  p.fillRect(QRect(_left->geometry().right() + 1, 0, 1, height()), c.primaryDivider);
}

WatchlistGroupManagerWindowInfo::WatchlistGroupManagerWindowInfo()
    : _groups{{window::ChangeNotifierWMethod::kGroup, std::make_shared<window::ChangeNotifierWMethod>()},
              {quote::QuoteMWHelper::kGroup, quote::QuoteMWHelper::shared()}},
      _eventHandler(std::make_shared<GroupManagerWindowEventHandler>()) {}

QString WatchlistGroupManagerWindowInfo::type() const { return WatchlistGroupManagerWindow::kType; }

QString WatchlistGroupManagerWindowInfo::title(const QWidget* context) const {
  return l10n::L10n::of(context).selfTab_filterGroupManage();
}

window::MethodGroupTable WatchlistGroupManagerWindowInfo::methodGroups() { return _groups; }

std::shared_ptr<window::WEventHandler> WatchlistGroupManagerWindowInfo::eventHandler() { return _eventHandler; }

void WatchlistGroupManagerWindowInfo::provide(state::ProviderScope& scope) {
  scope.provide<WatchlistManager>(&WatchlistManager::shared());
  scope.provide<providers::AccountManager>(&providers::AccountManager::shared());
}

QWidget* WatchlistGroupManagerWindowInfo::windowEntry(QWidget* parent) {
  return new WatchlistGroupManagerContainer(parent);
}

void registerWatchlistWindows() {
  window::WindowManager::instance().registerWindow(
      WatchlistGroupManagerWindow::kType, [](const Json&) { return std::make_shared<WatchlistGroupManagerWindowInfo>(); });
}

}  // namespace qorvi::module::watchlist
