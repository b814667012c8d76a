#include "app/root/shell/shell_binding.h"

#include "app/module/main/pages/quote/hk/index_plate_list_container.h"
#include "app/module/quotes/pages/self_select/index/center_scroll_view.h"
#include "app/module/quotes/pages/self_select/index/right_stock_detail.h"
#include "app/module/utils/tables/common_card/right_detail.h"
#include "app/module/quotes/pages/self_select/index/self_select_container.h"
#include "app/module/quotes/pages/self_select/self_select_windows.h"
#include "app/module/main/pages/asset/mine_profile_container.h"
#include "app/module/main/pages/asset/setting/account_setting_window_info.h"
#include "app/module/user_account/pages/trade_login/trade_login_view_model.h"
#include "app/module/user_account/windows/log_off_internet_user_method_group.h"
#include "app/module/user_account/windows/logout_internet_user_window_info.h"
#include "app/module/user_account/windows/retrieve_window_infos.h"
#include "app/module/utils/user_account/retrieve_windows.h"
#include "app/module/_main/pages/message/message_center_window_info.h"
#include "app/module/custom/pages/custom_page.h"
#include "app/module/custom/window/cc_window_info.h"
#include "app/module/ipo/window_info.h"
#include "app/module/main/pages/desktop_main_layout/indexed_stack_body.h"
#include "app/module/main/pages/financing/financing_page.h"
#include "app/module/main/pages/quote/hk/quote_hk_index_container.h"
#include "app/module/main/pages/quote/hs/quote_hs_index_container.h"
#include "app/module/main/pages/quote/hs/quote_hs_index_view_model.h"
#include "app/module/main/pages/quote/us/quote_us_index_container.h"
#include "app/module/main/pages/quote/proportion/proportion_show_all.h"
#include "app/module/main/pages/quote/index/quote_index_container.h"
#include "app/module/main/pages/news/news_index_container.h"
#include "app/module/main/pages/quote/fund/filter/fund_filter_container.h"
#include "app/module/main/pages/quote/global_index/global_index_container.h"
#include "app/module/main/pages/quote/index/quote_tab_bodies.h"
#include "app/module/main/pages/quote/self_select/quote_self_select_container.h"
#include "app/module/main/pages/desktop_main_layout/settings/settings_page_registry.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar.h"
#include "app/module/main/pages/desktop_main_layout/title_bar/title_bar.h"
#include "app/module/main/pages/trade_account/trade_account_container.h"
#include "app/module/utils/user_account/account_setting_window.h"
#include "app/module/main/pages/desktop_main_layout/settings/settings_window_info.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/shell_windows.h"
#include "app/module/main/pages/function/function_page_container.h"
#include "app/module/main/pages/trade/index/trade_page_container.h"
#include "app/module/_main/config/routes.h"
#include "app/module/main/pages/asset/order_list_containers.h"
#include "app/module/utils/trade/order_list/filter_drop_down.h"
#include "app/module/utils/trade/order_list/trade_history_page.h"
#include "app/module/utils/trade/order_list/trade_order_list_page.h"
#include "app/module/proxy/proxy_setting_container.h"
#include "app/module/utils/self_select/f10_window_method_group.h"
#include "app/module/proxy/proxy_tool.h"
#include "app/module/utils/base/message_center_window.h"
#include "app/module/utils/base/policy.h"
#include "app/providers/message_notification/notification_topic_providers.h"
#include "app/providers/trade_manager.h"
#include "app/root/notices/remote_message.h"
#include "app/config/statistic/click_events.h"
#include "app/widgets/panel/policy_opener.h"
#include "app/module/main/pages/desktop_main_layout/settings/watch_list_setting.h"
#include "app/module/watchlist/pages/group_manager/watchlist_group_manager_window_info.h"
#include "app/module/utils/self_select/news_detail_method_group.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "async/spawn.h"
#include "state/provider_scope.h"
#include "app/module/main/upgrade/app_upgrade.h"
#include "app/module/utils/settings/app_upgrade_host.h"

namespace qorvi {

namespace {

// The agreement's name in the component library opens the user agreement.
class PolicyOpenerBinding final : public ui::PolicyOpener {
public:
  void directToUserPolicy(QWidget* context, const theme::CustomColor& palette) override {
    module::Policy::directToUserPolicy(context, palette);
  }
  void reportViewPolicy() override { (void)config::statistic::ClickEvents::viewPolicy().report(); }
};

}  // namespace

void registerShell() {
  using module::main::SettingCategory;
  module::main::registerShellWindows();
  // The tab layout's about page asks the main window's upgrade check.
  module::AppUpgradeHost::install(
      {.checkHasUpgrade = []() -> QCoro::Task<bool> {
         QCoro::Task<std::optional<upgrade::AppUpgradeModel>> asking = upgrade::AppUpgrade::instance().checkHasUpgrade();
         const std::optional<upgrade::AppUpgradeModel> offer = co_await std::move(asking);
         co_return offer && offer->upgrade.value_or(false);
       },
       .checkAndHandleUpgrade = [](QWidget* context, bool manual) -> QCoro::Task<void> {
         QCoro::Task<void> checking = upgrade::AppUpgrade::instance().checkAndHandleUpgrade(context, manual);
         co_await std::move(checking);
       }});
  module::main2::MessageCenterWindowInfo::registerWindow();
  module::main::AccountSettingWindowInfo::registerWindow();
  module::ipo::registerIpoWindow();
  // The trade-account bar sits in the title bar; its settings action opens
  // the current account's settings window.
  module::main::TitleBarContainer::setTradeAccountInstaller(
      [](QWidget* slot) { module::main::TradeAccountContainer::install(slot); });
  module::main::TradeAccountViewModel::setOpenAccountSetting(
      [] { async::spawn(module::AccountSettingWindow::show()); });
  module::watchlist::registerWatchlistWindows();
  // The self-select screens' sub-windows, and the main window's groups behind them.
  module::quotes::registerSelfSelectWindows();
  module::self_select::F10WindowMethodGroup::registerInMainWindow();
  module::self_select::NewsDetailMethodGroup::registerInMainWindow();
  module::self_select::NoticeDetailMethodGroup::registerInMainWindow();
  module::user_account::registerRetrieveWindows();
  // The internet-user log-off window, and the main window's group that ends it.
  module::user_account::registerLogoutInternetUserWindow();
  module::user_account::LogOffInternetUserMethodGroup::registerInMainWindow();
  // The trade sign-in dialog's "忘记密码" and "找回账号" open the retrieval windows.
  module::user_account::TradeLoginViewModel::setLinks(
      {.forgotPassword = [](const QString& account) { async::spawn(module::RetrieveTradeAccountPasswordWindow::show(account)); },
       .findAccount = [] { async::spawn(module::RetrieveTradeAccountWindow::show()); }});
  // The card workspace: the side bar's page and the card window in every engine.
  module::custom::registerCCWindow();
  // The watchlist home, and its stock detail column in the news and assets pages' right pane.
  module::main::IndexedStackBody::registerPage(QStringLiteral("home"),
                                               [] { return new module::quotes::SelfSelectContainer(); });
  module::quotes::CenterScrollView::setConstituentPanelBuilder([](const QString& symbol, QWidget* parent) -> QWidget* {
    return new module::main::IndexPlateListContainer(symbol, parent);
  });
  module::RightDetail::setStockDetailBuilder(
      [](QWidget* parent) -> QWidget* { return new module::quotes::RightStockDetail(false, parent); });
  module::main::IndexedStackBody::registerPage(QStringLiteral("custom"),
                                               [] { return new module::custom::CustomPageContainer(); });
  // The function centre.
  module::main::IndexedStackBody::registerPage(QStringLiteral("function"),
                                               [] { return new module::main::FunctionPageContainer(); });
  // The assets page.
  module::main::IndexedStackBody::registerPage(QStringLiteral("asset"),
                                               [] { return new module::main::MineProfileContainer(); });
  // Its order-list dialogs: the routes' dialogs hold the containers, which
  // hold the older trade module's list pages.
  module::main2::RouterList::setOrderListContents([] { return new module::main::OrderTodayContainer; },
                                                  [] { return new module::main::OrderHistoryContainer; });
  module::main::OrderTodayContainer::setPageBuilder(
      [](QWidget* parent) { return new module::trade::order_list::TradeOrderListPage(parent); });
  module::main::OrderHistoryContainer::setPageBuilder([](QWidget* parent) {
    return new module::trade::order_list::TradeHistoryPage({.canLoadMore = true}, parent);
  });
  // The trade page.
  module::main::IndexedStackBody::registerPage(QStringLiteral("trade"),
                                               [] { return new module::main::TradePageContainer(); });
  // The fund pages of the broker.
  module::main::IndexedStackBody::registerPage(QStringLiteral("financing"),
                                               [] { return module::main::FinancingContainer::build(); });
  // The quote centre.
  module::main::IndexedStackBody::registerPage(QStringLiteral("market"),
                                               [] { return new module::main::QuoteIndexContainer(); });
  // The news page.
  module::main::IndexedStackBody::registerPage(QStringLiteral("info"),
                                               [] { return new module::main::NewsIndexContainer(); });
  // The quote centre's fund tab: the fund screener.
  module::main::QuoteTabBodies::registerBody(core::QuoteTabCategory::fund, [](QWidget* parent) {
    return new module::main::FundFilterContainer(parent);
  });
  // The quote centre's global tab: twelve index cards in three panels.
  module::main::QuoteTabBodies::registerBody(core::QuoteTabCategory::global, [](QWidget* parent) {
    return new module::main::GlobalIndexContainer(parent);
  });
  // The quote centre's first tab: the watchlist groups as live tables.
  module::main::QuoteTabBodies::registerBody(core::QuoteTabCategory::selfSelect, [](QWidget* parent) {
    return new module::main::QuoteSelfSelectContainer(parent);
  });
  // The quote centre's Hong Kong tab: the overview and the Hong Kong lists.
  module::main::QuoteTabBodies::registerBody(core::QuoteTabCategory::hk, [](QWidget* parent) {
    return new module::main::QuoteHKIndexContainer(parent);
  });
  // The mainland tab, and its industry and concept sub-tab as the target of
  // the mainland block's "查看全部".
  module::main::QuoteTabBodies::registerBody(core::QuoteTabCategory::hs, [](QWidget* parent) {
    return new module::main::QuoteHSIndexContainer(parent);
  });
  module::main::ProportionShowAll::registerTarget(core::MarketType::sh,
                                                  &module::main::QuoteHSIndexViewModel::openProportionTab);
  // The US tab: the overview, the US tables and the industry and concept page.
  module::main::QuoteTabBodies::registerBody(core::QuoteTabCategory::us, [](QWidget* parent) {
    return new module::main::QuoteUSIndexContainer(parent);
  });
  module::main::SettingsPageRegistry::registerPage(
      SettingCategory::proxy, [](QWidget* parent) { return proxy::ProxySettingContainer::build(parent); });
  module::main::SettingsWindowInfo::addProvider(
      [](state::ProviderScope& scope) { scope.provide<proxy::ProxyTool>(&proxy::ProxyTool::shared()); });
  module::main::SettingsPageRegistry::registerPage(
      SettingCategory::watchlist, [](QWidget* parent) { return new module::main::WatchListSetting(parent); });
  module::main::SettingsWindowInfo::addProvider([](state::ProviderScope& scope) {
    scope.provide<module::watchlist::WatchlistManager>(&module::watchlist::WatchlistManager::shared());
  });
  // Every page change refreshes the current account's main assets and the valid notices.
  module::main::SideBarContainer::addBarKeyHook([](const QString&) {
    async::spawn(providers::TradeManager::shared().requestAccountMainAssets());
    async::spawn(providers::GroupNotificationTopicProvider::shared().fetchValidNotice());
  });
  // A pushed message's "open the message centre" reaches the window kind; the
  // other hooks are filled by their own features.
  ui::RemoteMessage::Hooks hooks = ui::RemoteMessage::hooks();
  hooks.showMessageCenter = [] { async::spawn(module::MessageCenterWindow::show()); };
  ui::RemoteMessage::setHooks(std::move(hooks));
  ui::setPolicyOpener(std::make_shared<PolicyOpenerBinding>());
}

}  // namespace qorvi
