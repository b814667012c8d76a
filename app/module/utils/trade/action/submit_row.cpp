#include "app/module/utils/trade/action/submit_row.h"

#include "app/module/utils/trade/action/trade_action_rules.h"
#include "app/module/utils/trade/widgets/trade_button.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/focus/focus_traversal_widget.h"
#include "navigator/navigator.h"

#include <QHBoxLayout>

namespace qorvi::module::trade {

using core::TradeBuySellDirection;

SubmitRow::SubmitRow(Options options, TradeBuySellDirection side, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _side(side) {
  setObjectName(QStringLiteral("submitRow"));
  _layout = new QHBoxLayout(this);
  _layout->setContentsMargins(0, 0, 0, 0);
  makeButton();
}

QString SubmitRow::labelOf(TradeBuySellDirection side, core::TradePageMode mode, const QWidget* context) {
  const l10n::L10n t = l10n::L10n::of(context);
  const bool buy = side == TradeBuySellDirection::buy;
  if (TradeActionRules::isGrey(mode)) return buy ? t.tradePage_buttonBuyTM() : t.tradePage_buttonSellTM();
  if (TradeActionRules::isModify(mode)) {
    return buy ? t.function_tradePageMode_modify_buy() : t.function_tradePageMode_modify_sell();
  }
  return buy ? t.tradePage_buttonBuy() : t.tradePage_buttonSell();
}

void SubmitRow::makeButton() {
  delete _button;
  const bool buy = _side == TradeBuySellDirection::buy;
  TradeButton::Options o;
  o.disabled = _options.disabled;
  o.onTap = [this] { press(); };
  o.hotKeyEnabled = _options.hotKeyEnable;
  o.focusOrder = buy ? 6 : 7;
  o.hotKeyId = buy ? kBuyHotKey : kSellHotKey;
  o.label = labelOf(_side, _options.mode, this);
  o.isBuy = buy;
  _button = new TradeButton(std::move(o), this);
  _button->setObjectName(buy ? QStringLiteral("submitBuy") : QStringLiteral("submitSell"));
  _layout->addWidget(_button);
  // Its stop in the panel's Tab order, after the price and the quantity.
  ui::addTraversalStop(_button, buy ? 6 : 7);
}

void SubmitRow::press() {
  // A dialog over the window owns the keyboard and the pointer.
  if (navigator::Navigator* nav = ui::rootNavigatorOf(this)) {
    const navigator::RoutePtr top = nav->topRoute();
    if (top && !top->isPage()) return;
  }
  if (_options.onSubmit) _options.onSubmit(_side == TradeBuySellDirection::sell);
}

void SubmitRow::setDisabled(bool disabled) {
  if (_options.disabled == disabled) return;
  _options.disabled = disabled;
  _button->setDisabled(disabled);
}

void SubmitRow::setHotKeyEnable(bool enable) {
  if (_options.hotKeyEnable == enable) return;
  _options.hotKeyEnable = enable;
  _button->setHotKeyEnabled(enable);
}

void SubmitRow::setSide(TradeBuySellDirection side) {
  if (side == _side) return;
  _side = side;
  makeButton();
}

void SubmitRow::setMode(core::TradePageMode mode) {
  if (mode == _options.mode) return;
  _options.mode = mode;
  _button->setLabel(labelOf(_side, mode, this));
}

}  // namespace qorvi::module::trade
