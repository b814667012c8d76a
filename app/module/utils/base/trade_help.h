// Small shared routines of the trade pages: the trade currency and price
// decimals of a security, position and cash look-ups, the position check of
// a sell, the hint under the order entry, side texts, the second-factor step
// and the dialog for actions that cannot be done online. Look-ups never fail:
// they give 0, none or HKD.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/providers/models/account.h"
#include "app/providers/trade_models/trade_account_rules.h"
#include "app/providers/trade_models/trade_info.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class QWidget;

namespace qorvi::module {

class TradeHelp final {
public:
  TradeHelp() = delete;

  // The snapshot's trading currency, else by market.
  [[nodiscard]] static core::CurrencyType tradeCurrency(const QString& symbol);
  // The cached snapshot's "tradingCurrency": none when empty, absent or "null".
  [[nodiscard]] static std::optional<core::CurrencyType> getExtendCurrency(const QString& symbol);
  [[nodiscard]] static int getPriceFloat(const QString& symbol, bool isMoreThanOne);

  // `tradeQty` of the first position with the symbol (case ignored); 0 otherwise.
  [[nodiscard]] static double findPositionNum(const providers::TradeInfo& info, const QString& symbol);
  // Ledger balance less cash on hold of the sub-assets in the symbol's trade currency.
  [[nodiscard]] static double calAvailCashBalance(const providers::TradeInfo& info, const QString& symbol);

  // The other counter and the position in it; none without a counterpart.
  [[nodiscard]] static std::optional<core::DualCounterAssetInfo> getDualCounterAssetInfo(
      const QString& symbol, const providers::TradeInfo& info,
      const std::optional<providers::DualCounterRelationship>& relationship);
  [[nodiscard]] static bool isHaveDualCounterAsset(const QString& symbol,
                                                   const std::optional<providers::DualCounterRelationship>& relationship);

  // The check before a sell is confirmed; on a modification the unfilled
  // part of the order being modified counts as held.
  [[nodiscard]] static core::CounterTradePositionStatus getTradePositionStatus(
      const providers::TradeInfo& info, bool isModify, double quantity, const QString& symbol,
      std::optional<double> filledQty, std::optional<double> orderQty,
      const std::optional<providers::DualCounterRelationship>& relationship);

  // A mainland security (not a B share) outside both Stock Connect lists.
  [[nodiscard]] static bool isShowTradeTip(const QString& symbol);

  // The hint under the order entry; the panel judges validity and whole lots.
  [[nodiscard]] static QString submitDesc(bool isDisable, const QString& symbol, double quantity, bool isInitHands,
                                          double price, const QWidget* context = nullptr);
  [[nodiscard]] static QString buySideText(bool isSell, core::TradePageMode mode, const QWidget* context = nullptr);
  // The target name under which order-book prices reach a trading panel.
  [[nodiscard]] static QString getEventName(core::TradePageMode mode, bool isInStockDetail, bool isSubWindow);
  // In the window this runs in.
  [[nodiscard]] static QString getEventName(core::TradePageMode mode, bool isInStockDetail);

  // The trade-password check of the trade login dialog; true when it passed.
  [[nodiscard]] static QCoro::Task<bool> trade2FA(providers::AccountPtr account);
  // The tip dialog of a request refused with "30060"; the dialog's result.
  [[nodiscard]] static QCoro::Task<std::optional<bool>> showNotSupportTradeOnline(QWidget* context,
                                                                                  std::optional<QString> message,
                                                                                  core::TradeActionType type);
};

namespace TradeUtils {
// The same routine as TradeHelp::tradeCurrency.
[[nodiscard]] inline core::CurrencyType tradeCurrency(const QString& symbol) { return TradeHelp::tradeCurrency(symbol); }
}  // namespace TradeUtils

namespace TradeTypeConvert {
// The failure title of an action.
[[nodiscard]] QString title(core::TradeActionType type, const QWidget* context = nullptr);
}  // namespace TradeTypeConvert

}  // namespace qorvi::module
