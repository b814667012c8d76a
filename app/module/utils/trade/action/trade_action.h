// The order-entry panel: one order for one security — side, order type,
// price, quantity and, for US securities, the trading session — and its
// submission. Hosts place it through TradeActionContainer and drive it
// through TradeActionController; its shared values live in
// TradeActionViewModel.
//
// A submission is one run from the press to the result: at most one per
// panel at a time (presses meanwhile are dropped, the controller's
// tradeDisabled is on), and it works on one snapshot of the order taken when
// it starts, so what is checked, confirmed and sent is the same order even
// when a price arrives while a dialog is open.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/module/utils/tables/fund_trade_order_list/order_type.h"
#include "app/module/utils/trade/action/trade_action_view_model.h"
#include "app/providers/models/account.h"
#include "app/providers/trade_models/trade_account_rules.h"
#include "app/providers/trade_models/trade_info.h"
#include "app/providers/trade_models/trade_items.h"
#include "decimal/decimal.h"
#include "frame/visibility_watcher.h"
#include "streams/subscription.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace qorvi::ui {
class BatchAssetSubscribe;
}

namespace qorvi::controller {
class Action;
}

namespace qorvi::module::trade {

class SubmitRow;
class TradePageGreySearch;
class TradePageSearchContainer;
class TradePageSearchController;
class TradeDirectionRow;
class TradeOrderTypeSelect;
class TradeActionController;
class TradePageAssetPanel;
class TradeRowItem;

// What one submission works on, taken when it starts.
struct TradeOrderSnapshot {
  QString assetId;
  bool isSell = false;
  core::TradePageMode mode = core::TradePageMode::normal;
  tables::OrderType orderType = tables::OrderType::ELO;
  double price = 0;
  qint64 quantity = 0;
  double lotSize = std::numeric_limits<double>::quiet_NaN();
  double priceStepUp = 0.01;
  std::optional<core::UsTradingSession> tradingSession;
  std::optional<providers::TradeOrder> order;
  // Of the order being modified; none in the other modes.
  std::optional<double> filledQty;
  double totalAmount = 0;
  // The price as entered and the amount, exact: what the buy checks compare.
  Decimal exactPrice;
  Decimal exactTotal;
  QString displayName;
  bool isHk = false;
  bool isUs = false;
  providers::AccountPtr account;
  providers::TradeInfo info;
  std::optional<providers::DualCounterRelationship> dualCounter;
};

class TradeAction final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kHeight = 450;
  static constexpr int kUsHeight = 470;
  static constexpr int kReloadDelayMs = 2000;

  struct Params {
    QString assetId;
    core::TradePageMode tradePageMode = core::TradePageMode::normal;
    std::optional<providers::TradeOrder> orderData;
    bool fromAssetInfo = false;
    TradeActionController* controller = nullptr;
    bool inCard = false;
    bool isVisible = true;
    bool isFastTrade = false;
  };

  TradeAction(TradeActionViewModel* viewModel, Params params, QWidget* parent = nullptr);
  ~TradeAction() override;

  // The host's new parameters.
  void didUpdateWidget(Params params);
  [[nodiscard]] const Params& params() const { return _params; }
  [[nodiscard]] TradeActionViewModel* viewModel() const { return _vm; }

  // Starts a submission for the side without waiting; dropped while one runs.
  void startTrade(bool isSell);
  // One submission; returns when its run ends.
  QCoro::Task<void> trade(bool isSell);
  [[nodiscard]] bool isSubmitting() const { return _submitting; }

  QCoro::Task<void> initPageData(std::optional<QString> assetId, bool isInitState = false);
  void onCurrentPriceChange(double price);
  void onCurrentAmountChange(double amount);
  // A price or quantity the user gave (typed, stepped, or picked on a linked
  // card): a security load under way then leaves that field as it is.
  void enterPrice(double price);
  void enterAmount(double amount);

  // A snapshot push for the symbol: the panel rebuilds once in the next frame.
  void onSnapshotPush();

  [[nodiscard]] double getTotalAmount() const;
  [[nodiscard]] bool isInitHands() const;
  [[nodiscard]] bool isSubmitDisabled() const;
  [[nodiscard]] QString eventName() const;
  [[nodiscard]] core::CurrencyType accountCurrency() const;
  [[nodiscard]] bool getIsHKStockMarket() const;

  // State.
  QString newAssetId;
  double priceStepUp = 0.01;
  double priceStepDown = 0.01;
  double lotSize = 100;
  double price = 0;
  qint64 quantity = 0;
  std::vector<tables::OrderType> orderTypes;
  bool accountLoggedIn = false;
  bool isShowingBStockRisk = false;
  bool bStockRiskChecked = false;

  // Rows (tests and hosts look at them).
  [[nodiscard]] TradePageAssetPanel* assetPanel() const { return _assetPanel; }
  [[nodiscard]] SubmitRow* submitRow() const { return _submitRow; }
  // The symbol search's text field (the search may make a new one); the
  // grey-market search's in the grey modes.
  [[nodiscard]] QLineEdit* symbolField() const;
  [[nodiscard]] TradePageSearchContainer* searchContainer() const { return _searchContainer; }
  // The symbol row of the grey modes; none in the others.
  [[nodiscard]] TradePageGreySearch* greySearch() const { return _greySearch; }
  [[nodiscard]] QLabel* ptpTip() const { return _ptpTip; }
  [[nodiscard]] TradeRowItem* orderTypeRow() const { return _orderTypeRow; }
  [[nodiscard]] TradeOrderTypeSelect* orderTypeSelect() const { return _orderTypeSelect; }
  [[nodiscard]] TradeDirectionRow* directionRow() const { return _directionRow; }
  [[nodiscard]] int rebuildCount() const { return _rebuilds; }

  // The snapshot a submission starting now would take.
  [[nodiscard]] TradeOrderSnapshot takeSnapshot(bool isSell) const;

protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void buildLayout();
  void buildSearch();
  void rebuild();
  void schedulePushRebuild();
  void applyOrderTypeRow();
  [[nodiscard]] double currentDefaultStep() const;
  void _priceControllerListener(const QString& text);
  void _amountControllerListener(const QString& text);
  void _tradeAbleforStockDetatil();
  void _calculatePriceStep(double price);
  void accountManagerListener();
  // In a trade panel card: the card's reload action, under the card's name.
  void registerCardAction();
  void unregisterCardAction();
  void onVisibility(bool visible);
  void onSymbolSelected(const QString& symbol, bool picked);
  void onGreySymbolSelected(const QString& symbol);
  // A card or the fast-trade window takes the pick and hands the symbol back.
  void handToHost(const QString& symbol);
  // A pick in the main window goes to the screen's current security, whose
  // host hands the panel the symbol; the current one again only rebuilds.
  void pickInMainWindow(const QString& symbol);
  // The symbol the field settled on, taken in: the same one rebuilds, another loads.
  void applySymbol(const QString& symbol);
  // Whether the panel's symbol came from a trade search of its screen.
  [[nodiscard]] bool symbolFromTradeSearch() const;
  void unfocusSymbolField();
  // The grey-market notice, once after the panel first shows (not on a detail page).
  void showGreyMarketTipsOnce();
  QCoro::Task<void> checkShowBStockRiskDialog();
  QCoro::Task<void> followUp(bool fromAssetInfo);
  void _resetDataAfterSubmitSuccess(core::TradePageMode mode);
  QCoro::Task<bool> showPopTip(const QString& content, const QString& heading, const QString& title);
  QCoro::Task<bool> showConfirmation(const TradeOrderSnapshot& s, bool overPosition, bool dualCounter);
  // A submission not yet sent ends when its account stops being the current
  // one or signs out: its dialogs close and a notice says why.
  void endRunOnAccountChange();
  // The text of that notice when the run's account is no longer usable.
  [[nodiscard]] std::optional<QString> runAccountRefusal() const;

  QPointer<TradeActionViewModel> _vm;
  Params _params;
  bool _submitting = false;
  // The account the running submission is for, until its request is sent;
  // the dialogs it has open; whether the account change ended it.
  QString _runAccountNo;
  std::vector<QPointer<QWidget>> _runDialogs;
  bool _runEnded = false;
  bool _greyTipsAsked = false;
  int _loadGeneration = 0;
  // Prices and quantities the user has given, counted so that a load can tell
  // whether one came while it ran.
  int _priceEntries = 0;
  int _amountEntries = 0;
  int _rebuilds = 0;
  bool _pushPending = false;
  QTimer _pushTimer;
  std::shared_ptr<controller::Action> _cardAction;

  ui::BatchAssetSubscribe* _subscribe = nullptr;
  QWidget* _content = nullptr;
  QVBoxLayout* _column = nullptr;
  TradePageSearchContainer* _searchContainer = nullptr;
  TradePageGreySearch* _greySearch = nullptr;
  std::unique_ptr<TradePageSearchController> _searchController;
  TradeRowItem* _orderTypeRow = nullptr;
  TradeOrderTypeSelect* _orderTypeSelect = nullptr;
  TradeDirectionRow* _directionRow = nullptr;
  TradePageAssetPanel* _assetPanel = nullptr;
  QLabel* _ptpTip = nullptr;
  SubmitRow* _submitRow = nullptr;

  streams::Subscription _handicapSubscription;
  streams::Subscription _sideSubscription;
  streams::Subscription _sideEnabledSubscription;
  frame::VisibilityWatcher::Handle _visibility;
  QMetaObject::Connection _accountConnection;
  QMetaObject::Connection _vmConnection;
};

}  // namespace qorvi::module::trade
