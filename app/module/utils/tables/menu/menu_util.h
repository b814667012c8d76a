// The context-menu entries for a security or a fund: its detail on the home
// page, fast trade, watchlist membership, fund purchase and redemption. Every
// table, watchlist row and list builds its row menu from these. Each tap is
// counted (page "main/self_select", the row's id as value), also when a
// trading-account check then stops the action.
#pragma once

#include "app/widgets/menu/dt_menu_item.h"
#include "json/json.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace qorvi::module {

class MenuUtil final {
public:
  MenuUtil() = delete;

  // The sub-menu of the add entry switches to two columns above this many entries.
  static constexpr int kOneColumnMaxEntries = 10;

  // The security on the home page: the quote centre's selection too while it
  // is open; positioning and a switch to "home" unless already there; a
  // sub-window brings the main window to the front.
  [[nodiscard]] static menu::DTMenuItem createSymbolDetailItem(QWidget* context, const QString& symbol);
  [[nodiscard]] static menu::DTMenuItem createFundDetailItem(QWidget* context, const QString& isin);
  // After the trading-account check: the security becomes current and its
  // fast-trade window opens (the grey-market one for a grey-market item).
  [[nodiscard]] static menu::DTMenuItem createQuickDealItem(QWidget* context, const QString& symbol);
  // Remove from, or add to (with a sub-menu of the custom groups), the
  // watchlist. None while no watchlist is bound to this engine.
  [[nodiscard]] static std::optional<menu::DTMenuItem> createWatchStockItem(QWidget* context, const QString& assetId);
  [[nodiscard]] static menu::DTMenuItem createFundBuyItem(QWidget* context, const QString& isin);
  [[nodiscard]] static menu::DTMenuItem createFundSellItem(QWidget* context, const QString& isin);

  // A fund row's menu: `detail`, buy and redeem on the ISIN, then watchlist
  // on the asset id.
  [[nodiscard]] static std::vector<menu::DTMenuItem> fundMenu(QWidget* context, const QString& assetId,
                                                              const QString& isin, menu::DTMenuItem detail);
  // Detail, fast trade (not for an index or a plate) and watchlist.
  [[nodiscard]] static std::vector<menu::DTMenuItem> symbolMenu(QWidget* context, const QString& symbol);

  // The fast-trade windows, by the function centre: each brings an open
  // window of its kind to the front or opens one for the symbol. While none
  // is installed the entry logs the missing window and opens nothing.
  struct FastTradeOpeners {
    std::function<void(const QString& symbol)> fastTrade;
    std::function<void(const QString& symbol)> tradeGrey;
  };
  static void setFastTradeOpeners(FastTradeOpeners openers);
  // The grey-market trading window for the symbol (a position row in grey
  // trading time); logged, and nothing opened, while none is installed.
  static void openTradeGreyWindow(const QString& symbol);

  // The order-detail entries of the order tables (order_detail_items.cpp):
  // today's order by its number, a past order by its record, a fund order
  // by its serial number and fund (its broker page in a small window).
  [[nodiscard]] static menu::DTMenuItem createTodayOrderDetailItem(QWidget* context, const QString& orderNo);
  [[nodiscard]] static menu::DTMenuItem createHistoryOrderDetailItem(QWidget* context, const Json& order);
  [[nodiscard]] static menu::DTMenuItem createFundOrderDetailItem(QWidget* context, const QString& serialNo,
                                                                  const QString& isin);

  // The stock order-detail windows, installed by the composition root; while
  // none is, the entry logs the missing window and opens nothing.
  struct OrderDetailOpeners {
    std::function<void(const QString& orderNo)> today;
    std::function<void(const Json& order)> history;
  };
  static void setOrderDetailOpeners(OrderDetailOpeners openers);
  static void openTodayOrderDetail(const QString& orderNo);
  static void openHistoryOrderDetail(const Json& order);
};

}  // namespace qorvi::module
