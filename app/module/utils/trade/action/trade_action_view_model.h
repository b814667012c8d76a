// What the order-entry panel shares with its rows: the symbol, the mode, the
// order being modified, the host's controller, the price and quantity texts,
// the side, the exchange order type and what it implies (the at-auction
// permission, the market-order poll), the US trading session, the lot sizes
// looked up so far and the PTP flag of US symbols; and the panel's own small
// requests. The container makes one per panel; the panel rebuilds on each of
// its notifications.
//
// The market-order poll runs only while the panel is on screen: it reports a
// snapshot use per poll, which a hidden panel must not spend.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/core/enums/us_trading_session.h"
#include "app/module/utils/tables/fund_trade_order_list/order_type.h"
#include "app/module/utils/trade/action/quick_amount_view_model.h"
#include "app/module/utils/trade/action/trade_direction_view_model.h"
#include "app/module/utils/trade/utils/order_type_rules.h"
#include "app/module/utils/trade/widgets/order_entry_source.h"
#include "app/providers/trade_models/trade_items.h"
#include "app/quote/data/quote_enums.h"
#include "app_core/view_model/view_model_notifier.h"
#include "streams/publish_subject.h"
#include "streams/replay_latest_subject.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::module::trade {

class TradeActionController;

// One text field's value held outside the field: the panel writes it, the
// field shows it, the user's edits come back through setText.
class TextController final : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;
  [[nodiscard]] const QString& text() const { return _text; }
  void setText(const QString& text);
  void clear() { setText(QString()); }

Q_SIGNALS:
  void textChanged(const QString& text);

private:
  QString _text;
};

// The store of the panel's view model holds no values of its own: the
// view model notifies by hand.
class TradeActionViewModelStore final : public view_model::Store {};

class TradeActionViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  inline static const QString kPurchasingPowerPath = QStringLiteral("/account/getPurchasingPowerLimit");
  inline static const QString kPtpPath = QStringLiteral("/account/checkHitPtpList");
  static constexpr int kPollIntervalMs = 3000;

  struct Options {
    TradeActionController* controller = nullptr;
    std::optional<core::TradeBuySellDirection> defaultDirection;
    std::optional<providers::TradeOrder> orderData;
  };

  TradeActionViewModel(QString assetId, core::TradePageMode mode);
  TradeActionViewModel(QString assetId, core::TradePageMode mode, Options options);
  ~TradeActionViewModel() override;

  QString newAssetId;
  core::TradePageMode tradePageMode;
  std::optional<providers::TradeOrder> orderData;
  TradeActionController* controller = nullptr;
  TextController priceController;
  TextController amountController;
  std::optional<TradePermission> tradePermission;
  bool orderTypesReady = false;
  QHash<QString, std::optional<qint64>> lotSizes;
  bool isInPTPList = false;
  core::UsTradingSession usTradingSession = core::UsTradingSession::preMarketAndRegularTradingHourAndAfterMarketHour;

  [[nodiscard]] quote::MarketType marketType() const;
  [[nodiscard]] bool isUsMarket() const;
  [[nodiscard]] bool isHkMarket() const;
  [[nodiscard]] std::vector<providers::TradeOrder> todayOrders() const;
  // The session a US order is sent with; none for other markets. A
  // modification keeps its order's session.
  [[nodiscard]] std::optional<core::UsTradingSession> tradingSession() const;

  [[nodiscard]] tables::OrderType currentOrderType() const { return _orderType; }
  // Stores the type and applies what it implies (see the setter's rules).
  void setCurrentOrderType(tables::OrderType type);

  // The side of the order and whether the side row shows.
  [[nodiscard]] TradeDirectionViewModel& directionVm() { return *_directionVm; }
  [[nodiscard]] core::TradeBuySellDirection side() const { return _directionVm->current(); }
  // The quick quantities of the symbol; a new one for every symbol.
  [[nodiscard]] QuickAmountViewModel* quickAmountVm() const { return _quickAmountVm.get(); }

  // A true event asks the price field to take the focus.
  [[nodiscard]] streams::PublishSubject<bool>& priceFocusSubject() { return _priceFocus; }

  [[nodiscard]] OrderEntrySource* entrySource() const;

  void resetViewModel();
  void updateAssetId(const QString& symbol, bool notify);
  void updateUsTradingSession(core::UsTradingSession session);
  QCoro::Task<void> updateDefaultOrderType(std::vector<tables::OrderType> allowed);
  QCoro::Task<void> requestLotSize(QString symbol);
  [[nodiscard]] std::optional<qint64> lotSize(const QString& symbol) const;
  QCoro::Task<void> checkIsInPTPList(QString symbol);
  QCoro::Task<void> fetchPurchasingPowerLimit();
  QCoro::Task<void> fetchStockPrice();
  void updateModifyOrder();

  // The panel is on screen: the market-order poll runs, at once when it
  // comes back.
  void setPanelVisible(bool visible);
  [[nodiscard]] bool isPanelVisible() const { return _visible; }
  [[nodiscard]] bool isPolling() const { return _pollTimer != nullptr && _pollTimer->isActive(); }

  void dispose();

private:
  class Source;

  QCoro::Task<void> _pollingFunction();
  void _startPolling();
  // One poll now; the next is scheduled once it has answered.
  void _pollNow();
  void _stopPolling();
  void notify();

  tables::OrderType _orderType = tables::OrderType::ELO;
  std::unique_ptr<TradeDirectionViewModel> _directionVm;
  std::unique_ptr<QuickAmountViewModel> _quickAmountVm;
  streams::PublishSubject<bool> _priceFocus;
  std::unique_ptr<Source> _source;
  QTimer* _pollTimer = nullptr;
  bool _pollRunning = false;
  bool _visible = false;
  bool _pollWanted = false;
};

}  // namespace qorvi::module::trade
