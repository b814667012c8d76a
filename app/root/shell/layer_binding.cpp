#include "app/root/shell/layer_binding.h"

#include "app/root/shell/app_utils_binding.h"
#include "app/root/web/bridge_request_binding.h"
#include "app/root/requests/broker_request_binding.h"
#include "app/config/deployment_settings.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/core/message_manager/message_service.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/server_time_util.h"
#include "app/module/utils/base/hk_market_time_utils.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/module/utils/base/trade_day_type_manager.h"
#include "app/module/_main/pages/tab_layout_pages.h"
#include "app/module/example/pages/gallery_hosted_pages.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/kline_popup.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/market_info_widget.h"
#include "app/module/utils/function/ods_business.h"
#include "app/module/launch_manager/after_account_login_popup_manager.h"
#include "app/module/utils/ipo/after_login_flow.h"
#include "app/module/utils/kline_chart/component/slide_bar/kline_slide_bar.h"
#include "app/module/ipo/pages/ipo_detail/ipo_detail_page.h"
#include "app/module/quotes/pages/asset_detail/asset_detail_container.h"
#include "app/module/quotes/pages/grey_market_detail/grey_market_detail_page.h"
#include "app/module/utils/quotes/detail_page_factories.h"
#include "app/module/utils/quotes/quote_window_openers.h"
#include "app/module/utils/quotes/stock_handicap_dialog_host.h"
#include "app/module/utils/self_select/stock_handicap_window.h"
#include "app/module/quotes/pages/self_select/stock_handicap_page.h"
#include "app/module/utils/self_select/f10_window.h"
#include "app/providers/dynamic_config/config_new/dynamic_config.h"
#include "app/providers/dynamic_config/document_config_manager.h"
#include "app/module/utils/webview/in_app/doc_detail_web_view.h"
#include "app/providers/l10n/l10n_config_texts.h"
#include "app/providers/l10n/l10n_number_format.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/l10n/l10n_window_events.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/watchlist/manager/watchlist_membership.h"
#include "app/root/quotes/permission_manager_binding.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/trade_manager/trade_valuation.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/root/session/relogin_binding.h"
#include "app/root/requests/header_step_binding.h"
#include "app/root/session/session_binding.h"
#include "app/root/trade/trade_manager_binding.h"
#include "app/root/quotes/watchlist_actions_binding.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/image_loader/image_downloader.h"
#include "app/widgets/overlay/popover_overlay_util.h"
#include "app_core/log/qorv_log.h"
#include "app_core/request/network_engine.h"
#include "async/spawn.h"
#include "navigator/route.h"

#include <QCoreApplication>
#include <QPointer>

namespace qorvi {

void bindLayers() {
  l10n::installConfigTexts();
  l10n::installNumberFormatL10n();
  l10n::L10nWindowEvents::install(l10n::L10nProvider::shared());
  overlay::PopoverOverlayUtil::setSideBarChanges([](std::function<void()> onChange) {
    return main_layout::MainLayoutNavigator::shared().barKeySubject().listen(
        [onChange = std::move(onChange)](const QString&) { onChange(); });
  });
  ui::setWindowNavigatorLookup([] { return controller::globalNavigatorKey().currentState(); });
  navigator::setFailedPageText([] { return l10n::L10nHelper::l10n().tradeTab_cannot_load_link(); });
  image::ImageDownloader::shared().configure({.ssl = imageLoaderTls(config::DeploymentSettings::shared())});
  bindBrokerRequestHost();
  bindReloginHost();
  // Before the session's bindings: a newly current account loads its trade
  // data ahead of its fund data.
  bindTradeHost();
  bindSessionHost();
  bindRequestHeaderHost();
  bindAppUtilsHost();
  bindBridgeRequestCommands();
  bindValuationQuotes();
  bindGreyMarket();
  bindPermissionHost();
  bindDocuments();
  bindGalleryPages();
  // The rows' watchlist mark follows this engine's manager.
  table::setWatchlistMembership(new module::watchlist::WatchlistManagerMembership(QCoreApplication::instance()));
  // Menus, tables and the current security change the watchlist through it.
  bindWatchlistActions();
  bindOdsBusiness();
  bindStockHandicap();
  bindSelfSelectOpeners();
  bindDetailPageFactories();
  // Windows opened after a fresh trade login wait for its pop-ups.
  module::AfterLoginFlow::bind([]() -> QCoro::Task<void> {
    if (module::AfterAccountLoginPopupManager::isFlowCompleted()) co_return;
    const async::SharedFuture<void> flow = module::AfterAccountLoginPopupManager::flowCompleter().future();
    co_await flow;
  });
  // The bottom bar's market entries show the chart's quote strips.
  module::main::MarketInfoWidget::registerQuoteStrip(&kline::makeQuoteStrip);
  // Remote configuration hears its change notices and previews on the push
  // channel's topics.
  providers::DynamicConfig::setHooks({.subscribe = [](const QString& topic,
                                                       providers::ConfigChangeSensor::MessageHandler handler) {
    auto handle = core::MessageService::instance().addSubscriber(topic, std::move(handler));
    return providers::ConfigChangeSensor::Dispose([handle]() mutable { handle.dispose(); });
  }});
}

void bindOdsBusiness() {
  // The quote screens' invest item opens the broker's business pages; an
  // unknown kind opens nothing.
  module::QuoteWindowOpeners::bindOdsBusiness([](const QString& type, const Json& parameters) {
    const std::optional<module::function::OdsBusinessType> kind = module::function::OdsBusinessPath::fromText(type);
    if (!kind) {
      app_core::QORVLog::warning(QStringLiteral("odsBusiness: no business page \"%1\"").arg(type));
      return;
    }
    QVariantMap params;
    if (parameters.is_object()) {
      for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        params.insert(QString::fromStdString(it.key()),
                      it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump()));
      }
    }
    async::spawn(module::function::OdsBusinessProcessorWindow::show(nullptr, *kind, {}, std::move(params)));
  });
}

void bindStockHandicap() {
  // The tick panels' "更多" opens the order-book window; "/main2/stockHandicap"
  // shows the same page in a dialog.
  module::QuoteWindowOpeners::bindStockHandicap(
      [](const QString& symbol) { async::spawn(module::self_select::StockHandicapWindow::show(symbol)); });
  module::StockHandicapDialogHost::bind(
      [](const QString& symbol, QWidget* parent) { return new module::quotes::StockHandicapContainer(symbol, parent); });
}

void bindDetailPageFactories() {
  // Pages of other modules embed the security detail without linking quotes.
  module::DetailPageFactories::bindAssetDetailContainer([](const QString& symbol, bool showKLine, QWidget* parent) {
    return new module::quotes::AssetDetailContainer(symbol, showKLine, parent);
  });
  // A Hong Kong security that is not listed yet shows its IPO page there.
  module::DetailPageFactories::bindIpoDetail([](const QString& symbol, QWidget* parent) {
    return new module::ipo::IpoDetailPage(symbol, true, std::nullopt, std::nullopt, parent);
  });
  // A symbol of today's grey list shows the grey-market page there.
  module::DetailPageFactories::bindGreyMarketDetail([](const QString& symbol, QWidget* parent) {
    return new module::quotes::GreyMarketDetailPage(symbol, parent);
  });
}

void bindSelfSelectOpeners() {
  // The finance panels and profile blocks open the company-data window.
  module::QuoteWindowOpeners::bindF10([](const Json& quoteJson, int initialIndex, std::optional<int> reportIndex) {
    async::spawn(module::self_select::F10Window::show(quoteJson, initialIndex, reportIndex.value_or(0)));
  });
}

void bindValuationQuotes() {
  providers::setValuationQuoteLookup([](const QString& symbol, QWidget* context, bool withName) {
    const quote::QuoteModelPtr model = quote::CacheManager::shared().getQuoteModel(symbol);
    providers::ValuationQuote out;
    if (const auto& snapshot = model->snapshot) {
      out.hasSnapshot = true;
      out.last = snapshot->last;
      out.preClose = snapshot->preClose;
    }
    if (!withName) return out;
    out.name = context ? module::quotes::QuoteModelExt::getOrderDisplayName(*model, context, false)
                       : (model->nameCn ? model->nameCn : model->name);
    out.displayName = quote::QuoteModelCValue::displayName(*model);
    return out;
  });
}

namespace {

// Grey-list membership sends a security to the grey-market detail page.
class GreyListSecurities final : public GreyMarketSecurities {
public:
  [[nodiscard]] bool isGreyMarket(const QString& symbol) const override {
    return quote::GreyMarketQuoteProvider::shared().states().isInGreyList(symbol);
  }
};

// The kinds by the cached quote, as the trade pages classify them.
class CachedQuoteKinds final : public SecurityKinds {
public:
  [[nodiscard]] core::AssetTargetType kindOf(const QString& symbol) const override {
    return module::trade_helper::getAssetTargetType(symbol);
  }
};

}  // namespace

void bindGreyMarket() {
  quote::GreyMarketHooks::install({
      .isInGreyTradeTime = []() -> QCoro::Task<bool> {
        QCoro::Task<std::optional<module::TradeDayType>> day = module::TradeDayTypeManager::getTodayTradeDayType();
        const std::optional<module::TradeDayType> dayType = co_await std::move(day);
        QCoro::Task<QDateTime> now = core::ServerTimeUtil::getServerBeijingTime();
        const QDateTime beijing = co_await std::move(now);
        co_return module::HKMarketTimeUtils::isInGreyTradeTime(dayType, beijing);
      },
      .loadTradeDayType = []() -> QCoro::Task<void> {
        QCoro::Task<std::optional<module::TradeDayType>> day = module::TradeDayTypeManager::getTodayTradeDayType();
        co_await std::move(day);
      },
  });
  AppUtils::setGreyMarketSecurities(std::make_shared<GreyListSecurities>());
  AppUtils::setSecurityKinds(std::make_shared<CachedQuoteKinds>());
}

void bindGalleryPages() {
  // Read when opened: the module registers its page with its routes.
  module::example::GalleryHostedPages::add(QStringLiteral("行情页"), [](QWidget* parent) {
    return module::main2::TabLayoutPages::shared().build(module::main2::TabLayoutPages::kMarket, parent);
  });
  // The bottom bar's K-line pop-up on Tencent, as hovering its strip shows it;
  // what closes the pop-up closes its window.
  module::example::GalleryHostedPages::add(QStringLiteral("K线弹窗"), [](QWidget* parent) {
    const QPointer<QWidget> window = parent;
    return new module::main::KLinePopup(QStringLiteral("00700.hk"), core::AssetTargetType::stock,
                                        [window] { if (window) window->close(); }, parent);
  });
}

void bindDocuments() {
  webview::DocDetailWebView::setDocuments({
      .fetchDocConfig = [](QString documentConfigId) -> QCoro::Task<void> {
        QCoro::Task<bool> fetched = providers::DocumentConfigManager::shared().fetchAppConfig(std::move(documentConfigId));
        (void)co_await std::move(fetched);
      },
      .getTargetDocConfig = [](QString documentConfigId, QString languageCode,
                               QString countryCode) -> std::optional<webview::DocumentText> {
        const std::optional<providers::DocumentConfig> doc =
            providers::DocumentConfigManager::shared().getTargetDocConfig(documentConfigId, languageCode, countryCode);
        if (!doc) return std::nullopt;
        return webview::DocumentText{.title = doc->title, .content = doc->content};
      },
  });
}

std::function<QSslConfiguration()> imageLoaderTls(const config::DeploymentSettings& settings) {
  return [trusted = settings.trustedCaCertificates()] {
    return app_core::request::NetworkEngine::tlsConfigurationFor(trusted);
  };
}

}  // namespace qorvi
