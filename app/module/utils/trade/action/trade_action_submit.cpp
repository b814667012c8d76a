// The submission of the order-entry panel: checks, confirmation, second
// factor, the one request and what follows it.
#include "app/config/statistic/trade_event.h"
#include "app/core/controller/action.h"
#include "app/core/controller/app_controller.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/symbol_utils.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/base/trade_help.h"
#include "app/module/utils/base/us_trading_session_title.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/trade/action/trade_action.h"
#include "app/module/utils/trade/action/trade_action_controller.h"
#include "app/module/utils/trade/action/trade_action_rules.h"
#include "app/module/utils/trade/utils/order_result_unknown_tip.h"
#include "app/module/utils/trade/utils/split_order_util.h"
#include "app/module/utils/trade/widgets/trade_page_order_type_tips.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/quote/models/quote_model.h"
#include "app/widgets/dialog/consult_dialog.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_theme/app_theme.h"
#include "async/delay.h"
#include "app_core/utils/string_utils.h"
#include "async/spawn.h"
#include "decimal/decimal.h"
#include "frame/next_frame.h"

#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::trade {

using core::OrderResultInfo;
using core::TradeBuySellDirection;
using core::TradePageMode;
using providers::AccountManager;
using providers::TradeManager;
using tables::OrderType;
namespace Rules = TradeActionRules;

namespace {

const QString kNotSupportedOnline = QStringLiteral("30060");
const QString kSplitCode = QStringLiteral("50900");
const QString kTipIcon = QStringLiteral(":/assets/images/tip_error.svg");

QString grouped(double value, int digits) {
  core::DecimalFormatter::Options o;
  o.floatDigits = digits;
  o.withGroup = true;
  return core::DecimalFormatter(o).format(std::optional<double>(value));
}

// The trading session of the order's host: the fast-trade window in a
// sub-window, the assets page beside a detail page, else the trade page.
QString hostActionName(bool fromAssetInfo) {
  if (window::WindowManager::instance().isSubWindow()) return QStringLiteral("module/main/pages/function/fast_trade");
  if (fromAssetInfo) return QStringLiteral("module/main/pages/asset/info");
  return QStringLiteral("module/main/pages/trade/index");
}

// The account's main assets in that currency have arrived at least once.
bool mainAssetsLoaded(const QString& accountNo, core::CurrencyType currency) {
  const auto& all = TradeManager::shared().tradeInfoCollect();
  const auto it = all.find(TradeManager::getRawKey(accountNo, currency));
  return it != all.end() && it->second.mainAssets != providers::TradeMainAssets{};
}

// Clears the run's flag when the result has been shown (or the run ended).
class SubmitRelease {
public:
  explicit SubmitRelease(std::function<void()> fn) : _fn(std::move(fn)) {}
  ~SubmitRelease() { now(); }
  SubmitRelease(const SubmitRelease&) = delete;
  SubmitRelease& operator=(const SubmitRelease&) = delete;
  void now() {
    if (auto fn = std::exchange(_fn, nullptr)) fn();
  }

private:
  std::function<void()> _fn;
};

}  // namespace

std::optional<QString> TradeAction::runAccountRefusal() const {
  const l10n::L10n t = l10n::L10n::of(this);
  const QString failure = Rules::isModify(_params.tradePageMode) ? t.tradePage_modify_fail()
                                                                  : t.tradePage_tips_submit_order_failed();
  const TradeManager::OrderAccount resolved =
      TradeManager::confirmedAccount(_runAccountNo.isEmpty() ? QStringLiteral("-") : _runAccountNo, true, failure);
  if (resolved.account) return std::nullopt;
  return resolved.refusal.msg.value_or(failure);
}

void TradeAction::endRunOnAccountChange() {
  if (!_submitting || _runEnded || _runAccountNo.isEmpty()) return;
  const std::optional<QString> refused = runAccountRefusal();
  if (!refused) return;
  _runEnded = true;
  // Closed without an answer: the run sees a cancelled dialog and ends.
  for (const QPointer<QWidget>& dialog : std::exchange(_runDialogs, {})) {
    if (dialog) (void)ui::DialogContext::of(dialog).pop();
  }
  ui::QORVLoading::showError(*refused);
}

TradeOrderSnapshot TradeAction::takeSnapshot(bool isSell) const {
  TradeOrderSnapshot s;
  s.assetId = newAssetId;
  s.isSell = isSell;
  s.mode = _params.tradePageMode;
  s.orderType = _vm->currentOrderType();
  s.price = price;
  s.quantity = quantity;
  s.lotSize = lotSize;
  s.priceStepUp = priceStepUp;
  s.tradingSession = _vm->tradingSession();
  s.order = Rules::isModify(s.mode) ? _vm->orderData : std::nullopt;
  if (Rules::isModify(s.mode)) s.filledQty = s.order ? s.order->filledQty.value_or(0) : 0;
  s.exactPrice = Rules::readExactPrice(_vm->priceController.text()).value_or(Rules::exactFigure(price));
  {
    const quote::QuoteModelPtr q = quote::CacheManager::shared().getQuoteModel(newAssetId);
    s.exactTotal = Rules::exactTotalAmount(quantity, s.exactPrice, getIsHKStockMarket(), s.orderType, q.get());
  }
  s.totalAmount = s.exactTotal.toDouble();
  const quote::MarketType market = core::SymbolUtils::market(newAssetId);
  s.isHk = market == quote::MarketType::hk;
  s.isUs = market == quote::MarketType::us;
  s.account = TradeManager::currentAccount();
  // A modification is its own order's, whichever account is current.
  if (s.order && s.order->accountId && !s.order->accountId->isEmpty()) {
    s.account = AccountManager::shared().getAccount(*s.order->accountId);
  }
  s.info = TradeManager::shared().getCurrentAccountTradeInfo(TradeHelp::tradeCurrency(newAssetId));
  s.dualCounter = TradeManager::shared().dualCounterRelationship();
  if (const quote::QuoteModelPtr q = quote::CacheManager::shared().getQuoteModel(newAssetId)) {
    s.displayName = quotes::QuoteModelExt::getDisplayName(*q, const_cast<TradeAction*>(this), false);
  }
  if (Rules::isGrey(s.mode)) {
    const quote::GreyMarketQuote grey = quote::GreyMarketQuoteProvider::shared().states().quote(newAssetId);
    for (const auto* name : {&grey->simChineseName, &grey->tcChineseName, &grey->englishName}) {
      if (*name && !(*name)->isEmpty()) {
        s.displayName = **name;
        break;
      }
    }
  }
  return s;
}

void TradeAction::startTrade(bool isSell) {
  // One order per press: a press while a run is under way is dropped.
  if (_submitting) return;
  async::spawn(trade(isSell));
}

QCoro::Task<bool> TradeAction::showPopTip(const QString& content, const QString& heading, const QString& title) {
  const QPointer<TradeAction> self(this);
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  auto* text = new QLabel(content);
  text->setObjectName(QStringLiteral("popTipContent"));
  text->setWordWrap(true);
  text->setFixedWidth(250);
  QFont f = text->font();
  f.setPixelSize(14);
  text->setFont(f);
  QPalette pal = text->palette();
  pal.setColor(QPalette::WindowText, theme.color().primaryText);
  text->setPalette(pal);
  ui::PcPopTipsOptions o;
  o.tipIconPath = kTipIcon;
  _runDialogs.emplace_back(text);
  QCoro::Task<std::optional<bool>> asked = ui::ConsultDialog::showPCPopTips(this, text, theme, title, heading, o);
  const std::optional<bool> answer = co_await std::move(asked);
  co_return self && answer == true;
}

QCoro::Task<bool> TradeAction::showConfirmation(const TradeOrderSnapshot& s, bool overPosition, bool dualCounter) {
  const QPointer<TradeAction> self(this);
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const theme::CustomColor& c = theme.color();
  const l10n::L10n t = l10n::L10n::of(this);
  const bool modify = Rules::isModify(s.mode);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("orderConfirmRows"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const auto row = [&](const QString& label, const QString& value, ui::RenderItemOptions o = {}) {
    column->addWidget(ui::ConsultDialog::renderItem(value, theme, label, o));
  };
  const QString accountText = s.account ? s.account->accountAlias + QStringLiteral(" ") + s.account->accountNo : QString();
  row(t.tradeTab_account(), accountText);
  row(t.tradePage_rowItem2(), tables::OrderTypeExtension::getDescription(s.orderType, this));
  ui::RenderItemOptions side;
  side.descColor = (!s.isSell != c.reverse) ? c.raise : c.fall;
  row(t.tradeTab_direction(), TradeHelp::buySideText(s.isSell, s.mode, this), side);
  row(t.tradeTab_name(), app_core::toSBC(s.displayName), ui::RenderItemOptions{.maxLines = 5});
  row(t.tradePage_rowItem1(), s.assetId.toUpper());
  const bool auction = s.isHk && s.orderType == OrderType::AO;
  const bool market = s.isHk && s.orderType == OrderType::MO;
  QString priceValue;
  if (auction) {
    priceValue = t.tradeTab_order_price_ao();
  } else if (market) {
    priceValue = t.tradePage_market_order_price();
  } else {
    priceValue = QString::fromStdString(
        Decimal::fromDouble(s.price)->toStringAsFixed(TradeHelp::getPriceFloat(s.assetId, s.price >= 1)));
  }
  row(t.tradePage_rowItem3(), priceValue);
  ui::RenderItemOptions qty;
  if (overPosition) {
    qty.tips = t.tradePage_over_max_position();
    qty.tipsColor = c.warningText;
  }
  row(t.tradePage_rowItem4(), grouped(double(s.quantity), 0), qty);
  if (s.isUs) {
    row(t.tradePage_trading_session(),
        s.tradingSession ? UsTradingSessionExtensions::title(*s.tradingSession, this) : QString());
  }
  if (modify) row(t.tradePage_orderFilledNumber(), grouped(s.filledQty.value_or(0), 0));
  ui::RenderItemOptions amount;
  amount.tips = t.tradeTab_tips_transaction();
  row(auction || market ? t.mineTab_money_amount_confirm_estimate() : t.tradePage_rowItem5(),
      providers::currencyText(TradeHelp::tradeCurrency(s.assetId)) + QStringLiteral(" ") + grouped(s.totalAmount, 2),
      amount);
  ui::RenderItemOptions deadline;
  if (s.filledQty && *s.filledQty != 0) deadline.tips = t.tradeTab_tips_partial_warning();
  row(t.tradeTab_deadline(), t.tradeTab_this_date_only(), deadline);
  if (dualCounter) {
    auto* line = new QLabel(t.tradeTab_tips_dual_warning());
    line->setObjectName(QStringLiteral("dualCounterLine"));
    line->setWordWrap(true);
    QFont f = line->font();
    f.setPixelSize(11);
    line->setFont(f);
    QPalette pal = line->palette();
    pal.setColor(QPalette::WindowText, c.warningText);
    line->setPalette(pal);
    column->addWidget(line);
  }
  ui::PcPopTipsOptions o;
  o.okText = modify ? t.tradePage_change_confirm() : t.tradePage_continue();
  _runDialogs.emplace_back(content);
  QCoro::Task<std::optional<bool>> asked = ui::ConsultDialog::showPCPopTips(
      this, content, theme, modify ? t.tradePage_change_order_confirm() : t.tradePage_order_confirm(), QString(), o);
  const std::optional<bool> answer = co_await std::move(asked);
  co_return self && answer == true;
}

QCoro::Task<void> TradeAction::trade(bool isSell) {
  if (_submitting) co_return;
  const QPointer<TradeAction> self(this);
  _submitting = true;
  _runEnded = false;
  _runAccountNo.clear();
  _runDialogs.clear();
  _tradeAbleforStockDetatil();
  SubmitRelease release([self] {
    if (!self) return;
    self->_submitting = false;
    self->_runAccountNo.clear();
    self->_runDialogs.clear();
    self->_tradeAbleforStockDetatil();
  });
  // The run goes on only while the panel lives and its account stays current.
  const auto over = [&self] { return !self || self->_runEnded; };
  const l10n::L10n t = l10n::L10n::of(this);

  // 1. Trade login; the order is not resumed after it.
  if (!AccountManager::shared().isAccountLogin()) {
    QCoro::Task<std::optional<bool>> asked = AccountManager::shared().interceptForCheckAccountStatus(this, {}, {});
    co_await std::move(asked);
    co_return;
  }
  // The order as it stands now is what is checked, confirmed and sent.
  const TradeOrderSnapshot s = takeSnapshot(isSell);
  const bool modify = Rules::isModify(s.mode);
  // The order is for the account shown in its confirmation; a modification
  // only while its order's account is the current one.
  _runAccountNo = s.account ? s.account->accountNo : QString();
  if (const std::optional<QString> refused = runAccountRefusal()) {
    ui::QORVLoading::showError(*refused);
    co_return;
  }

  // 2. Silent guards.
  if (Rules::isSubmitDisabled(s.assetId, s.price, s.quantity)) co_return;

  // 4. Order-type tip.
  if (s.orderType == OrderType::MO || s.orderType == OrderType::AO) {
    QCoro::Task<bool> tip = TradePageOrderTypeTips::show(this, s.orderType);
    if (!co_await std::move(tip) || over()) co_return;
  }

  // 5. Minimum price unit.
  if (s.isHk && Rules::breaksMinPriceUnit(s.price, s.priceStepUp)) {
    const QString lead = s.displayName + QStringLiteral("(") + s.assetId.toUpper() + QStringLiteral(")");
    QCoro::Task<bool> tip = showPopTip(t.tradePage_tips_content_min_price_unit(lead, s.priceStepUp, s.price),
                                       t.tradePage_tips_title_min_price_unit(), t.tradePage_tips());
    if (!co_await std::move(tip) || over()) co_return;
  }

  // 6. Side checks.
  bool overPosition = false;
  bool dualCounter = false;
  if (s.isSell) {
    const core::CounterTradePositionStatus status = TradeHelp::getTradePositionStatus(
        s.info, modify, double(s.quantity), s.assetId, s.filledQty,
        s.order ? s.order->orderQty.value_or(0) : 0.0, s.dualCounter);
    using core::CounterTradePositionStatus;
    if (status == CounterTradePositionStatus::underPositionNoneDual ||
        status == CounterTradePositionStatus::underPositionDual) {
      QCoro::Task<bool> tip = showPopTip(t.tradePage_tips_content_insufficient_position(),
                                         t.tradePage_tips_title_insufficient_position(), t.tradePage_tips());
      if (!co_await std::move(tip) || over()) co_return;
      overPosition = true;
    } else if (status == CounterTradePositionStatus::fullPositionNeedTrans) {
      QCoro::Task<bool> tip = showPopTip(t.tradePage_tips_content_position_dual(),
                                         t.tradePage_tips_title_insufficient_position(), t.tradePage_tips());
      if (!co_await std::move(tip) || over()) co_return;
      dualCounter = true;
    }
  } else {
    // A purchasing power not loaded yet (a window's first trading screen) is
    // loaded first, never read as 0.
    std::optional<providers::TradeInfo> loaded;
    const core::CurrencyType currency = TradeHelp::tradeCurrency(s.assetId);
    if (s.account && !mainAssetsLoaded(s.account->accountNo, currency)) {
      QCoro::Task<bool> load = TradeManager::shared().requestAccountMainAssetsWithParams(true, currency);
      co_await std::move(load);
      if (over()) co_return;
      loaded = TradeManager::shared().getCurrentAccountTradeInfo(currency);
    }
    const providers::TradeInfo& info = loaded ? *loaded : s.info;
    Decimal amount = s.exactTotal;
    if (modify && s.order) {
      amount -= Rules::exactFigure(s.order->orderQty.value_or(0)) * Rules::exactFigure(s.order->orderPrice.value_or(0));
    }
    if (amount > Rules::exactFigure(info.mainAssets.purchasingPower)) {
      QCoro::Task<bool> tip = showPopTip(t.tradePage_tips_content_purchasing_power_low(),
                                         t.tradePage_tips_title_purchasing_power_low(), t.tradePage_tips());
      if (!co_await std::move(tip) || over()) co_return;
    } else if (amount > Rules::exactFigure(TradeHelp::calAvailCashBalance(info, s.assetId))) {
      QString text = t.tradePage_tips_content_insufficient_funds();
      if (s.account && s.account->accountType == u"2") {
        text += QStringLiteral("。 \n\n") + t.tradePage_tips_content_insufficient_funds_2();
      }
      QCoro::Task<bool> tip = showPopTip(text, t.tradePage_tips_title_purchasing_power(), t.tradePage_tips());
      if (!co_await std::move(tip) || over()) co_return;
    }
  }

  // 7. Confirmation.
  QCoro::Task<bool> confirmed = showConfirmation(s, overPosition, dualCounter);
  if (!co_await std::move(confirmed) || over()) co_return;

  // 8. Second factor for buys.
  if (!s.isSell && s.account && s.account->biology2FA) {
    QCoro::Task<bool> passed = TradeHelp::trade2FA(s.account);
    if (!co_await std::move(passed) || over()) co_return;
  }
  // Nothing that could have changed the account is awaited from here on.
  if (const std::optional<QString> refused = runAccountRefusal()) {
    ui::QORVLoading::showError(*refused);
    co_return;
  }
  const QString accountNo = _runAccountNo;
  _runAccountNo.clear();

  // 9. The request.
  const std::optional<QString> sessionId =
      s.tradingSession ? std::optional<QString>(core::usTradingSessionCode(*s.tradingSession)) : std::nullopt;
  const QString sideText = s.isSell ? QStringLiteral("Sell") : QStringLiteral("Buy");
  const QString loadingText = modify ? t.tradeTab_order_change_ing() : t.tradeTab_order_ing();
  OrderResultInfo result;
  if (modify) {
    const QString orderId = s.order ? s.order->orderId.value_or(QString()) : QString();
    if (orderId.isEmpty()) {
      // Nothing to modify: nothing is sent.
      ui::QORVLoading::showError(t.tradePage_modify_fail());
      co_return;
    }
    ui::QORVLoading::show({.status = loadingText, .maskType = ui::LoadingMaskType::black, .dismissOnTap = false});
    providers::ModifyOrderRequest r;
    r.accountNo = accountNo;
    r.orderId = orderId;
    r.orderQty = s.quantity;
    r.orderSide = sideText;
    r.stockCode = s.assetId;
    r.orderPrice = s.exactPrice.toDouble();
    r.tradingSessionId = sessionId;
    QCoro::Task<OrderResultInfo> sent = TradeManager::shared().requestModifyOrder(std::move(r));
    result = co_await std::move(sent);
  } else {
    ui::QORVLoading::show({.status = loadingText, .maskType = ui::LoadingMaskType::black, .dismissOnTap = false});
    providers::NewOrderRequest r;
    r.accountNo = accountNo;
    r.hKEXOrderType = tables::OrderTypeExtension::value(s.orderType);
    r.orderQty = s.quantity;
    r.orderSide = sideText;
    r.stockCode = s.assetId;
    r.amountPerHand = s.lotSize;
    r.orderPrice = s.exactPrice.toDouble();
    r.tradingSessionId = sessionId;
    QCoro::Task<OrderResultInfo> sent = TradeManager::shared().requestNewOrder(std::move(r));
    result = co_await std::move(sent);
  }
  if (ui::QORVLoading::isShow()) ui::QORVLoading::dismiss();

  // 10. The result.
  if (result.isSuccess()) {
    ui::QORVLoading::showSuccess(t.tradePage_orderedSubmitted(),
                                 {.maskType = ui::LoadingMaskType::clear, .dismissOnTap = false});
    // The panel's reset repaints after the toast's frame: that frame holds
    // the toast alone.
    if (self) {
      frame::afterNextFrame([self, mode = s.mode] {
        if (self) self->_resetDataAfterSubmitSuccess(mode);
      });
    }
  } else if (result.code == kSplitCode && !modify) {
    // A panel closed meanwhile offers no split: nothing more is sent.
    if (self) {
      SplitOrderUtil::Args a;
      a.context = self.data();
      a.tradeManager = &TradeManager::shared();
      a.accountNo = accountNo;
      a.stockCode = s.assetId;
      a.orderSide = sideText;
      a.hKEXOrderType = tables::OrderTypeExtension::value(s.orderType);
      a.orderQty = s.quantity;
      a.amountPerHand = s.lotSize;
      a.currentPrice = s.price;
      a.loadingText = loadingText;
      QCoro::Task<bool> split = SplitOrderUtil::instance().split(std::move(a));
      if (co_await std::move(split) && self) self->_resetDataAfterSubmitSuccess(s.mode);
    }
  } else if (result.code == kNotSupportedOnline) {
    if (self) {
      QCoro::Task<std::optional<bool>> tip = TradeHelp::showNotSupportTradeOnline(
          self.data(), result.msg, modify ? core::TradeActionType::modifyOrder : core::TradeActionType::newOrder);
      co_await std::move(tip);
    }
  } else if (result.isOutcomeUnknown()) {
    // The order may stand at the broker: say so, keep the values, send nothing.
    if (self) {
      QCoro::Task<void> tip = showOrderResultUnknownTip(this);
      co_await std::move(tip);
    }
  } else {
    // In the modify modes a "50900" lands here too: a modification is never split.
    ui::QORVLoading::showError(result.msg.value_or(QString()));
  }
  release.now();
  if (!self) co_return;

  // 11. After every request, once the frame that shows the result is out:
  // the host's tab, the statistics and the reload never hold up the toast.
  frame::afterNextFrame([self, fromAssetInfo = _params.fromAssetInfo] {
    if (self) async::spawn(self->followUp(fromAssetInfo));
  });
}

QCoro::Task<void> TradeAction::followUp(bool fromAssetInfo) {
  const QPointer<TradeAction> self(this);
  if (auto* app = controller::AppController::instance()) {
    if (const std::shared_ptr<controller::Action> action = app->getAction(hostActionName(fromAssetInfo))) {
      async::spawn(action->invoke(QVariantMap{{QStringLiteral("index"), 1}}));
    }
  }
  (void)config::statistic::TradeEvent::clickConfirmTrade().report();
  rebuild();
  QCoro::Task<void> wait = async::delay(std::chrono::milliseconds(kReloadDelayMs), TradeManager::shared().clock());
  co_await std::move(wait);
  QCoro::Task<bool> reload = TradeManager::shared().initialCurrentTrade();
  co_await std::move(reload);
  if (self && self->_vm) self->_vm->updateModifyOrder();
}

void TradeAction::_resetDataAfterSubmitSuccess(TradePageMode mode) {
  onCurrentAmountChange(std::isnan(lotSize) ? 0 : lotSize);
  if (getIsHKStockMarket() && !Rules::isGrey(mode)) _vm->setCurrentOrderType(OrderType::ELO);
  rebuild();
}

}  // namespace qorvi::module::trade
