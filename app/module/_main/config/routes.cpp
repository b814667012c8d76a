#include "app/module/_main/config/routes.h"

#include "app/config/settings.h"
#include "app/core/controller/action_conventions.h"
#include "app/module/_main/pages/landing/landing_page.h"
#include "app/module/_main/pages/navigation_bar/navigation_bar.h"
#include "app/module/_main/pages/home/home_page.h"
#include "app/module/_main/pages/market/ah_page.h"
#include "app/module/_main/pages/market/derivative_page.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/module/_main/pages/market/hsg_rank_pages.h"
#include "app/module/_main/pages/market/market_hsg_connection.h"
#include "app/module/_main/pages/market/market_page.h"
#include "app/module/_main/pages/market/stock_hk.h"
#include "app/module/_main/pages/market/tab_bar_view_market.h"
#include "app/module/_main/pages/market/us_market.h"
#include "app/module/_main/pages/message/message_container.h"
#include "app/module/_main/pages/message/message_list.h"
#include "app/module/_main/pages/profile/profile_page.h"
#include "app/module/_main/pages/tab_layout_pages.h"
#include "app/module/_main/pages/trade/trade_asset_detail_page.h"
#include "app/module/_main/pages/trade/account_mystatement_page.h"
#include "app/module/_main/pages/trade/account_rollover_record_page.h"
#include "app/module/_main/pages/trade/trade_exchange_page.h"
#include "app/module/_main/pages/trade/trade_more_popup.h"
#include "app/module/_main/pages/trade/trade_entry.h"
#include "app/module/_main/pages/trade/trade_page.h"
#include "app/module/_main/pages/search/search_box.h"
#include "app/module/_main/pages/small_pages/small_pages.h"
#include "app/module/env_types/environment_data.h"
#include "app/module/utils/watchlist/lists/watchlist_tab.h"
#include "app/module/utils/watchlist/models/watchlist_models.h"
#include "app/module/_main/pages/about/about_us_page.h"
#include "app/module/_main/pages/develop_tools/develop_tools_page.h"
#include "app/module/_main/pages/settings/l10n_config_page.h"
#include "app/module/_main/pages/settings/settings_page.h"
#include "app/module/utils/quotes/stock_handicap_dialog_host.h"
#include "app/module/utils/tables/trade_order_detail/order_detail_page.h"
#include "app/module/utils/webview/desktop_web_view_window.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app/module/utils/webview/desktop_webview_page.h"
#include "app/module/utils/webview/in_app/doc_detail_web_view.h"
#include "app/module/utils/webview/in_app/stealth_web_view.h"
#include "app/module/utils/webview/in_app/web_view_page.h"
#include "app/providers/dynamic_config/config_new/common_switch_manager.h"
#include "app/providers/trade_manager.h"
#include "async/spawn.h"

#include <QJsonDocument>
#include <stdexcept>

namespace qorvi::module::main2 {

QString tradingSessionIntroUrl(bool afterHoursSwitch) {
  return config::Settings::generalWebUrl() + QStringLiteral("/trade/us_trading_session_intro?usTradeAfterTimeSwitch=") +
         (afterHoursSwitch ? QStringLiteral("true") : QStringLiteral("false"));
}

namespace {

controller::PageOptions pageOptions(const QString& description, controller::ArgumentKind arguments) {
  controller::PageOptions options;
  options.description = description;
  options.arguments = arguments;
  return options;
}

// The fund deposit and risk-questionnaire pages: no title, so only the close
// strip shows.
QWidget* closeStripPage(QWidget* parent, const controller::RouteArguments& arguments) {
  webview::WebViewPageOptions options;
  options.url = arguments.get<QString>(QStringLiteral("webUrl"));
  options.shareEnabled = true;
  options.moreMenuEnabled = true;
  options.closeStripEnabled = true;
  return new webview::WebViewPage(std::move(options), parent);
}

// A past order's record: a map of its JSON keys, or its JSON text.
Json orderRecord(const controller::RouteArguments& arguments) {
  const QVariant value = arguments.map().value(QStringLiteral("orderData"));
  if (value.metaType() == QMetaType::fromType<QString>()) {
    Json parsed = Json::parse(value.toString().toStdString(), nullptr, false);
    if (parsed.is_object()) return parsed;
  } else if (value.metaType() == QMetaType::fromType<QVariantMap>()) {
    Json parsed = Json::parse(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact).toStdString(), nullptr, false);
    if (parsed.is_object()) return parsed;
  }
  throw navigator::RouteArgumentError(QStringLiteral("orderData: no order record"));
}

RouterList::DialogContents& todayOrderContents() {
  static RouterList::DialogContents contents;
  return contents;
}

RouterList::DialogContents& historyOrderContents() {
  static RouterList::DialogContents contents;
  return contents;
}

// A 650 x 500 dialog over the window holding what `contents` builds (nothing
// opens while the composition root has installed none).
controller::ActionCallback orderListDialog(const RouterList::DialogContents& contents, QString title) {
  return controller::requiresContext(
      [&contents, title = std::move(title)](QWidget* context, QVariantMap) -> QCoro::Task<QVariant> {
        if (!contents) co_return QVariant();
        QCoro::Task<QVariant> shown = ui::DesktopDialog::show(context, contents(), title, RouterList::kOrderListHeight,
                                                              RouterList::kOrderListWidth);
        co_return co_await std::move(shown);
      });
}

}  // namespace

void RouterList::setOrderListContents(DialogContents today, DialogContents history) {
  todayOrderContents() = std::move(today);
  historyOrderContents() = std::move(history);
}

RouterList::RouterList() {
  {
    controller::PageOptions options = pageOptions(QStringLiteral("首页"), controller::ArgumentKind::any);
    options.transitionType = navigator::TransitionType::none;
    home = define(
        QStringLiteral("/"), [](QWidget* parent, const controller::RouteArguments&) { return new NavigationBar(parent); },
        std::move(options));
  }
  {
    controller::PageOptions options = pageOptions(QStringLiteral("引导页"), controller::ArgumentKind::any);
    options.transitionType = navigator::TransitionType::none;
    define(
        QStringLiteral("/landing"),
        [](QWidget* parent, const controller::RouteArguments&) { return new LandingPage(false, {}, parent); },
        std::move(options));
  }
  // The guide again from the about page; it closes itself when done.
  landingPreview = define(
      QStringLiteral("/landing_preview"),
      [](QWidget* parent, const controller::RouteArguments&) { return new LandingPage(true, {}, parent); },
      pageOptions(QStringLiteral("引导页预览"), controller::ArgumentKind::any));
  webView = define(
      QStringLiteral("/web_view"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        const QString title = arguments.getOr<QString>(QStringLiteral("webTitle"), QString());
        const QString url = arguments.get<QString>(QStringLiteral("webUrl"));
        return new webview::DesktopWebviewPage(title, url, parent);
      },
      pageOptions(QStringLiteral("H5"), controller::ArgumentKind::map));
  define(QStringLiteral("/fundio_web_view"), &closeStripPage,
         pageOptions(QStringLiteral("出入金"), controller::ArgumentKind::map));
  define(QStringLiteral("/crpq_web_view"), &closeStripPage,
         pageOptions(QStringLiteral("CRPQ"), controller::ArgumentKind::map));
  define(
      QStringLiteral("/stealth_webView"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        return new webview::StealthWebView(arguments.get<QString>(QStringLiteral("injectHtml")),
                                           arguments.get<QString>(QStringLiteral("webTitle")), parent);
      },
      pageOptions(QStringLiteral("H5"), controller::ArgumentKind::map));
  docDetailWebview = define(
      QStringLiteral("/doc_detail_webview"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        return new webview::DocDetailWebView(arguments.get<QString>(QStringLiteral("documentConfigId")), parent);
      },
      pageOptions(QStringLiteral("H5"), controller::ArgumentKind::map));
  search = define(
      QStringLiteral("/search"),
      [](QWidget* parent, const controller::RouteArguments& arguments) -> QWidget* {
        std::optional<qorvi::module::search::SearchTypes> scope;
        if (const std::optional<QString> type = arguments.getOrNull<QString>(QStringLiteral("searchType"))) {
          scope = qorvi::module::search::searchTypeFromText(*type);
          if (!scope) throw navigator::RouteArgumentError(QStringLiteral("searchType: no such scope: ") + *type);
        }
        // Checked only: a callback or nothing; the page gives nothing back.
        (void)arguments.getOrNull<std::function<bool(const QVariantMap&)>>(QStringLiteral("onCallReturn"));
        QWidget* page = new SearchBox(scope, parent);
        // A watch group given carries to the page; a value of another kind leaves it unwrapped.
        using qorvi::module::watchlist::WatchlistGroup;
        const QVariant group = arguments.isMap() ? arguments.map().value(QStringLiteral("group")) : QVariant();
        if (group.metaType() == QMetaType::fromType<WatchlistGroup>()) {
          env_types::withWatchGroup<WatchlistGroup>(page, std::optional<WatchlistGroup>(group.value<WatchlistGroup>()));
        }
        return page;
      },
      pageOptions(QStringLiteral("搜索页"), controller::ArgumentKind::mapOrNone));
  define(
      QStringLiteral("/messages"),
      [](QWidget* parent, const controller::RouteArguments&) { return new MessageBox(parent); },
      pageOptions(QStringLiteral("消息盒子"), controller::ArgumentKind::any));
  settings = define(
      QStringLiteral("/settings"),
      [](QWidget* parent, const controller::RouteArguments&) { return new SettingsPage(parent); },
      pageOptions(QStringLiteral("设置页"), controller::ArgumentKind::any));
  aboutUs = define(
      QStringLiteral("/aboutUs"),
      [](QWidget* parent, const controller::RouteArguments&) { return new AboutUsPage(parent); },
      pageOptions(QStringLiteral("关于我们"), controller::ArgumentKind::any));
  {
    // Behind the hidden entries only; data links may not open it.
    controller::PageOptions options = pageOptions(QStringLiteral("开发工具"), controller::ArgumentKind::any);
    controller::ExtData data;
    data.setDevelopment(true);
    options.extData = data;
    developTools = define(
        QStringLiteral("/develop_tools"),
        [](QWidget* parent, const controller::RouteArguments&) { return new DevelopToolsPage(parent); },
        std::move(options));
  }
  {
    // Reached from the settings row; data links may not open it.
    controller::PageOptions options = pageOptions(QStringLiteral("多语言配置"), controller::ArgumentKind::any);
    controller::ExtData data;
    data.setDevelopment(true);
    options.extData = data;
    l10nConfig = define(
        QStringLiteral("/l10n_config"),
        [](QWidget* parent, const controller::RouteArguments&) { return new L10nConfigPage(parent); },
        std::move(options));
  }
  define(
      QStringLiteral("/customer_support"),
      [](QWidget* parent, const controller::RouteArguments&) { return new CustomerSupport(parent); },
      pageOptions(QStringLiteral("客服支持"), controller::ArgumentKind::any));
  // The current account's asset detail under a title bar with back.
  define(
      QStringLiteral("/trade_asset_detail"),
      [](QWidget* parent, const controller::RouteArguments&) -> QWidget* {
        ui::GeneralScaffold::Options frame;
        frame.title = l10n::L10n().tradeTab_asset_details();
        return new ui::GeneralScaffold(new TradeAssetDetailPage, std::move(frame), parent);
      },
      pageOptions(QStringLiteral("交易资产详情"), controller::ArgumentKind::any));
  // The trade page in a dialog over the window.
  tradePage = defineFunction(
      QStringLiteral("/trade_page"),
      controller::requiresContext([](QWidget* context, QVariantMap arguments) -> QCoro::Task<QVariant> {
        auto* page = new trade::TradePage(trade::tradePageArguments(arguments));
        QCoro::Task<QVariant> shown =
            ui::DesktopDialog::show(context, page, trade::TradePage::kTitle, trade::TradePage::kHeight,
                                    trade::TradePage::kWidth);
        co_return co_await std::move(shown);
      }));
  // The two order lists of the assets page, each in a dialog of its own.
  tradeOrderList = defineFunction(QStringLiteral("/trade_order_list"),
                                  orderListDialog(todayOrderContents(), QStringLiteral("今日订单")));
  tradeHistoryList = defineFunction(QStringLiteral("/trade_history_list"),
                                    orderListDialog(historyOrderContents(), QStringLiteral("历史订单")));
  tradeOrderDetail = define(
      QStringLiteral("/trade_order_detail"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        return new tables::OrderDetailContainer(arguments.get<QString>(QStringLiteral("orderNo")), nullptr,
                                                tables::OrderDetailSource::mainWindow(), parent);
      },
      pageOptions(QStringLiteral("交易今日订单详情"), controller::ArgumentKind::map));
  // No load here: the record's own name and the code's decimals.
  define(
      QStringLiteral("/trade_history_detail"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        return new tables::HistoryOrderDetailContainer(orderRecord(arguments), nullptr, {}, parent);
      },
      pageOptions(QStringLiteral("交易历史订单详情"), controller::ArgumentKind::map));
  // The reference exchange rates in a dialog over the window; each opening loads them again.
  tradeExchangeRate = defineFunction(
      QStringLiteral("/trade_exchange_rate"),
      controller::requiresContext([](QWidget* context, QVariantMap) -> QCoro::Task<QVariant> {
        QCoro::Task<QVariant> shown =
            ui::DesktopDialog::show(context, new TradeExchangePage, QStringLiteral("汇率"),
                                    TradeExchangePage::kDialogHeight, TradeExchangePage::kDialogWidth);
        co_return co_await std::move(shown);
      }));
  // The ticks and trade statistics of a security in a dialog over the window.
  defineFunction(QStringLiteral("/stockHandicap"),
                 controller::requiresContext([](QWidget* context, QVariantMap arguments) -> QCoro::Task<QVariant> {
                   const QVariant value = arguments.value(QStringLiteral("symbol"));
                   if (value.metaType() != QMetaType::fromType<QString>()) {
                     throw std::invalid_argument("symbol: a text is required");
                   }
                   QWidget* page = StockHandicapDialogHost::build(value.toString(), nullptr);
                   if (page == nullptr) co_return QVariant();
                   QCoro::Task<QVariant> shown =
                       ui::DesktopDialog::show(context, page, StockHandicapDialogHost::kTitle,
                                               StockHandicapDialogHost::kHeight, StockHandicapDialogHost::kWidth);
                   co_return co_await std::move(shown);
                 }));
  netTurnoverInRank = define(QStringLiteral("/net_turnover_in_rank"), &market::netTurnoverInRankPage,
                             pageOptions(QStringLiteral("沪深港净买入榜"), controller::ArgumentKind::mapOrNone));
  changeRateRank = define(QStringLiteral("/change_rate_rank"), &market::changeRateRankPage,
                          pageOptions(QStringLiteral("沪深港涨幅榜"), controller::ArgumentKind::mapOrNone));
  tradedRank = define(QStringLiteral("/traded_rank"), &market::tradedRankPage,
                      pageOptions(QStringLiteral("沪深港成交榜"), controller::ArgumentKind::mapOrNone));
  shareholdingsRank = define(QStringLiteral("/shareholdings_rank"), &market::shareholdingsRankPage,
                             pageOptions(QStringLiteral("沪深港增持榜"), controller::ArgumentKind::mapOrNone));
  messageNotification = define(
      QStringLiteral("/message-notification"),
      [](QWidget* parent, const controller::RouteArguments&) { return messageNotificationPage(parent); },
      pageOptions(QStringLiteral("消息通知"), controller::ArgumentKind::any));
  define(
      QStringLiteral("/account-message"),
      [](QWidget* parent, const controller::RouteArguments&) {
        return messageListPage(providers::MsgCategory::accountMsg, parent);
      },
      pageOptions(QStringLiteral("账户消息通知"), controller::ArgumentKind::any));
  define(
      QStringLiteral("/system-message"),
      [](QWidget* parent, const controller::RouteArguments&) {
        return messageListPage(providers::MsgCategory::systemMsg, parent);
      },
      pageOptions(QStringLiteral("系统消息通知"), controller::ArgumentKind::any));
  const auto extensionMessages = [](QWidget* parent, const controller::RouteArguments&) {
    return messageListPage(providers::MsgCategory::extensionMsg, parent);
  };
  define(QStringLiteral("/popularized-message"), extensionMessages,
         pageOptions(QStringLiteral("推广消息通知"), controller::ArgumentKind::any));
  // The current trading account's records; arguments are not read.
  accountRollover = define(
      QStringLiteral("/account_rollover"),
      [](QWidget* parent, const controller::RouteArguments&) { return new trade::AccountRolloverRecordContainer(parent); },
      pageOptions(QStringLiteral("转仓记录"), controller::ArgumentKind::map));
  accountMystatement = define(
      QStringLiteral("/account_mystatement"),
      [](QWidget* parent, const controller::RouteArguments&) { return new trade::AccountMystatementContainer({}, parent); },
      pageOptions(QStringLiteral("我的结单"), controller::ArgumentKind::map));
  define(QStringLiteral("/extension-message"), extensionMessages,
         pageOptions(QStringLiteral("推广消息"), controller::ArgumentKind::any));
  ahPremium = define(
      QStringLiteral("/ah_premium"), [](QWidget* parent, const controller::RouteArguments&) { return new market::AHPage(parent); },
      pageOptions(QStringLiteral("AH溢价榜"), controller::ArgumentKind::any));
  derivative = define(
      QStringLiteral("/derivative"),
      [](QWidget* parent, const controller::RouteArguments&) -> QWidget* {
        auto* page = new market::DerivativePage;
        ui::GeneralScaffold::Options frame;
        frame.title = l10n::L10n().main_market_lunzheng_statistics();
        return new ui::GeneralScaffold(page, std::move(frame), parent);
      },
      pageOptions(QStringLiteral("轮证统计"), controller::ArgumentKind::any));
  pdfViewer = define(
      QStringLiteral("/pdfViewer"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        return new PdfViewer(arguments.getOr<QString>(QStringLiteral("title"), QString()),
                             arguments.getOr<QString>(QStringLiteral("url"), QString()), parent);
      },
      pageOptions(QStringLiteral("PDF"), controller::ArgumentKind::mapOrNone));
  define(
      QStringLiteral("/online-service"),
      [](QWidget* parent, const controller::RouteArguments&) {
        webview::WebViewPageOptions options;
        options.title = QStringLiteral("宏证香港智能客服");
        options.url = config::Settings::onlineCustomerUrl();
        return new webview::WebViewPage(std::move(options), parent);
      },
      pageOptions(QStringLiteral("在线客服"), controller::ArgumentKind::mapOrNone));
  define(
      QStringLiteral("/excelViewer"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        webview::WebViewPageOptions options;
        options.title = arguments.get<QString>(QStringLiteral("title"));
        options.url = arguments.getOr<QString>(QStringLiteral("url"), QString());
        options.shareEnabled = true;
        options.moreMenuEnabled = true;
        return new webview::WebViewPage(std::move(options), parent);
      },
      pageOptions(QStringLiteral("Excel"), controller::ArgumentKind::mapOrNone));
  updateCurrency = defineFunction(
      QStringLiteral("/update_currency"), controller::guarded([](QVariantMap arguments) -> QCoro::Task<QVariant> {
        const QVariant value = arguments.value(QStringLiteral("currency"));
        if (!value.isValid() || value.isNull()) co_return QVariant();
        // Only the exact code text; a number or another case is no code.
        const QString code = value.metaType() == QMetaType::fromType<QString>() ? value.toString() : QString();
        const std::pair<const char*, core::CurrencyType> known[] = {
            {"CNY", core::CurrencyType::CNY}, {"HKD", core::CurrencyType::HKD}, {"USD", core::CurrencyType::USD}};
        for (const auto& [name, currency] : known) {
          if (code == QLatin1String(name)) {
            // Not awaited: the switch loads and reports on its own.
            async::spawn(providers::TradeManager::shared().switchMainCurrency(currency));
            co_return QVariant();
          }
        }
        throw std::invalid_argument("no trading currency for the code " + value.toString().toStdString());
      }));
  tradingSessionIntro = defineFunction(QStringLiteral("/trading_session_intro"), [](QVariantMap) -> QCoro::Task<QVariant> {
    webview::DesktopWebViewWindow::Options options;
    options.canResize = false;
    options.canMaximize = false;
    auto window = webview::DesktopWebViewWindow::create(
        QSizeF(420, 776), tradingSessionIntroUrl(providers::CommonSwitchManager::usTradeAfterTimeSwitch().isOn()),
        QStringLiteral("tradingSessionIntro"), std::move(options));
    co_await window->open();
    co_return QVariant();
  });
  // "更多" of the trade entries opens the popup defined here.
  module::trade::EntryCollect::setMoreOpener(&TradeMorePopup::open);
  // The tab layout's watchlist tab.
  TabLayoutPages::shared().registerPage(TabLayoutPages::kWatchlist,
                                        [](QWidget* parent) { return new watchlist::WatchlistTab(parent); });
  // The tab layout's market page; its navigation bar builds the tab from here.
  TabLayoutPages::shared().registerPage(TabLayoutPages::kMarket, [](QWidget* parent) { return new market::MarketPage(parent); });
  // The trade tab: the content of the current account, or the no-account page.
  TabLayoutPages::shared().registerPage(TabLayoutPages::kTrade, [](QWidget* parent) { return new TradeEntry(parent); });
  // The profile tab: the user, the quick entries, the accounts and the other links.
  TabLayoutPages::shared().registerPage(TabLayoutPages::kProfile, [](QWidget* parent) { return new ProfilePage(parent); });
  // The market page's news title.
  TabLayoutPages::shared().registerPage(TabLayoutPages::kNewsHome, [](QWidget* parent) { return new HomePage(parent); });
  market::TabBarViewMarket::registerTab(0, [](QWidget* parent) { return new market::StockHK(parent); });
  market::TabBarViewMarket::registerTab(1, [](QWidget* parent) { return new market::MarketHSGConnection(parent); });
  market::TabBarViewMarket::registerTab(2, [](QWidget* parent) { return new market::USMarket(parent); });
}

}  // namespace qorvi::module::main2
