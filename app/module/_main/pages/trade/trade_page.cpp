#include "app/module/_main/pages/trade/trade_page.h"

#include "app/module/_main/pages/trade/trade_page_kline.h"
#include "app/module/_main/pages/trade/trade_page_search.h"
#include "app/core/utils/symbol_utils.h"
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
#include "app/quote/models/quote_model.h"
#include "app/widgets/mouse/mouse_detector_scroll_bar.h"
#include "app/quote/service/data_manager.h"
#include "app/quote/service/quote_config.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"
#include "utils/enum_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QPainter>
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

// The list's content on the page's ground.
class PageGround final : public QWidget {
public:
  PageGround() { theme::AppTheme::repaintOnChange(this); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), theme::AppTheme::of(this).color().background);
  }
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

TradePage::TradePage(TradePageArguments arguments, QWidget* parent)
    : QWidget(parent),
      _arguments(std::move(arguments)),
      _vm(std::make_unique<module::trade::TradeActionViewModel>(
          _arguments.assetId, _arguments.mode,
          module::trade::TradeActionViewModel::Options{.orderData = _arguments.orderData})),
      _loadServices([this](const TradePageFigures& f) { applyFigures(f); }),
      _loader(_loadServices, _arguments.mode, modifiedOrderOf(_arguments), _arguments.assetId),
      _submissionServices(this, [this](const SubmissionFollowUp& f) { onFollowUp(f); }),
      _submission(_submissionServices),
      _tab(_arguments.initTabIndex) {
  setObjectName(QStringLiteral("tradePage"));
  // The dialog gives the page its size (less its title bar): a larger page
  // would hang out of the frame, where a press counts as one beside it.
  setFocusPolicy(Qt::ClickFocus);
  buildLayout();
  rebuild();
  async::spawn(_loader.initPageData());
}

TradePage::~TradePage() = default;

void TradePage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().background);
}

QLineEdit* TradePage::searchField() const { return _search ? _search->field() : _greySearch->field(); }

void TradePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The page opens with nothing being edited: a focused code row would hold
  // the buttons back.
  if (!isAncestorOf(QApplication::focusWidget())) setFocus(Qt::OtherFocusReason);
}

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

  // The sections scroll as one list under the bar.
  _scroll = new QScrollArea;
  _scroll->setObjectName(QStringLiteral("tradePageScroll"));
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The page's own ground shows through.
  _scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent}"));
  _scroll->viewport()->setAutoFillBackground(false);
  auto* content = new PageGround;
  auto* body = new QVBoxLayout(content);
  body->setContentsMargins(kPadding, 0, kPadding, kPadding);
  body->setSpacing(0);
  _scroll->setWidget(content);
  // A thin bar over the right edge while the pointer is over the list.
  column->addWidget(new ui::MouseDetectorScrollBar(_scroll, this), 1);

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
  }
  // The focused search holds the buttons back.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
    QWidget* field = searchField();
    if (field && (before == field || now == field)) rebuild();
  });

  _orderTypeSelect = new module::trade::TradeOrderTypeSelect({OrderType::ELO}, OrderType::ELO, [this](OrderType type) {
    module::trade::TradeOrderTypeSelect::recordSelection(type);
    _loader.setOrderType(type);
    _vm->setCurrentOrderType(type);
    rebuild();
  });
  _orderTypeSelect->setCursor(Qt::PointingHandCursor);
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
  body->addStretch(1);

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
  if (!f.offeredOrderTypes.empty()) _orderTypeSelect->setOrderTypes(f.offeredOrderTypes);
  _orderTypeSelect->setCurrent(f.orderType);
  _vm->setCurrentOrderType(f.orderType);
  rebuild();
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
  _orderTypeRow->setVisible(orderTypeShown());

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
    d.secondFactor = account->biology2FA;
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
  if (followUp.selectOrdersTab) _tab = 2;
  if (followUp.resetQuantityToLot || followUp.resetOrderTypeToElo) applyFigures(_loader.figures());
  if (followUp.reloadPage) async::spawn(_loader.initPageData());
}

}  // namespace qorvi::module::main2::trade
