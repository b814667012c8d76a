#include "app/module/_main/pages/trade/trade_page.h"

#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/module/_main/pages/trade/trade_page_kline.h"
#include "app/module/_main/pages/trade/trade_page_search.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/_main/pages/trade/trade_page_gray_quote.h"
#include "app/module/_main/pages/trade/trade_page_tabbar.h"
#include "app/module/utils/trade/grey_market/trade_grey_market_dialog.h"
#include "app/module/utils/base/trade_help.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/trade/action/trade_action_rules.h"
#include "app/module/utils/trade/action/trade_action_view_model.h"
#include "app/module/utils/trade/grey_market/trade_page_grey_search.h"
#include "app/module/utils/trade/widgets/trade_app_bar.h"
#include "app/module/utils/trade/widgets/trade_order_type_select.h"
#include "app/module/utils/trade/widgets/trade_page_asset_panel.h"
#include "app/module/utils/trade/widgets/trade_page_buy_sell_button.h"
#include "app/module/utils/trade/widgets/trade_row_item.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/quote/models/quote_model.h"
#include "app/quote/service/data_manager.h"
#include "app/widgets/refresh/smart_refresh_header.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/sliver/sliver_sections.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/quote/service/quote_config.h"
#include "app_theme/app_theme.h"
#include "async/race_timeout.h"
#include "async/spawn.h"
#include "utils/enum_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

namespace qorvi::module::main2::trade {

namespace Rules = module::trade::TradeActionRules;
using module::trade::TradePageAssetPanel;

namespace {

constexpr int kPadding = 16;

std::optional<ModifiedOrder> modifiedOrderOf(const TradePageArguments& a) {
  if (!a.orderData) return std::nullopt;
  ModifiedOrder o;
  o.orderType = a.orderData->orderType;
  if (a.orderData->orderPrice) o.orderPrice = Decimal::fromDouble(*a.orderData->orderPrice);
  if (a.orderData->orderQty) o.orderQty = qint64(*a.orderData->orderQty);
  return o;
}

core::QuoteLevel quoteLevelOf(const QString& symbol) {
  try {
    return quote::DataManager::shared().quoteLevel(core::SymbolUtils::market(symbol));
  } catch (const quote::QuoteConfigurationUnsetError&) {
    // The window's quote rights are not in yet: the level of a market
    // without rights.
    return core::QuoteLevel::delay;
  }
}

Decimal decimalOf(std::optional<double> value) {
  return value ? Decimal::fromDouble(*value).value_or(Decimal()) : Decimal();
}

TradePage::GreyNotice& greyNotice() {
  static TradePage::GreyNotice notice;
  return notice;
}

// Runs once on `clock` after `delay`, owned by the trading state rather than
// the page, so it still runs after the page closed.
class DetachedTimer final : public QObject {
public:
  DetachedTimer(clock::Clock& clock, std::chrono::milliseconds delay, std::function<void()> run)
      : QObject(&providers::TradeManager::shared()) {
    _timer = clock.singleShot(delay, [this, run = std::move(run)] {
      run();
      deleteLater();
    });
  }

private:
  clock::Timer _timer;
};

}  // namespace

TradePageArguments tradePageArguments(const QVariantMap& arguments) {
  TradePageArguments a;
  const QVariant asset = arguments.value(QStringLiteral("assetId"));
  if (asset.isValid() && !asset.isNull()) {
    if (asset.metaType() != QMetaType::fromType<QString>()) throw std::invalid_argument("assetId: a text is required");
    a.assetId = asset.toString().trimmed().toUpper();
  }
  const QVariant tab = arguments.value(QStringLiteral("initTabIndex"));
  if (tab.isValid() && !tab.isNull()) {
    bool ok = false;
    const int index = tab.toInt(&ok);
    if (!ok || index < 0 || index > 2) throw std::invalid_argument("initTabIndex: 0, 1 or 2 is required");
    a.initTabIndex = index;
  }
  const QVariant mode = arguments.value(QStringLiteral("tradePageMode"));
  if (mode.metaType() == QMetaType::fromType<core::TradePageMode>()) {
    a.mode = mode.value<core::TradePageMode>();
  } else if (mode.metaType() == QMetaType::fromType<QString>()) {
    const auto byName = utils::enumByName<core::TradePageMode>(mode.toString().toStdString());
    if (!byName) throw std::invalid_argument("tradePageMode: no such mode");
    a.mode = *byName;
  } else if (mode.isValid() && !mode.isNull()) {
    throw std::invalid_argument("tradePageMode: a mode is required");
  }
  const QVariant order = arguments.value(QStringLiteral("orderData"));
  if (order.metaType() == QMetaType::fromType<providers::TradeOrder>()) {
    a.orderData = order.value<providers::TradeOrder>();
  } else if (order.isValid() && !order.isNull()) {
    throw std::invalid_argument("orderData: an order is required");
  }
  // A modification without its order could only send an order nobody chose.
  if (Rules::isModify(a.mode) && (!a.orderData || !a.orderData->orderId || a.orderData->orderId->isEmpty())) {
    throw std::invalid_argument("orderData: the order to modify is required");
  }
  return a;
}

void TradePage::setGreyNotice(GreyNotice notice) { greyNotice() = std::move(notice); }

TradePage::TradePage(TradePageArguments arguments, QWidget* parent, clock::Clock& clock)
    : QWidget(parent),
      _arguments(std::move(arguments)),
      _vm(std::make_unique<module::trade::TradeActionViewModel>(
          _arguments.assetId, _arguments.mode,
          module::trade::TradeActionViewModel::Options{.orderData = _arguments.orderData})),
      _loadServices([this](const TradePageFigures& f) { applyFigures(f); }),
      _loader(_loadServices, _arguments.mode, modifiedOrderOf(_arguments), _arguments.assetId),
      _submissionServices(this, [this](const SubmissionFollowUp& f) { onFollowUp(f); }),
      _submission(_submissionServices),
      _clock(clock) {
  setObjectName(QStringLiteral("tradePage"));
  // The dialog gives the page its size (less its title bar): a larger page
  // would hang out of the frame, where a press counts as one beside it.
  setFocusPolicy(Qt::ClickFocus);
  buildLayout();
  rebuild();
  rebuildTabs();
  // The tab listener loads what the first tab shows, as for a switch.
  if (_arguments.initTabIndex != _tab) _tabController->setIndex(_arguments.initTabIndex);
  connect(&providers::TradeManager::shared(), &state::ChangeNotifier::changed, this, [this] {
    rebuild();
    rebuildTabs();
  });
  connect(&providers::AccountManager::shared(), &state::ChangeNotifier::changed, this, [this] {
    rebuild();
    rebuildTabs();
  });
  async::spawn(_loader.initPageData());
  if (Rules::isGrey(_arguments.mode)) {
    auto& grey = quote::GreyMarketQuoteProvider::shared();
    for (const quote::GreyMarketQuote& q : grey.states().quoteList.value()) {
      const quote::GreyText& code = q.stockCode();
      if (!code || code->isEmpty()) continue;
      async::spawn([](quote::GreyMarketQuoteProvider& p, QString c) -> QCoro::Task<void> {
        QCoro::Task<quote::GreyResult> fetched = p.fetchGreyMarketQuote(std::move(c));
        (void)co_await std::move(fetched);
      }(grey, *code));
    }
  }
}

TradePage::~TradePage() {
  // The account follows the page's trading currency while it is open.
  const std::optional<core::CurrencyType> accountCurrency = _loadServices.accountCurrency();
  if (!accountCurrency || module::TradeHelp::tradeCurrency(_loader.figures().symbol) == *accountCurrency) return;
  scheduleDetached(kCurrencyRestoreDelay, [currency = *accountCurrency] {
    async::spawn(providers::TradeManager::shared().switchMainCurrency(currency));
  });
}

void TradePage::scheduleDetached(std::chrono::milliseconds delay, std::function<void()> run) {
  new DetachedTimer(_clock, delay, std::move(run));
}

void TradePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The page opens with nothing being edited: a focused code row would hold
  // the buttons back.
  if (!isAncestorOf(QApplication::focusWidget())) setFocus(Qt::OtherFocusReason);
  if (_firstFrameSeen) return;
  _firstFrameSeen = true;
  // After the first frame is on screen.
  QTimer::singleShot(0, this, [this] { afterFirstFrame(); });
}

void TradePage::afterFirstFrame() {
  if (!Rules::isGrey(_arguments.mode)) return;
  const GreyNotice notice = greyNotice();
  // The result is not read: the notice only informs.
  async::spawn([](GreyNotice notice, QPointer<TradePage> self) -> QCoro::Task<void> {
    if (!self) co_return;
    QCoro::Task<bool> shown = notice ? notice(self) : module::trade::TradeGreyMarketDialog::toastGreyMarketTips(self);
    (void)co_await std::move(shown);
  }(notice, QPointer<TradePage>(this)));
}

void TradePage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().background);
}

QLineEdit* TradePage::searchField() const { return _search ? _search->field() : _greySearch->field(); }

void TradePage::mousePressEvent(QMouseEvent* event) {
  // A tap outside the controls ends the editing of the code.
  if (QLineEdit* field = searchField(); field && field->hasFocus()) field->clearFocus();
  QWidget::mousePressEvent(event);
}

void TradePage::buildLayout() {
  const l10n::L10n t = l10n::L10n::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  _appBar = new module::trade::TradeAppBar({.compact = true, .switchDisabled = Rules::isModify(_arguments.mode)});
  _appBar->setFixedHeight(module::trade::TradeAppBar::preferredSize().height());
  column->addWidget(_appBar);

  auto* form = new QWidget;
  auto* body = new QVBoxLayout(form);
  body->setContentsMargins(kPadding, 0, kPadding, kPadding);
  body->setSpacing(0);
  column->addWidget(buildScrollList(form), 1);


  const auto picked = [this](const QString& symbol) {
    if (!symbol.isEmpty()) async::spawn(_loader.initPageData(symbol.toUpper()));
  };
  if (Rules::isGrey(_arguments.mode)) {
    _greySearch = new module::trade::TradePageGreySearch(
        {.assetId = _arguments.assetId,
         .readOnly = _arguments.mode == core::TradePageMode::greyMarketModify,
         .onSelected = picked});
    body->addWidget(_greySearch);
  } else {
    _search = new TradePageSearch({.assetId = _arguments.assetId,
                                   .readOnly = _arguments.mode == core::TradePageMode::modify,
                                   .onSelected = picked,
                                   .onDropdownChanged = [this](QWidget* content) { _dropdown->show(content); }});
    _dropdown = new TradePageSearchDropdownHost(_search);
    body->addWidget(_search);
    _kline = new TradePageKLine(_arguments.assetId, quoteLevelOf(_arguments.assetId));
    body->addWidget(_kline);
    // A pull reloads the header's chart too (only while it is expanded).
    setChartReload([kline = QPointer<TradePageKLine>(_kline)] {
      if (!kline) return;
      async::spawn([](QPointer<TradePageKLine> k) -> QCoro::Task<void> {
        if (!k) co_return;
        QCoro::Task<bool> loaded = k->loadData();
        (void)co_await std::move(loaded);
      }(kline));
    });
  }
  // The focused search holds the buttons back.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
    QWidget* field = searchField();
    if (field && (before == field || now == field)) rebuild();
  });
  addQuoteArea(body);

  _orderTypeSelect = new module::trade::TradeOrderTypeSelect({OrderType::ELO}, OrderType::ELO, [this](OrderType type) {
    module::trade::TradeOrderTypeSelect::recordSelection(type);
    _loader.setOrderType(type);
    _vm->setCurrentOrderType(type);
    rebuild();
  });
  module::trade::TradeRowItem::Options typeRow;
  typeRow.title = t.tradePage_order_type_with_space();
  typeRow.content = _orderTypeSelect;
  _orderTypeRow = new module::trade::TradeRowItem(std::move(typeRow));
  body->addWidget(_orderTypeRow);

  TradePageAssetPanel::Inputs in;
  in.assetId = _arguments.assetId;
  in.tradePageMode = _arguments.mode;
  _panel = new TradePageAssetPanel(std::move(in), _vm->entrySource());
  body->addWidget(_panel);

  module::trade::TradePageBuySellButton::Options buttons;
  if (Rules::isModify(_arguments.mode) && _arguments.orderData) {
    const bool sell = _arguments.orderData->orderSide.value_or(QString()).compare(u"SELL", Qt::CaseInsensitive) == 0;
    buttons.buttonType = sell ? core::TradeButtonType::onlySell : core::TradeButtonType::onlyBuy;
  }
  buttons.disabled = true;
  buttons.hotKeyEnabled = false;
  buttons.isGreyMarket = Rules::isGrey(_arguments.mode);
  buttons.onPressed = [this](bool sell) { press(sell); };
  _buttons = new module::trade::TradePageBuySellButton(std::move(buttons));
  body->addWidget(_buttons);
}

QWidget* TradePage::buildScrollList(QWidget* form) {
  _list = new ui::SliverScrollView;
  _list->setFrameShape(QFrame::NoFrame);
  _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The page paints the ground.
  _list->viewport()->setAutoFillBackground(false);
  _list->addSection(new ui::SliverBox(form));
  _tabController = new ui::TabController(3, _tab, this, this);
  connect(_tabController, &ui::TabController::changed, this, [this] { onTabChanged(); });
  _tabs = new TradePageTabBarView(_tabController, this);
  for (ui::SliverSection* section : _tabs->sections()) _list->addSection(section);
  _refresher = new ui::SmartRefresher(_list, new ui::SmartRefreshCommonHeader,
                                      [this] { async::spawn([](QPointer<TradePage> self) -> QCoro::Task<void> {
                                        if (!self) co_return;
                                        QCoro::Task<bool> refreshed = self->handleRefresh();
                                        (void)co_await std::move(refreshed);
                                      }(QPointer<TradePage>(this))); },
                                      _clock, this);
  return _refresher;
}

void TradePage::addQuoteArea(QVBoxLayout* body) {
  if (Rules::isGrey(_arguments.mode)) {
    _grayQuote = new TradePageGrayQuote(_arguments.assetId);
    body->addWidget(_grayQuote);
  }
}

void TradePage::onTabChanged() {
  const int index = _tabController->index();
  if (index == _tab) return;
  auto& trade = providers::TradeManager::shared();
  if (index == 1) async::spawn([](providers::TradeManager& t) -> QCoro::Task<void> {
    auto loaded = t.requestAccountMainAssets();
    (void)co_await std::move(loaded);
  }(trade));
  if (index == 2) async::spawn([](providers::TradeManager& t) -> QCoro::Task<void> {
    auto loaded = t.requestAccountOrders();
    (void)co_await std::move(loaded);
  }(trade));
  _tab = index;
  rebuild();
  rebuildTabs();
}

void TradePage::rebuildTabs() {
  const TradePageFigures& f = _loader.figures();
  TradePageTabInputs in;
  in.account = providers::TradeManager::currentAccount();
  in.tradeInfo = providers::TradeManager::shared().getCurrentAccountTradeInfo(module::TradeHelp::tradeCurrency(f.symbol));
  in.isDelay = quoteLevelOf(f.symbol) != quote::QuoteLevel::realtime;
  in.onCurrentPriceChange = [self = QPointer<TradePage>(this)](double value) {
    if (!self) return;
    const auto d = Decimal::fromDouble(value);
    const TradePageFigures& now = self->_loader.figures();
    const quote::QuoteModelPtr q = quote::CacheManager::shared().getQuoteModel(now.symbol);
    const bool etf = q && quote::QuoteModelCValue::isEtf(*q);
    if (d) self->onPriceText(priceFieldText(*d, priceDecimals(core::SymbolUtils::market(now.symbol), etf)));
  };
  in.symbol = f.symbol;
  in.tabIndex = _tab;
  in.mode = _arguments.mode;
  _tabsSymbol = f.symbol;
  _tabs->buildTabBarView(in);
}

QCoro::Task<bool> TradePage::handleRefresh() {
  const QPointer<TradePage> self(this);
  if (_reloadChart) _reloadChart();
  AppUtils::instance().eventBus().fire(events::PermissionFetchEvent{});
  _tabs->reloadQuotes();
  // Both loads start now; the header waits for both, or for the time-out.
  QCoro::Task<void> page = _loader.initPageData();
  QCoro::Task<bool> trade = providers::TradeManager::shared().initialCurrentTrade();
  QCoro::Task<bool> both = [](QCoro::Task<void> page, QCoro::Task<bool> trade) -> QCoro::Task<bool> {
    bool ok = true;
    try {
      co_await std::move(page);
    } catch (const std::exception&) {
      ok = false;
    }
    try {
      ok = (co_await std::move(trade)) && ok;
    } catch (const std::exception&) {
      ok = false;
    }
    co_return ok;
  }(std::move(page), std::move(trade));
  const std::optional<bool> finished = co_await async::raceTimeout(std::move(both), kRefreshTimeout, _clock);
  const bool ok = finished.value_or(false);
  if (!self) co_return ok;
  if (ok) {
    _refresher->refreshCompleted();
  } else {
    _refresher->refreshFailed();
  }
  co_return ok;
}

bool TradePage::orderTypeShown() const {
  return _arguments.mode == core::TradePageMode::normal &&
         core::SymbolUtils::market(_loader.figures().symbol) == core::MarketType::hk;
}

void TradePage::applyFigures(const TradePageFigures& f) {
  const core::MarketType market = core::SymbolUtils::market(f.symbol);
  const quote::QuoteModelPtr q = quote::CacheManager::shared().getQuoteModel(f.symbol);
  const bool etf = q && quote::QuoteModelCValue::isEtf(*q);
  _priceText = priceFieldText(f.price, priceDecimals(market, etf));
  _quantityText = quantityFieldText(f.quantity);
  // Outside HK's normal mode the row names the current type without a choice.
  if (!orderTypeShown()) {
    _orderTypeSelect->setOrderTypes({f.orderType});
  } else if (!f.offeredOrderTypes.empty()) {
    _orderTypeSelect->setOrderTypes(f.offeredOrderTypes);
  }
  _orderTypeSelect->setCurrent(f.orderType);
  _orderTypeSelect->setCursor(_orderTypeSelect->hasArrow() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  _vm->setCurrentOrderType(f.orderType);
  if (_grayQuote) _grayQuote->setAssetId(f.symbol);
  rebuild();
  if (f.symbol != _tabsSymbol) rebuildTabs();
}

void TradePage::onPriceText(const QString& text) {
  _priceText = text;
  _loader.setPrice(readPriceField(text));
  rebuild();
}

void TradePage::onQuantityText(const QString& text) {
  const QuantityField field = readQuantityField(text);
  _quantityText = field.rewrite.value_or(text);
  _loader.setQuantity(field.quantity);
  rebuild();
}

OrderValidityInput TradePage::validityInput() const {
  const TradePageFigures& f = _loader.figures();
  OrderValidityInput v;
  v.symbol = f.symbol;
  v.market = core::SymbolUtils::market(f.symbol);
  v.price = f.price;
  v.quantity = f.quantity;
  v.lotSize = f.lotSize;
  v.searchFocused = searchField() && searchField()->hasFocus();
  return v;
}

bool TradePage::isSubmitDisabled() const { return orderValidity(validityInput()).disabled; }

void TradePage::rebuild() {
  const TradePageFigures& f = _loader.figures();
  const core::MarketType market = core::SymbolUtils::market(f.symbol);
  if (_search) _search->setAssetId(f.symbol);
  if (_kline) _kline->setArguments(f.symbol, quoteLevelOf(f.symbol));
  if (_greySearch) _greySearch->setAssetId(f.symbol);

  const providers::TradeInfo info =
      providers::TradeManager::shared().getCurrentAccountTradeInfo(module::TradeHelp::tradeCurrency(f.symbol));
  if (_search) _search->setPositionList(info.positionList);
  const OrderValidity validity = orderValidity(validityInput());

  TradePageAssetPanel::Inputs in;
  const Decimal amount = f.price * Decimal(f.quantity);
  in.moneyAmount = amount.toDouble();
  in.onPriceChange = [this](double value) {
    const auto d = Decimal::fromDouble(value);
    if (d) onPriceText(priceFieldText(*d, priceDecimals(core::SymbolUtils::market(_loader.figures().symbol), false)));
  };
  in.onAmountChange = [this](double value) { onQuantityText(quantityFieldText(qint64(value))); };
  in.priceText = _priceText;
  in.amountText = _quantityText;
  in.onPriceTextChanged = [this](const QString& text) { onPriceText(text); };
  in.onAmountTextChanged = [this](const QString& text) { onQuantityText(text); };
  in.mainAssets = info.mainAssets;
  in.assetId = f.symbol;
  in.lotSize = double(f.lotSize);
  in.upPriceStep = f.priceStep.toDouble();
  in.downPriceStep = f.priceStep.toDouble();
  in.positionNum = module::TradeHelp::findPositionNum(info, f.symbol);
  in.isHK = market == core::MarketType::hk;
  in.priceFloat = priceDecimals(market, false);
  if (Rules::isModify(_arguments.mode) && _arguments.orderData) in.filledQty = _arguments.orderData->filledQty.value_or(0);
  in.submitDesc = module::TradeHelp::submitDesc(validity.disabled, f.symbol, double(f.quantity), validity.wholeLots,
                                                f.price.toDouble(), this);
  in.tradePageMode = _arguments.mode;
  in.orderType = f.orderType;
  in.hotKeyEnable = false;
  if (const quote::QuoteModelPtr q = quote::CacheManager::shared().getQuoteModel(f.symbol)) {
    in.category = Rules::spreadCategory(*q);
  }
  _panel->setInputs(std::move(in));
  _buttons->setDisabled(validity.disabled);
}

OrderDraft TradePage::draft(bool sell) const {
  const TradePageFigures& f = _loader.figures();
  OrderDraft d;
  d.mode = _arguments.mode;
  d.sell = sell;
  d.accountLoggedIn = providers::AccountManager::shared().isAccountLogin();
  d.disabled = isSubmitDisabled();
  d.symbol = f.symbol;
  d.market = core::SymbolUtils::market(f.symbol);
  d.currency = module::TradeHelp::tradeCurrency(f.symbol);
  if (const auto account = providers::TradeManager::currentAccount()) {
    d.accountText = account->accountAlias + QStringLiteral(" ") + account->accountNo;
    d.accountNo = account->accountNo;
    d.secondFactor = account->biology2FA;
  }
  // A modification is its own order's.
  if (_arguments.orderData && _arguments.orderData->accountId && !_arguments.orderData->accountId->isEmpty()) {
    if (const auto owner = providers::AccountManager::shared().getAccount(*_arguments.orderData->accountId)) {
      d.accountText = owner->accountAlias + QStringLiteral(" ") + owner->accountNo;
      d.accountNo = owner->accountNo;
      d.secondFactor = owner->biology2FA;
    }
  }
  if (const quote::QuoteModelPtr q = quote::CacheManager::shared().getQuoteModel(f.symbol)) {
    d.displayName = quotes::QuoteModelExt::getDisplayName(*q, const_cast<TradePage*>(this), false);
  }
  d.orderType = f.orderType;
  d.price = f.price;
  d.quantity = f.quantity;
  d.lotSize = f.lotSize;
  d.priceStep = f.priceStep;
  const quote::QuoteModelPtr q = quote::CacheManager::shared().getQuoteModel(f.symbol);
  d.priceDecimals = priceDecimals(d.market, q && quote::QuoteModelCValue::isEtf(*q));
  const providers::TradeInfo info = providers::TradeManager::shared().getCurrentAccountTradeInfo(d.currency);
  d.sellablePosition = decimalOf(module::TradeHelp::findPositionNum(info, f.symbol));
  d.purchasingPower = decimalOf(info.mainAssets.purchasingPower);
  d.availableCash = decimalOf(module::TradeHelp::calAvailCashBalance(info, f.symbol));
  if (_arguments.orderData) {
    d.orderId = _arguments.orderData->orderId.value_or(QString());
    d.orderQty = decimalOf(_arguments.orderData->orderQty);
    d.orderPrice = decimalOf(_arguments.orderData->orderPrice);
    d.filledQty = decimalOf(_arguments.orderData->filledQty);
  }
  return d;
}

void TradePage::press(bool sell) {
  // The submission itself refuses a press while one runs.
  async::spawn(_submission.submit(draft(sell)));
}

void TradePage::onFollowUp(const SubmissionFollowUp& followUp) {
  if (followUp.resetQuantityToLot) _loader.setQuantity(_loader.figures().lotSize);
  if (followUp.resetOrderTypeToElo) _loader.setOrderType(OrderType::ELO);
  if (followUp.resetQuantityToLot || followUp.resetOrderTypeToElo) applyFigures(_loader.figures());
  if (followUp.selectOrdersTab) _tabController->setIndex(2);
  if (followUp.reloadPage) async::spawn(_loader.initPageData());
  if (followUp.reloadTradeLater) {
    scheduleDetached(kReloadTradeDelay, [] {
      async::spawn([]() -> QCoro::Task<void> {
        QCoro::Task<bool> reloaded = providers::TradeManager::shared().initialCurrentTrade();
        (void)co_await std::move(reloaded);
      }());
    });
  }
}

}  // namespace qorvi::module::main2::trade
