#include "app/module/utils/tables/menu/menu_util.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/core/utils/symbol_utils.h"
#include "app/core/window/window_flag.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/current_stock/watchlist_actions.h"
#include "app/module/utils/quotes/quote_centre_selection.h"
#include "app/module/utils/webview/fund_trade_windows.h"
#include "app/providers/after_trade_login.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::module {

namespace {

using config::statistic::SelfSelectTabEvent;

MenuUtil::FastTradeOpeners& openers() {
  static MenuUtil::FastTradeOpeners installed;
  return installed;
}

l10n::L10n texts(const QWidget* context) { return context ? l10n::L10n::of(context) : l10n::L10n{}; }

main_layout::MainLayoutNavigator& navigator(const QWidget* context) {
  if (context) {
    if (auto* provided = state::maybeRead<main_layout::MainLayoutNavigator>(context)) return *provided;
  }
  return main_layout::MainLayoutNavigator::shared();
}

void showOnHome(const QPointer<QWidget>& context, const QString& symbol) {
  main_layout::MainLayoutNavigator& nav = navigator(context);
  const bool onHome = nav.isHome();
  if (nav.isQuote() && context) {
    if (auto* selection = state::maybeRead<QuoteCentreSelection>(context)) selection->updateSelectedStock(symbol);
  }
  CurrentStockManager::instance().updateSelectedStock(symbol, {.positioning = !onHome});
  if (!onHome) nav.setActiveBarKey(QStringLiteral("home"));
}

void bringMainForward() {
  if (!window::inMainWindow()) async::spawn(window::WindowManager::bringMainToFront());
}

// Runs `action` once the current trading account is signed in.
void afterAccountCheck(const QPointer<QWidget>& context, std::function<void()> action) {
  providers::afterTradeLogin(context.data(), [action = std::move(action)](QWidget*) -> QCoro::Task<bool> {
    action();
    co_return true;
  });
}

void openFastTrade(const QString& symbol) {
  CurrentStockManager& current = CurrentStockManager::instance();
  if (current.symbol().toUpper() != symbol.toUpper()) {
    current.updateSelectedStock(symbol, {.positioning = true});
  }
  const bool grey = current.isInGreyList();
  const auto& open = grey ? openers().tradeGrey : openers().fastTrade;
  if (!open) {
    app_core::QORVLog::warning(QStringLiteral("menu: no %1 window to open for %2")
                                   .arg(grey ? QStringLiteral("trade_grey") : QStringLiteral("fast_trade"), symbol));
    return;
  }
  open(symbol);
}

menu::DTMenuItem detailItem(QWidget* context, const QString& id, QString title) {
  menu::DTMenuItem item;
  item.title = std::move(title);
  item.willCloseDialog = true;
  item.onItemTap = [context = QPointer<QWidget>(context), id] {
    showOnHome(context, id);
    (void)SelfSelectTabEvent::clickMenuShowSymbolDetail(id).report();
    bringMainForward();
  };
  return item;
}

}  // namespace

menu::DTMenuItem MenuUtil::createSymbolDetailItem(QWidget* context, const QString& symbol) {
  return detailItem(context, symbol, texts(context).menu_item_asset_detail());
}

menu::DTMenuItem MenuUtil::createFundDetailItem(QWidget* context, const QString& isin) {
  return detailItem(context, isin, texts(context).quotes_table_header_price_detail());
}

menu::DTMenuItem MenuUtil::createQuickDealItem(QWidget* context, const QString& symbol) {
  menu::DTMenuItem item;
  item.title = texts(context).menu_item_fast_trade();
  item.willCloseDialog = true;
  item.onItemTap = [context = QPointer<QWidget>(context), symbol] {
    (void)SelfSelectTabEvent::clickMenuQuickDeal(symbol).report();
    afterAccountCheck(context, [symbol] { openFastTrade(symbol); });
  };
  return item;
}

std::optional<menu::DTMenuItem> MenuUtil::createWatchStockItem(QWidget* context, const QString& assetId) {
  WatchlistActions* actions = WatchlistActions::instance();
  if (actions == nullptr) return std::nullopt;
  const l10n::L10n t = texts(context);
  const QPointer<QWidget> guarded(context);
  const QPointer<WatchlistActions> bound(actions);
  menu::DTMenuItem item;
  if (actions->containAsset(assetId)) {
    item.title = t.menu_item_remove_watch();
    item.willCloseDialog = true;
    item.onItemTap = [guarded, bound, assetId] {
      (void)SelfSelectTabEvent::clickMenuDeleteSelfSelect(assetId).report();
      if (bound) async::spawn(bound->removeWatchlist(guarded.data(), {assetId}));
    };
    return item;
  }
  item.title = t.menu_item_add_watch();
  item.willCloseDialog = false;
  const std::vector<WatchlistGroupChoice> groups = actions->customGroups(core::SymbolUtils::isStock(assetId));
  std::vector<menu::DTMenuSubItem> subs;
  subs.reserve(groups.size() + 1);
  subs.push_back({.title = t.menu_item_default_group(),
                  .onTap = [guarded, bound, assetId] {
                    if (bound) async::spawn(bound->addWatchlist(guarded.data(), {assetId}, std::nullopt));
                  },
                  .dividerBottom = !groups.empty()});
  for (const WatchlistGroupChoice& group : groups) {
    subs.push_back({.title = group.name, .onTap = [guarded, bound, assetId, id = group.groupId] {
                      if (bound) async::spawn(bound->addWatchlist(guarded.data(), {assetId}, id));
                    }});
  }
  item.subItemColumnCount = static_cast<int>(subs.size()) > kOneColumnMaxEntries ? 2 : 1;
  item.subItems = std::move(subs);
  return item;
}

menu::DTMenuItem MenuUtil::createFundBuyItem(QWidget* context, const QString& isin) {
  menu::DTMenuItem item;
  item.title = texts(context).menu_item_fund_buy();
  item.willCloseDialog = true;
  item.onItemTap = [context = QPointer<QWidget>(context), isin] {
    (void)SelfSelectTabEvent::clickFundPurchase(isin).report();
    afterAccountCheck(context, [isin] { async::spawn(FundPurchaseWindow::show(isin)); });
  };
  return item;
}

menu::DTMenuItem MenuUtil::createFundSellItem(QWidget* context, const QString& isin) {
  menu::DTMenuItem item;
  item.title = texts(context).menu_item_fund_sell();
  item.willCloseDialog = true;
  item.onItemTap = [context = QPointer<QWidget>(context), isin] {
    (void)SelfSelectTabEvent::clickFundRedeem(isin).report();
    afterAccountCheck(context, [isin] { async::spawn(FundRedeemWindow::show(isin)); });
  };
  return item;
}

std::vector<menu::DTMenuItem> MenuUtil::symbolMenu(QWidget* context, const QString& symbol) {
  std::vector<menu::DTMenuItem> items;
  items.push_back(createSymbolDetailItem(context, symbol));
  const quote::AssetTargetType type = trade_helper::getAssetTargetType(symbol);
  if (type != quote::AssetTargetType::INDEX && type != quote::AssetTargetType::plate) {
    items.push_back(createQuickDealItem(context, symbol));
  }
  if (std::optional<menu::DTMenuItem> watch = createWatchStockItem(context, symbol)) items.push_back(std::move(*watch));
  return items;
}

std::vector<menu::DTMenuItem> MenuUtil::fundMenu(QWidget* context, const QString& assetId, const QString& isin,
                                               menu::DTMenuItem detail) {
  std::vector<menu::DTMenuItem> items{std::move(detail), createFundBuyItem(context, isin), createFundSellItem(context, isin)};
  if (std::optional<menu::DTMenuItem> watch = createWatchStockItem(context, assetId)) items.push_back(std::move(*watch));
  return items;
}

void MenuUtil::setFastTradeOpeners(FastTradeOpeners installed) { openers() = std::move(installed); }

void MenuUtil::openTradeGreyWindow(const QString& symbol) {
  if (!openers().tradeGrey) {
    app_core::QORVLog::warning(QStringLiteral("menu: no trade_grey window to open for %1").arg(symbol));
    return;
  }
  openers().tradeGrey(symbol);
}

}  // namespace qorvi::module
