#include "app/root/startup/build_app.h"

#include "app/root/window/app_main.h"
#include "app/root/window/app_root.h"
#include "app/module/proxy/proxy_tool.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/providers/account_manager.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/providers/fund_manager/fund_manager.h"
#include "app/providers/function_white_list_manager.h"
#include "app/providers/l10n/asset_name_provider.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/loading_overlay_turns.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/message_center/message_center_view_model.h"
#include "app/providers/message_notification/notification_topic_providers.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"
#include "app/providers/splash/splash_screen_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app_theme/app_theme.h"
#include "state/provider_scope.h"

#include <QLayout>
#include <QVBoxLayout>

namespace qorvi::startup {

QWidget* buildApp(QWidget* view) {
  auto* top = new QWidget(view);
  top->setObjectName(QString::fromLatin1(kTopProvider));
  auto* column = new QVBoxLayout(top);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // In this order. The topic providers are the engine's single ones: the
  // push channel and the message centre hold the same objects. The revoke
  // provider starts on a revoke message with no ids.
  state::ProviderScope::of(top)
      .provide<module::CurrentStockManager>(&module::CurrentStockManager::instance())
      .provide<theme::AppTheme>(&theme::AppTheme::instance())
      .provide<l10n::L10nProvider>(&l10n::L10nProvider::shared())
      .provide<providers::UserManager>(&providers::UserManager::shared())
      .provide<providers::AccountManager>(&providers::AccountManager::shared())
      .provide<providers::MainTabsManager>(new providers::MainTabsManager(top))
      .provide<providers::TradeManager>(&providers::TradeManager::shared())
      .provide<providers::FundManager>(&providers::FundManager::shared())
      .provide<module::watchlist::WatchlistManager>(&module::watchlist::WatchlistManager::shared())
      .provide<providers::PermissionManager>(&providers::PermissionManager::shared())
      .provide<providers::MessageCenterViewModel>(&providers::MessageCenterViewModel::shared())
      .provide<providers::NotificationTopicProvider>(&providers::NotificationTopicProvider::shared())
      .provide<providers::EasyLoadingTrunsProvider>(&providers::EasyLoadingTrunsProvider::instance())
      .provide<providers::GroupNotificationTopicProvider>(&providers::GroupNotificationTopicProvider::shared())
      .provide<providers::GlobalNotificationTopicProvider>(&providers::GlobalNotificationTopicProvider::shared())
      .provide<providers::RevokeNotificationTopicProvider>(&providers::RevokeNotificationTopicProvider::shared())
      .provide<providers::DynamicConfigManager>(&providers::DynamicConfigManager::shared())
      .provide<splash::SplashScreenManager>(&splash::SplashScreenManagerImp::instance())
      .provide<quote::GreyMarketQuoteProvider>(&quote::GreyMarketQuoteProvider::shared())
      .provide<main_layout::MainLayoutNavigator>(&main_layout::MainLayoutNavigator::shared())
      .provide<proxy::ProxyTool>(&proxy::ProxyTool::shared())
      .provide<l10n::AssetNameProvider>(mainWindowAssetNameProvider())
      .provide<providers::FunctionWhiteListManager>(&providers::FunctionWhiteListManager::shared());

  column->addWidget(new AppMain(top));
  if (view != nullptr && view->layout() != nullptr) {
    view->layout()->addWidget(top);
  }
  return top;
}

}  // namespace qorvi::startup
