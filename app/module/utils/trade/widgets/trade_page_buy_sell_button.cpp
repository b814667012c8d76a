#include "app/module/utils/trade/widgets/trade_page_buy_sell_button.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/module/utils/trade/widgets/trade_button.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app_theme/app_theme.h"
#include "app_theme/kit_style.h"
#include "navigator/navigator.h"
#include "state/watch.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::trade {

namespace {

const theme::TradeButtonStyle& buySellStyle() {
  static const theme::TradeButtonStyle s;
  return s;
}

// The two-button form's tap area: a click here is the side's press and its
// statistic, and goes no further (the button inside does not see it).
class SideTapArea final : public QWidget {
public:
  SideTapArea(TradeButton* button, std::function<void()> onClick, QWidget* parent)
      : QWidget(parent), _onClick(std::move(onClick)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button);
    button->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    _button = button;
  }

protected:
  bool event(QEvent* e) override {
    // The button keeps its hover and press looks while the area takes the clicks.
    switch (e->type()) {
      case QEvent::HoverEnter:
      case QEvent::HoverLeave:
      case QEvent::Enter:
      case QEvent::Leave:
        QCoreApplication::sendEvent(_button, e);
        break;
      default:
        break;
    }
    return QWidget::event(e);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) QCoreApplication::sendEvent(_button, event);
    event->accept();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    // The button only redraws; the press is this area's.
    QMouseEvent outside(QEvent::MouseButtonRelease, QPointF(-1, -1), QPointF(-1, -1), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(_button, &outside);
    if (rect().contains(event->position().toPoint()) && _onClick) _onClick();
  }

private:
  std::function<void()> _onClick;
  TradeButton* _button = nullptr;
};

// Nothing is stacked over the page that holds `w`: the root page with no
// route above it, or a page pushed on the root navigator that is on top.
bool onTopPage(const QWidget* w) {
  navigator::Navigator* root = ui::rootNavigatorOf(w);
  if (root == nullptr || !root->canPop()) return true;
  for (const navigator::RoutePtr& route : root->routes()) {
    const QWidget* page = route->widget();
    if (page != nullptr && page->isAncestorOf(w)) return route->isCurrent();
  }
  return false;
}

}  // namespace

TradePageBuySellButton::TradePageBuySellButton(Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)) {
  setObjectName(QStringLiteral("tradePageBuySellButton"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(buySellStyle().rowInset, 0, buySellStyle().rowInset, 0);
  row->setSpacing(buySellStyle().rowSpacing);
  const bool pair = _options.buttonType == core::TradeButtonType::buyAndSell;
  const auto make = [&](bool sell) {
    TradeButton::Options o;
    o.disabled = _options.disabled;
    o.hotKeyEnabled = _options.hotKeyEnabled;
    o.focusOrder = sell ? 2 : 1;
    o.hotKeyId = sell ? kSellHotKey : kBuyHotKey;
    o.label = text(sell);
    o.isBuy = !sell;
    if (pair) o.backgroundAsset = sell ? kSellBackground : kBuyBackground;
    o.onTap = [this, sell] { activate(sell); };
    auto* b = new TradeButton(std::move(o));
    b->setObjectName(sell ? QStringLiteral("sellButton") : QStringLiteral("buyButton"));
    return b;
  };
  if (_options.buttonType != core::TradeButtonType::onlySell) _buy = make(false);
  if (_options.buttonType != core::TradeButtonType::onlyBuy) _sell = make(true);
  if (pair) {
    row->addWidget(new SideTapArea(_buy, [this] {
      if (_options.onPressed) _options.onPressed(false);
      (void)config::statistic::SelfSelectTabEvent::clickStockDetailBuy().report();
    }, this), 1);
    row->addWidget(new SideTapArea(_sell, [this] {
      if (_options.onPressed) _options.onPressed(true);
      (void)config::statistic::SelfSelectTabEvent::clickStockDetailSell().report();
    }, this), 1);
    QWidget::setTabOrder(_buy, _sell);
  } else {
    row->addWidget(_buy != nullptr ? _buy : _sell);
  }
  setFixedHeight(buySellStyle().height);
  theme::AppTheme::repaintOnChange(this);
  // The labels are the language's: a switch relabels them where they stand.
  state::watchNotifier(this, &l10n::L10nProvider::shared(), [this](state::ChangeNotifier&) { setGreyMarket(_options.isGreyMarket); });
}

QString TradePageBuySellButton::text(bool sell) const {
  const l10n::L10n& t = l10n::L10n::of(this);
  if (_options.isGreyMarket) return sell ? t.tradePage_buttonSellTM() : t.tradePage_buttonBuyTM();
  return sell ? t.tradePage_buttonSell() : t.tradePage_buttonBuy();
}

void TradePageBuySellButton::activate(bool sell) {
  if (!onTopPage(this)) return;
  if (_options.onPressed) _options.onPressed(sell);
}

void TradePageBuySellButton::setDisabled(bool disabled) {
  _options.disabled = disabled;
  if (_buy) _buy->setDisabled(disabled);
  if (_sell) _sell->setDisabled(disabled);
}

void TradePageBuySellButton::setGreyMarket(bool isGreyMarket) {
  _options.isGreyMarket = isGreyMarket;
  if (_buy) _buy->setLabel(text(false));
  if (_sell) _sell->setLabel(text(true));
}

void TradePageBuySellButton::paintEvent(QPaintEvent*) {
  if (_options.buttonType != core::TradeButtonType::buyAndSell) return;
  QPainter(this).fillRect(rect(), theme::AppTheme::of(this).color().background);
}

}  // namespace qorvi::module::trade
