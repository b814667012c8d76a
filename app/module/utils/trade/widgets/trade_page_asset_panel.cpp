#include "app/module/utils/trade/widgets/trade_page_asset_panel.h"

#include "app/core/controller/app_controller.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/base/formatter.h"
#include "app/module/utils/trade/dialogs/b_stock_trade_risk_dialog.h"
#include "app/module/utils/trade/widgets/order_entry_source.h"
#include "app/module/utils/trade/widgets/spread_limits.h"
#include "app/module/utils/trade/widgets/trade_number_field.h"
#include "app/module/utils/trade/widgets/trade_row_item.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/quote/http/fetcher/handicap_fetch_handler.h"
#include "app/quote/http/fetcher/kline_fetch_handler.h"
#include "app/widgets/controls/double_tap_listener.h"
#include "app/widgets/focus/focus_traversal_widget.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/trade_form_style.h"
#include "async/spawn.h"
#include "decimal/decimal.h"
#include "hot_keys/hot_key_widget.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::trade {

namespace {

constexpr char32_t kMarketPriceGlyph = 0xE679;  // 59001
constexpr char32_t kMinusGlyph = 0xE6DB;        // 59099
constexpr char32_t kPlusGlyph = 0xE6DC;         // 59100

// The text as an exact number; 0 when it does not parse.
Decimal parseOrZero(QString text) {
  text.remove(u',');
  return Decimal::parse(QStringView(text).trimmed()).value_or(Decimal());
}

Decimal exact(double value) { return Decimal::fromDouble(value).value_or(Decimal()); }

bool isNumber(double value) { return std::isfinite(value); }

QString formatted(double value, int digits, bool keepTailZero) {
  core::DecimalFormatter::Options o;
  o.floatDigits = digits;
  o.keepTailZero = keepTailZero;
  o.withGroup = true;
  return core::DecimalFormatter(o).format(std::optional<double>(value));
}

bool modifiersHeld(const QKeyEvent* e) {
  return e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

QLabel* noteLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setWordWrap(true);
  label->hide();
  return label;
}

}  // namespace

// ---- StepButton

StepButton::StepButton(char32_t glyph, std::function<void()> onPressed, QWidget* parent)
    : QWidget(parent), _glyph(glyph), _onPressed(std::move(onPressed)) {
  setFocusPolicy(Qt::NoFocus);
  const int side = int(theme::tradeFormStyles(this).assetPanel.stepButton);
  setFixedSize(side, side);
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
}

void StepButton::setActive(bool active) {
  if (active == _active) return;
  _active = active;
  setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

void StepButton::trigger() const {
  if (_onPressed) _onPressed();
}

QSize StepButton::sizeHint() const {
  const int side = int(theme::tradeFormStyles(this).assetPanel.stepButton);
  return {side, side};
}

void StepButton::paintEvent(QPaintEvent*) {
  const auto& st = theme::tradeFormStyles(this).assetPanel;
  QPainter p(this);
  theme::paintIconGlyph(p, QRectF(rect()), _glyph, st.stepGlyph, _active ? st.stepFg : st.stepDisabledFg);
}

void StepButton::mousePressEvent(QMouseEvent* event) { event->setAccepted(_active); }

void StepButton::mouseReleaseEvent(QMouseEvent* event) {
  if (_active && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) trigger();
}

// ---- TradePageAssetPanel

TradePageAssetPanel::TradePageAssetPanel(Inputs inputs, OrderEntrySource* source, QWidget* parent)
    : QWidget(parent), _inputs(std::move(inputs)), _source(source) {
  buildRows();
  applyInputs(nullptr);
  applyStyle();
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { applyStyle(); });
  if (_source) {
    connect(_source, &OrderEntrySource::sideChanged, this, &TradePageAssetPanel::onSide);
    connect(_source, &OrderEntrySource::priceFocusRequested, this, &TradePageAssetPanel::focusPrice);
    connect(_source, &OrderEntrySource::quickAmountModelChanged, this, [this] { rebuildQuickRow(true); });
    if (auto side = _source->side()) onSide(*side);
  }
  async::spawn(calc24Limit());
}

TradePageAssetPanel::~TradePageAssetPanel() = default;

QWidget* TradePageAssetPanel::stepWithHotKey(StepButton* button, const QString& hotKey,
                                             hot_keys::SingleHotKeyWidget** wrapper) {
  // The hot key runs the action whatever the button shows; the action's own
  // guards decide.
  *wrapper = new hot_keys::SingleHotKeyWidget(hotKey, [button] { button->trigger(); }, button);
  (*wrapper)->setFixedSize(button->sizeHint());
  return *wrapper;
}

void TradePageAssetPanel::buildRows() {
  const l10n::L10n texts = l10n::L10n::of(this);
  const auto& st = theme::tradeFormStyles(this).assetPanel;
  _layout = new QVBoxLayout(this);
  _layout->setContentsMargins(0, 0, 0, 0);
  _layout->setSpacing(0);

  const auto field = [this](TradeNumberField* edit, qreal order, ui::FocusTraversalWidget::KeyHandler keys) {
    auto* tap = new ui::DoubleTapListener(edit, [edit] { edit->selectAll(); });
    ui::FocusTraversalWidget::Options o;
    o.focusNode = edit;
    o.order = order;
    o.keyHandler = std::move(keys);
    auto* wrap = new ui::FocusTraversalWidget(tap, o);
    edit->installEventFilter(this);
    return wrap;
  };

  // 1. Price.
  _priceField = new TradeNumberField({.hint = texts.tradePage_inputHint1(),
                                      .formatter = std::make_shared<DoubleFormatter>(true, _inputs.priceFloat),
                                      .maxLength = 8,
                                      .onChanged = [this](const QString& t) {
                                        _inputs.priceText = t;
                                        if (_inputs.onPriceTextChanged) _inputs.onPriceTextChanged(t);
                                        refreshButtons();
                                        refreshNotes();
                                      }});
  _marketButton = new StepButton(kMarketPriceGlyph, [this] { toMarketPrice(); });
  _priceMinus = new StepButton(kMinusGlyph, [this] { handlePriceChange(PriceChangeType::decrease); });
  _pricePlus = new StepButton(kPlusGlyph, [this] { handlePriceChange(PriceChangeType::increase); });
  auto* priceContent = new QWidget;
  auto* priceLine = new QHBoxLayout(priceContent);
  priceLine->setContentsMargins(0, 0, 0, 0);
  priceLine->setSpacing(int(st.stepGap));
  priceLine->addWidget(field(_priceField, _inputs.priceFocusOrder,
                             [this](QWidget*, QKeyEvent* e) {
                               if (modifiersHeld(e)) return ui::KeyEventResult::ignored;
                               if (e->key() == Qt::Key_Up) {
                                 handlePriceChange(PriceChangeType::increase);
                                 return ui::KeyEventResult::handled;
                               }
                               if (e->key() == Qt::Key_Down) {
                                 handlePriceChange(PriceChangeType::decrease);
                                 return ui::KeyEventResult::handled;
                               }
                               if (isEnter(e) && !e->isAutoRepeat()) {
                                 _priceField->selectAll();
                                 return ui::KeyEventResult::handled;
                               }
                               // Tab goes on to the quantity, which arrives selected.
                               if (e->key() == Qt::Key_Tab && !e->isAutoRepeat()) _amountField->selectAll();
                               return ui::KeyEventResult::ignored;
                             }),
                       1);
  priceLine->addWidget(stepWithHotKey(_marketButton, kFillMarketPriceKey, &_marketKey));
  priceLine->addWidget(stepWithHotKey(_priceMinus, kPriceSubtractKey, &_priceMinusKey));
  priceLine->addWidget(stepWithHotKey(_pricePlus, kPriceAddKey, &_pricePlusKey));
  _over24Label = noteLabel(nullptr);
  _priceRow = new TradeRowItem({.title = texts.mineTab_price_with_space(),
                                .content = priceContent,
                                .footer = _over24Label,
                                .bordered = true,
                                .borderWidth = st.fieldBorder,
                                .contentIndent = st.fieldIndent},
                               this);
  _layout->addWidget(_priceRow);

  // 2. Quantity.
  _amountField = new TradeNumberField({.hint = texts.tradePage_inputHint2(),
                                       .formatter = std::make_shared<QuantityFormatter>(),
                                       .maxLength = 10,
                                       .onChanged = [this](const QString& t) {
                                         if (_source) _source->clearQuickAmountHighlight();
                                         _inputs.amountText = t;
                                         if (_inputs.onAmountTextChanged) _inputs.onAmountTextChanged(t);
                                         refreshButtons();
                                         refreshNotes();
                                       }});
  _amountMinus = new StepButton(kMinusGlyph, [this] { handleAmountChange(AmountChangeType::down); });
  _amountPlus = new StepButton(kPlusGlyph, [this] { handleAmountChange(AmountChangeType::up); });
  auto* amountContent = new QWidget;
  auto* amountLine = new QHBoxLayout(amountContent);
  amountLine->setContentsMargins(0, 0, 0, 0);
  amountLine->setSpacing(int(st.stepGap));
  amountLine->addWidget(field(_amountField, _inputs.amountFocusOrder,
                              [this](QWidget*, QKeyEvent* e) {
                                if (modifiersHeld(e)) return ui::KeyEventResult::ignored;
                                if (e->key() == Qt::Key_Up) {
                                  handleAmountChange(AmountChangeType::up);
                                  return ui::KeyEventResult::handled;
                                }
                                if (e->key() == Qt::Key_Down) {
                                  handleAmountChange(AmountChangeType::down);
                                  return ui::KeyEventResult::handled;
                                }
                                if (isEnter(e) && !e->isAutoRepeat()) {
                                  _amountField->selectAll();
                                  return ui::KeyEventResult::handled;
                                }
                                return ui::KeyEventResult::ignored;
                              }),
                        1);
  amountLine->addWidget(stepWithHotKey(_amountMinus, kVolumeSubtractKey, &_amountMinusKey));
  amountLine->addWidget(stepWithHotKey(_amountPlus, kVolumeAddKey, &_amountPlusKey));
  _quantityNote = noteLabel(nullptr);
  _amountRow = new TradeRowItem({.title = texts.mineTab_quantity_with_space(),
                                 .content = amountContent,
                                 .footer = _quantityNote,
                                 .bordered = true,
                                 .borderWidth = st.fieldBorder,
                                 .contentIndent = st.fieldIndent},
                                this);
  _layout->addWidget(_amountRow);

  // 3. Quick quantities, built by the order entry per side.
  _quickHost = new QWidget(this);
  auto* quickLayout = new QVBoxLayout(_quickHost);
  quickLayout->setContentsMargins(0, 0, 0, 0);
  _layout->addWidget(_quickHost);

  // 4. US trading session: built in syncSessionRow, for US securities only.

  // 5. Amount.
  auto* moneyContent = new QWidget;
  auto* moneyLine = new QHBoxLayout(moneyContent);
  moneyLine->setContentsMargins(0, 0, 0, 0);
  _moneyLabel = new QLabel(moneyContent);
  _submitDescLabel = new QLabel(moneyContent);
  _submitDescLabel->setMaximumWidth(int(st.submitDescMaxWidth));
  _submitDescLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  moneyLine->addWidget(_moneyLabel, 1);
  moneyLine->addWidget(_submitDescLabel);
  _moneyRow = new TradeRowItem({.title = texts.mineTab_money_amount_with_space(), .content = moneyContent, .contentIndent = 0},
                               this);
  _layout->addWidget(_moneyRow);

  // 6. Validity, with the B-share notice.
  _validity = new QWidget(this);
  auto* validityLine = new QHBoxLayout(_validity);
  validityLine->setContentsMargins(int(st.blockPadding), 0, int(st.blockPadding), 0);
  _validityLabel = new QLabel(texts.tradePage_validity_this_date_only(), _validity);
  _bStockLink = new QLabel(texts.bStockTrade_risk_tips_title(), _validity);
  _bStockLink->setCursor(Qt::PointingHandCursor);
  _bStockLink->installEventFilter(this);
  validityLine->addWidget(_validityLabel);
  validityLine->addStretch(1);
  validityLine->addWidget(_bStockLink);
  _validity->setFixedHeight(int(st.lineHeight));
  _layout->addWidget(_validity);

  // 7. Notes.
  _notesHost = new QWidget(this);
  auto* notes = new QVBoxLayout(_notesHost);
  notes->setContentsMargins(int(st.blockPadding), 0, int(st.blockPadding), 0);
  _notCnyLabel = noteLabel(_notesHost);
  _dualLabel = noteLabel(_notesHost);
  notes->addWidget(_notCnyLabel);
  notes->addWidget(_dualLabel);
  _layout->addWidget(_notesHost);
  _layout->addStretch(1);

  if (_inputs.priceFocusOrder > _inputs.amountFocusOrder) setTabOrder(_amountField, _priceField);
}

void TradePageAssetPanel::applyStyle() {
  const auto& st = theme::tradeFormStyles(this).assetPanel;
  const auto colour = [](QLabel* label, const QColor& c, int px) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, c);
    label->setPalette(pal);
    QFont f = label->font();
    f.setPixelSize(px);
    label->setFont(f);
  };
  for (TradeNumberField* edit : {_priceField, _amountField}) {
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Text, st.fieldFg);
    pal.setColor(QPalette::PlaceholderText, st.hintFg);
    pal.setColor(QPalette::Base, Qt::transparent);
    edit->setPalette(pal);
    QFont f = edit->font();
    f.setPixelSize(st.fieldPixelSize);
    edit->setFont(f);
  }
  colour(_over24Label, st.warningFg, st.notePixelSize);
  colour(_quantityNote, st.warningFg, st.notePixelSize);
  colour(_moneyLabel, st.textFg, st.amountPixelSize);
  colour(_submitDescLabel, st.secondaryFg, st.submitDescPixelSize);
  colour(_validityLabel, st.secondaryFg, st.notePixelSize);
  colour(_bStockLink, st.linkFg, st.notePixelSize);
  colour(_notCnyLabel, st.highlightFg, st.notePixelSize);
  colour(_dualLabel, st.secondaryFg, st.notePixelSize);
  applyTexts();
  refreshButtons();
}

bool TradePageAssetPanel::isGreyMode() const {
  return _inputs.tradePageMode == core::TradePageMode::greyMarket ||
         _inputs.tradePageMode == core::TradePageMode::greyMarketModify;
}

void TradePageAssetPanel::setInputs(Inputs inputs) {
  const Inputs previous = std::exchange(_inputs, std::move(inputs));
  applyInputs(&previous);
  if (previous.assetId != _inputs.assetId || previous.upPriceStep != _inputs.upPriceStep ||
      previous.downPriceStep != _inputs.downPriceStep) {
    async::spawn(calc24Limit());
  }
}

void TradePageAssetPanel::syncSessionRow(const Inputs* previous) {
  const bool us = _source && _source->isUsMarket();
  const bool otherSymbol = !previous || previous->assetId.compare(_inputs.assetId, Qt::CaseInsensitive) != 0;
  // The row goes with the market, and a new US security starts on its own session.
  if (_sessionRow && (!us || otherSymbol)) {
    delete _sessionRow;
    _sessionRow = nullptr;
  }
  if (!us || _sessionRow) return;
  auto* selector = _source->buildUsTradingSessionSelector(nullptr);
  if (selector) selector->setCursor(Qt::PointingHandCursor);
  _sessionRow = new TradeRowItem({.title = l10n::L10n::of(this).tradePage_trading_session(),
                                  .content = selector,
                                  .contentIndent = 0,
                                  .showQuestionMark = true,
                                  .onQuestionMarkTap =
                                      [] {
                                        async::spawn([]() -> QCoro::Task<> {
                                          (void)co_await controller::AppController::invokePath(
                                              TradePageAssetPanel::kTradingSessionIntroPath, {});
                                        });
                                      }},
                                 this);
  // Under the quick quantities, above the amount.
  _layout->insertWidget(_layout->indexOf(_quickHost) + 1, _sessionRow);
  _sessionRow->show();
}

void TradePageAssetPanel::applyInputs(const Inputs* previous) {
  _priceField->setOwnerText(_inputs.priceText);
  _amountField->setOwnerText(_inputs.amountText);
  if (!previous || previous->priceFloat != _inputs.priceFloat) {
    // The price's decimals follow the security.
    _priceField->setFormatter(std::make_shared<DoubleFormatter>(true, _inputs.priceFloat));
  }
  if (previous && (previous->priceFocusOrder != _inputs.priceFocusOrder ||
                   previous->amountFocusOrder != _inputs.amountFocusOrder)) {
    for (auto* wrap : findChildren<ui::FocusTraversalWidget*>()) {
      if (wrap->focusNode() == _priceField) wrap->setOrder(_inputs.priceFocusOrder);
      if (wrap->focusNode() == _amountField) wrap->setOrder(_inputs.amountFocusOrder);
    }
  }
  _priceRow->setVisible(isPriceRowShown());
  _bStockLink->setVisible(_inputs.isBStock);
  for (auto* key : {_marketKey, _priceMinusKey, _pricePlusKey}) key->setHotKeysEnabled(_inputs.hotKeyEnable);
  applyTexts();
  refreshButtons();
  refreshNotes();
  syncSessionRow(previous);
  rebuildQuickRow();
  rebuildDescRow();
}

void TradePageAssetPanel::applyTexts() {
  const l10n::L10n texts = l10n::L10n::of(this);
  _moneyRow->setTitle(isPriceRowShown() ? texts.mineTab_money_amount_with_space()
                                        : texts.mineTab_money_amount_confirm_estimate());
  if (_inputs.moneyAmount != 0) {
    _moneyLabel->setText(formatted(_inputs.moneyAmount, 2, true) + QStringLiteral("  ") +
                         getPriceCurrent(_inputs.assetId, _inputs.isBStock));
  } else {
    _moneyLabel->setText(QStringLiteral("0"));
  }
  // One line, at most 80 wide, from 11 down to 10 px to fit.
  const auto& st = theme::tradeFormStyles(this).assetPanel;
  QFont f = _submitDescLabel->font();
  f.setPixelSize(st.submitDescPixelSize);
  if (QFontMetricsF(f).horizontalAdvance(_inputs.submitDesc) > st.submitDescMaxWidth) {
    f.setPixelSize(st.submitDescMinPixelSize);
  }
  _submitDescLabel->setFont(f);
  _submitDescLabel->setText(QFontMetricsF(f).elidedText(_inputs.submitDesc, Qt::ElideRight, st.submitDescMaxWidth));
}

QString TradePageAssetPanel::getPriceCurrent(const QString& symbol, bool isBStock) {
  quote::CacheManager& cache = quote::CacheManager::shared();
  if (!symbol.isEmpty() && cache.containsQuote(symbol)) {
    if (auto snapshot = cache.getSnapshot(symbol)) {
      const auto& ccy = snapshot->tradingCurrency;
      if (ccy && !ccy->isEmpty() && *ccy != QLatin1String("null")) return *ccy;
    }
  }
  switch (core::SymbolUtils::market(symbol)) {
    case core::MarketType::hk:
      return QStringLiteral("HKD");
    case core::MarketType::us:
      return QStringLiteral("USD");
    case core::MarketType::sh:
      return isBStock ? QStringLiteral("USD") : QStringLiteral("CNY");
    case core::MarketType::sz:
      return isBStock ? QStringLiteral("HKD") : QStringLiteral("CNY");
    case core::MarketType::unknown:
      break;
  }
  return {};
}

double TradePageAssetPanel::currentPrice() const { return parseOrZero(_inputs.priceText).toDouble(); }

qint64 TradePageAssetPanel::currentQuantity() const {
  return parseOrZero(_inputs.amountText).truncate().toInt64().value_or(0);
}

bool TradePageAssetPanel::isPriceRowShown() const {
  return !(_inputs.isHK && (_inputs.orderType == tables::OrderType::AO || _inputs.orderType == tables::OrderType::MO));
}

bool TradePageAssetPanel::isShowPriceOver24() const {
  const double price = currentPrice();
  return !isGreyMode() && price > 0 && _limitAssetId == _inputs.assetId && _inputs.isHK &&
         (price > _upperLimit || price < _lowerLimit);
}

double TradePageAssetPanel::getPriceStep(PriceChangeType type) const {
  if (_source && _source->isUsMarket()) {
    QString text = _inputs.priceText;
    text.remove(u',');
    const std::optional<Decimal> price = Decimal::parse(QStringView(text).trimmed());
    const Decimal one(1);
    if (type == PriceChangeType::increase) return price && *price >= one ? 0.01 : 0.001;
    // Going down from no price at all takes the larger step.
    return !price || *price > one ? 0.01 : 0.001;
  }
  return type == PriceChangeType::increase ? _inputs.upPriceStep : _inputs.downPriceStep;
}

void TradePageAssetPanel::handlePriceChange(PriceChangeType type) {
  const Decimal price = parseOrZero(_inputs.priceText);
  const Decimal step = exact(getPriceStep(type));
  if (type == PriceChangeType::increase) {
    if (price > exact(kMaxValue)) return;
    if (_inputs.onPriceChange) _inputs.onPriceChange((price + step).toDouble());
    return;
  }
  if (price > step && _inputs.onPriceChange) _inputs.onPriceChange((price - step).toDouble());
}

void TradePageAssetPanel::handleAmountChange(AmountChangeType type) {
  if (_source) _source->clearQuickAmountHighlight();
  if (!isNumber(_inputs.lotSize)) return;
  const qint64 lot = std::llround(_inputs.lotSize);
  const qint64 q = currentQuantity();
  const bool us = _source && _source->isUsMarket();
  qint64 next = 0;
  if (type == AmountChangeType::down) {
    if (q <= lot || lot == 0 || q == 0) return;
    next = us || q % lot == 0 ? q - lot : q / lot * lot;
  } else {
    if (q >= qint64(kMaxValue) || lot == 0) return;
    if (us) {
      next = q + lot;
    } else {
      next = q < lot ? lot : (q / lot + 1) * lot;
    }
  }
  if (_inputs.onAmountChange) _inputs.onAmountChange(double(next));
}

void TradePageAssetPanel::toMarketPrice() {
  double value = 0;
  if (isGreyMode()) {
    const quote::GreyMarketQuote q = quote::GreyMarketQuoteProvider::shared().states().quote(_inputs.assetId);
    value = parseOrZero(q->nominalPrice.value_or(QStringLiteral("0"))).toDouble();
  } else {
    quote::CacheManager& cache = quote::CacheManager::shared();
    if (!_inputs.assetId.isEmpty() && cache.containsQuote(_inputs.assetId)) {
      if (auto snapshot = cache.getSnapshot(_inputs.assetId)) value = snapshot->last.value_or(0);
    }
  }
  if (value != 0 && std::isfinite(value) && _inputs.onPriceChange) _inputs.onPriceChange(value);
}

QString TradePageAssetPanel::getDualCounterInfo(const std::optional<core::DualCounterAssetInfo>& info,
                                                const QWidget* context) {
  if (!info) return {};
  const l10n::L10n texts = l10n::L10n::of(context);
  return texts.tradePage_tips_dual() + texts.tradePage_tips_dual_sell() + QStringLiteral("(") + info->symbol +
         QStringLiteral("):") + formatted(info->position, 2, false);
}

bool TradePageAssetPanel::amountHotKeysActive() const {
  return _amountMinusKey->hotKeysEnabled() && _amountPlusKey->hotKeysEnabled();
}

bool TradePageAssetPanel::priceHotKeysActive() const { return _pricePlusKey->hotKeysEnabled(); }

void TradePageAssetPanel::refreshButtons() {
  const Decimal price = parseOrZero(_inputs.priceText);
  _priceMinus->setActive(price > exact(getPriceStep(PriceChangeType::decrease)));
  _pricePlus->setActive(!(price > exact(kMaxValue)));

  const bool lotKnown = isNumber(_inputs.lotSize);
  const double q = double(currentQuantity());
  const bool greyModify = _inputs.tradePageMode == core::TradePageMode::greyMarketModify;
  const double filled = _inputs.filledQty.value_or(0);
  const double orderQty = _source ? _source->modifiedOrderQty().value_or(0) : 0;
  const bool minusOff = !lotKnown || q <= _inputs.lotSize || (greyModify && filled > 0 && q <= filled);
  const bool plusOff = !lotKnown || q >= kMaxValue || (greyModify && q >= orderQty);
  _amountMinus->setActive(!minusOff);
  _amountPlus->setActive(!plusOff);
  const bool keys = _inputs.hotKeyEnable && lotKnown;
  _amountMinusKey->setHotKeysEnabled(keys);
  _amountPlusKey->setHotKeysEnabled(keys);
}

void TradePageAssetPanel::refreshNotes() {
  const l10n::L10n texts = l10n::L10n::of(this);
  _over24Label->setText(texts.tradePage_tips_price_over_24());
  _over24Label->setVisible(isShowPriceOver24());

  if (_inputs.filledQty) {
    QString note = texts.tradePage_tips_filled_amount(formatted(*_inputs.filledQty, 0, false));
    if (_inputs.tradePageMode == core::TradePageMode::greyMarketModify) {
      const double orderQty = _source ? _source->modifiedOrderQty().value_or(0) : 0;
      note += QStringLiteral("，") + (double(currentQuantity()) > orderQty ? texts.tradePage_tips_over_orderQty()
                                                                          : texts.tradePage_tips_only_sub_order());
    }
    _quantityNote->setText(note);
    _quantityNote->show();
  } else {
    _quantityNote->hide();
  }

  _notCnyLabel->setText(texts.tradePage_not_CNY_tips());
  _notCnyLabel->setVisible(_inputs.isShowTradeTip);
  const bool dual = _inputs.dualCounterAssetInfo && !_inputs.dualCounterAssetInfo->symbol.isEmpty();
  _dualLabel->setText(dual ? getDualCounterInfo(_inputs.dualCounterAssetInfo, this) : QString());
  _dualLabel->setVisible(dual);
  _priceRow->relayout();
  _amountRow->relayout();
}

void TradePageAssetPanel::onSide(core::TradeBuySellDirection side) {
  _side = side;
  rebuildQuickRow();
  rebuildDescRow();
}

void TradePageAssetPanel::rebuildQuickRow(bool modelReplaced) {
  if (!_side || !_source) return;
  const QuickKey key{_side, currentPrice(), _inputs.lotSize, _inputs.hotKeyEnable};
  // NaN lots compare unequal; an unknown lot is the same unknown lot.
  if (!modelReplaced && _quickKey && _quickKey->side == key.side && _quickKey->price == key.price && _quickKey->hotKeys == key.hotKeys &&
      (_quickKey->lot == key.lot || (!isNumber(_quickKey->lot) && !isNumber(key.lot)))) {
    return;
  }
  const auto request = [this, &key] {
    return QuickAmountRequest{key.price, key.lot, key.hotKeys, [this](double amount) {
                                if (_inputs.onAmountChange) _inputs.onAmountChange(amount);
                              }};
  };
  // A new price, lot or view model updates the row in place; a new kind of row is built anew.
  const bool sameSide = _quickKey && _quickKey->side == key.side;
  _quickKey = key;
  if (_quickRow && sameSide && _source->updateQuickAmountRow(_quickRow, *_side, request())) return;
  delete _quickRow;
  _quickRow = _source->buildQuickAmountRow(*_side, request(), _quickHost);
  if (_quickRow) _quickHost->layout()->addWidget(_quickRow);
}

void TradePageAssetPanel::rebuildDescRow() {
  delete _descRow;
  _descRow = nullptr;
  if (_side != core::TradeBuySellDirection::buy || !_source) return;
  const l10n::L10n texts = l10n::L10n::of(this);
  const QString ccy = getPriceCurrent(_inputs.assetId, _inputs.isBStock);
  const QString power = _inputs.mainAssets ? formatted(_inputs.mainAssets->purchasingPower, 2, true)
                                           : core::DecimalFormatter().format(std::optional<double>());
  _descRow = _source->buildAssetDescRow(
      {{texts.mineTab_largest_buy_power() + QStringLiteral("(") + ccy + QStringLiteral(")"), power},
       {texts.tradePage_position_to_sell(), formatted(_inputs.positionNum, 2, false)}},
      _notesHost);
  if (_descRow) static_cast<QVBoxLayout*>(_notesHost->layout())->insertWidget(0, _descRow);
}

void TradePageAssetPanel::focusPrice() {
  _priceField->setFocus(Qt::OtherFocusReason);
  _priceField->selectAll();
}

bool TradePageAssetPanel::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == _priceField || watched == _amountField) &&
      (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    // The framed rows show which field holds the focus.
    const auto& st = theme::tradeFormStyles(this).assetPanel;
    _priceRow->setBorderColor(_priceField->hasFocus() ? std::optional<QColor>(st.focusBorder) : std::nullopt);
    _amountRow->setBorderColor(_amountField->hasFocus() ? std::optional<QColor>(st.focusBorder) : std::nullopt);
  }
  if (watched == _bStockLink && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      QPointer<TradePageAssetPanel> self(this);
      async::spawn([self]() -> QCoro::Task<> {
        if (!self) co_return;
        (void)co_await BStockTradeRiskDialog::show(self, QORVDialogType::alert);
      });
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

QCoro::Task<void> TradePageAssetPanel::calc24Limit() {
  if (!_inputs.isHK) co_return;
  QPointer<TradePageAssetPanel> self(this);
  const QString assetId = _inputs.assetId;
  const std::optional<QString> category = _inputs.category;
  const core::MarketType market = core::SymbolUtils::market(assetId);
  quote::QuoteResult<quote::OrderModel> result =
      quote::QuoteResult<quote::OrderModel>(app_core::Failure<quote::QuoteError>{});
  try {
    QCoro::Task<quote::QuoteResult<quote::OrderModel>> fetching = quote::HandicapFetchHandler::getOrderModel(assetId);
    result = co_await std::move(fetching);
  } catch (const std::exception&) {
    co_return;
  }
  // Dropped after disposal, and when the symbol moved on meanwhile: the new
  // symbol's own computation sets its limits.
  if (!self || !result.isSuccess() || self->_inputs.assetId != assetId) co_return;
  const quote::OrderModel book = std::move(result).success();
  if (book.bidList.empty() || book.askList.empty()) {
    self->_limitAssetId = assetId;
    self->_upperLimit = self->_lowerLimit = std::numeric_limits<double>::quiet_NaN();
    self->refreshNotes();
    Q_EMIT self->limitsChanged();
    co_return;
  }
  // The steps come from the spread tables, loaded once per category.
  QCoro::Task<void> loading = quote::SpreadFetcher::instance().fetchSpreads(market, category);
  co_await std::move(loading);
  if (!self || self->_inputs.assetId != assetId) co_return;
  const PriceLimits limits = calc24SpreadLimits(book.bidList.front().price.value_or(0),
                                                book.askList.front().price.value_or(0), market, category,
                                                quote::SpreadFetcher::instance());
  self->_limitAssetId = assetId;
  self->_upperLimit = limits.upper;
  self->_lowerLimit = limits.lower;
  self->refreshNotes();
  Q_EMIT self->limitsChanged();
}

}  // namespace qorvi::module::trade
