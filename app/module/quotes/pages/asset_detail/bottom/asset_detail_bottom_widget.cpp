#include "app/module/quotes/pages/asset_detail/bottom/asset_detail_bottom_widget.h"

#include "app/config/statistic/click_events.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/quotes/pages/asset_detail/bottom/action_item.h"
#include "app/module/quotes/pages/asset_detail/bottom/follow_btn.h"
#include "app/module/utils/function/ods_business.h"
#include "app/module/utils/quotes/quote_window_openers.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_manager_window.h"
#include "app/module/utils/trade/widgets/trade_page_buy_sell_button.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/asset_detail_parts_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "state/watch.h"

#include <QHBoxLayout>
#include <QPainter>

namespace qorvi::module::quotes {

namespace {

// The height, background and top divider both bars share.
void paintBar(QWidget* bar) {
  const theme::DetailBottomBarStyle s = theme::AssetDetailPartsStyles::of(bar).bottomBar;
  QPainter p(bar);
  p.fillRect(bar->rect(), s.background);
  p.fillRect(QRectF(0, 0, bar->width(), s.divider), s.dividerColor);
}

QSize barSize(const QWidget* bar) {
  return {360, static_cast<int>(theme::AssetDetailPartsStyles::of(bar).bottomBar.height)};
}

// Without a signed-in trading account the click only asks for the trade login.
QCoro::Task<bool> signedInOrAsk(QWidget* context) {
  providers::AccountManager& accounts = providers::AccountManager::shared();
  if (accounts.isAccountLogin()) co_return true;
  QCoro::Task<std::optional<bool>> asked = accounts.interceptForCheckAccountStatus(context, {}, {});
  (void)co_await std::move(asked);
  co_return false;
}

}  // namespace

AssetDetailBottomWidget::AssetDetailBottomWidget(Options options, QWidget* parent)
    : QWidget(parent), _o(std::move(options)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  theme::AppTheme::repaintOnChange(this);
  auto* row = new QHBoxLayout(this);
  const theme::DetailBottomBarStyle s = theme::AssetDetailPartsStyles::of(this).bottomBar;
  row->setContentsMargins(static_cast<int>(s.sidePadding), 0, static_cast<int>(s.sidePadding), 0);
  row->setSpacing(0);
  _position = new ActionItem({.icon = kPositionGlyph}, this);
  _order = new ActionItem({.icon = kOrderGlyph}, this);
  _follow = new FollowBtn(_o.symbol, this);
  connect(_position, &ActionItem::clicked, this, [this] { async::spawn(openPosition()); });
  connect(_order, &ActionItem::clicked, this, [this] { async::spawn(openOrders()); });
  state::watchNotifier(this, &l10n::L10nProvider::shared(), [this](state::ChangeNotifier&) { rebuild(); });
  rebuild();
}

void AssetDetailBottomWidget::setOptions(Options options) {
  const bool newButton = options.buttonType != _o.buttonType || options.pageVisible != _o.pageVisible;
  _o = std::move(options);
  if (newButton && _trade) {
    // The press that opened or closed the panel may still be running in the
    // old button: it goes once that press has returned.
    _trade->hide();
    _trade->deleteLater();
    _trade = nullptr;
  }
  rebuild();
}

void AssetDetailBottomWidget::rebuild() {
  auto* row = static_cast<QHBoxLayout*>(layout());
  while (row->count() > 0) delete row->takeAt(0);
  if (!_trade) {
    trade::TradePageBuySellButton::Options button;
    button.buttonType = _o.buttonType;
    button.disabled = _o.tradeDisabled;
    button.hotKeyEnabled = _o.pageVisible;
    button.isGreyMarket = false;
    button.onPressed = [this](bool sell) {
      if (_o.onTrade) _o.onTrade(sell);
    };
    _trade = new trade::TradePageBuySellButton(std::move(button), this);
    _trade->setObjectName(QStringLiteral("assetDetailTradeButton"));
  } else {
    _trade->setDisabled(_o.tradeDisabled);
  }
  _trade->setFixedWidth(static_cast<int>(theme::AssetDetailPartsStyles::of(this).bottomBar.tradeButtonWidth));
  row->addWidget(_trade, 0, Qt::AlignVCenter);

  using l10n::L10n;
  using l10n::Msg;
  _position->setOptions({.icon = kPositionGlyph, .svgAsset = {}, .label = L10n::text(Msg::tradePage_tabBarText2)});
  _order->setOptions({.icon = kOrderGlyph, .svgAsset = {}, .label = L10n::text(Msg::tradePage_tabBarText3)});
  if (_o.showInvest && !_invest) {
    _invest = new ActionItem({}, this);
    connect(_invest, &ActionItem::clicked, this, [this] { async::spawn(openInvest()); });
  } else if (!_o.showInvest && _invest) {
    delete _invest;
    _invest = nullptr;
  }
  if (_invest) {
    _invest->setOptions({.icon = std::nullopt, .svgAsset = kInvestPicture, .label = L10n::text(Msg::tradePage_tabBarInvest)});
  }
  _follow->setSymbol(_o.symbol);
  // The shortcuts share the rest of the bar evenly.
  for (QWidget* item : std::initializer_list<QWidget*>{_position, _order, _invest, _follow}) {
    if (item) row->addWidget(item, 1);
  }
}

QCoro::Task<void> AssetDetailBottomWidget::openPosition() {
  (void)config::statistic::ClickEvents::positionAction().report();
  const async::Alive alive = async::guard(this);
  QCoro::Task<bool> signedIn = signedInOrAsk(this);
  if (!co_await std::move(signedIn) || !alive.isAlive()) co_return;
  QCoro::Task<void> shown = tables::TradeOrderManagerWindow::show(core::PositionOrderIndex::position, _o.symbol);
  co_await std::move(shown);
}

QCoro::Task<void> AssetDetailBottomWidget::openOrders() {
  (void)config::statistic::ClickEvents::orderAction().report();
  const async::Alive alive = async::guard(this);
  QCoro::Task<bool> signedIn = signedInOrAsk(this);
  if (!co_await std::move(signedIn) || !alive.isAlive()) co_return;
  QCoro::Task<void> shown = tables::TradeOrderManagerWindow::show(core::PositionOrderIndex::todayOrder, _o.symbol);
  co_await std::move(shown);
}

QCoro::Task<void> AssetDetailBottomWidget::openInvest() {
  const async::Alive alive = async::guard(this);
  QCoro::Task<bool> signedIn = signedInOrAsk(this);
  if (!co_await std::move(signedIn) || !alive.isAlive()) co_return;
  const std::string_view type = utils::enumName(function::OdsBusinessType::specificInvestment);
  QuoteWindowOpeners::odsBusiness(QString::fromLatin1(type.data(), static_cast<qsizetype>(type.size())),
                                  investParameters(_o.symbol));
  (void)config::statistic::ClickEvents::investAction(_o.symbol).report();
}

Json AssetDetailBottomWidget::investParameters(const QString& symbol) {
  static const QStringList known{QStringLiteral("HK"), QStringLiteral("US"), QStringLiteral("SH"), QStringLiteral("SZ")};
  const bool dotted = symbol.contains(QLatin1Char('.'));
  const QString abbr = dotted ? core::SymbolUtils::marketAbbr(symbol).toUpper() : QString();
  const QString market = known.contains(abbr) ? abbr : QString();
  return Json{{"market", json::str(market)}, {"stockCode", json::str(core::SymbolUtils::code(symbol))}};
}

QSize AssetDetailBottomWidget::sizeHint() const { return barSize(this); }

void AssetDetailBottomWidget::paintEvent(QPaintEvent*) { paintBar(this); }

// --- the index bar

IndexAssetDetailBottomWidget::IndexAssetDetailBottomWidget(QString symbol, QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  theme::AppTheme::repaintOnChange(this);
  const theme::DetailBottomBarStyle s = theme::AssetDetailPartsStyles::of(this).bottomBar;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  _follow = new FollowBtn(std::move(symbol), this);
  _follow->setFixedWidth(static_cast<int>(s.indexItemWidth));
  row->addStretch(1);
  row->addSpacing(static_cast<int>(s.indexItemMargin));
  row->addWidget(_follow);
  row->addSpacing(static_cast<int>(s.indexItemMargin));
  row->addStretch(1);
}

void IndexAssetDetailBottomWidget::setSymbol(const QString& symbol) { _follow->setSymbol(symbol); }

QSize IndexAssetDetailBottomWidget::sizeHint() const { return barSize(this); }

void IndexAssetDetailBottomWidget::paintEvent(QPaintEvent*) { paintBar(this); }

}  // namespace qorvi::module::quotes
