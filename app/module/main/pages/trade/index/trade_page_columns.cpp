#include "app/module/main/pages/trade/index/trade_page_columns.h"
#include "app/module/main/pages/trade/index/trade_page_style_p.h"

#include "app/module/utils/handicap/handicap_level.h"
#include "app/module/utils/kline/kline.h"
#include "app/module/utils/quotes/widgets/stock_real_time_info.h"
#include "app/module/utils/trade/handicap/trade_page_handicap_container.h"
#include "app/module/utils/trade/page/trade_page_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app_theme/app_theme.h"

#include <QPainter>

namespace qorvi::module::main {

namespace {

const QString kKLineRefreshGroup = QStringLiteral("kLineRefreshGroup");

}  // namespace

TradeColumnHeader::TradeColumnHeader(Title title, ui::RefreshLoadingButton* refresh, QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _refresh(refresh), _inset(tradePageStyle().headerInset) {
  setFixedHeight(tradePageStyle().headerHeight);
  theme::AppTheme::repaintOnChange(this);
  l10n::L10nProvider::shared().listen(this, [this] { update(); });
  if (_refresh) {
    _refresh->setParent(this);
    _refresh->hide();
  }
}

void TradeColumnHeader::setInset(int inset) {
  _inset = inset;
  update();
}

void TradeColumnHeader::setFramed(bool framed) {
  _framed = framed;
  update();
}

void TradeColumnHeader::setRefreshShown(bool shown) {
  if (_refresh) _refresh->setVisible(shown);
}

void TradeColumnHeader::resizeEvent(QResizeEvent*) {
  if (!_refresh) return;
  const theme::TradePageStyle& s = tradePageStyle();
  _refresh->setGeometry(width() - _inset - s.refreshIcon, (height() - s.refreshIcon) / 2, s.refreshIcon,
                        s.refreshIcon);
}

void TradeColumnHeader::paintEvent(QPaintEvent*) {
  const theme::TradePageStyle& s = tradePageStyle();
  const auto& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  QFont f = font();
  f.setPixelSize(s.headerPx);
  f.setWeight(QFont::Medium);
  p.setFont(f);
  if (_framed) {
    p.fillRect(QRect(0, 0, width(), 1), c.primaryDivider);
    p.fillRect(QRect(0, height() - 1, width(), 1), c.primaryDivider);
  }
  p.setPen(c.primaryText);
  p.drawText(rect().adjusted(_inset, 0, -_inset - (_refresh ? s.refreshIcon : 0), 0),
             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _title(this));
}

namespace {

TradeHandicapColumn::Options tradePageColumn(trade::TradePageViewModel& model) {
  QPointer<trade::TradePageViewModel> vm(&model);
  return {.refresh = [vm]() -> QCoro::Task<void> {
    if (!vm) co_return;
    QCoro::Task<void> run = vm->refreshHandiCap();
    co_await std::move(run);
  }};
}

}  // namespace

TradeHandicapColumn::TradeHandicapColumn(trade::TradePageViewModel& model, QWidget* parent)
    : TradeHandicapColumn(tradePageColumn(model), parent) {}

TradeHandicapColumn::TradeHandicapColumn(Options options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  setObjectName(QStringLiteral("tradeHandicapColumn"));
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
  auto* refresh = _options.refresh ? new ui::RefreshLoadingButton(_options.refresh) : nullptr;
  _header = new TradeColumnHeader([](const QWidget* w) { return l10n::L10n::of(w).newsTab_handicap(); }, refresh, this);
  if (_options.headerInset) _header->setInset(*_options.headerInset);
  _info = new quotes::StockRealTimeInfo({.symbol = QString(),
                                         .isVertical = true,
                                         .isGreyMarket = _options.greyMarket,
                                         .refreshGroup = handicap::kHandicapLevelRefreshGroup},
                                        this);
}

trade::TradePageHandicapContainer* TradeHandicapColumn::panel() const { return _panel; }

void TradeHandicapColumn::renew(const QString& symbol) {
  _symbol = symbol;
  _info->setSymbol(symbol);
  delete _panel;
  _panel = new trade::TradePageHandicapContainer(
      symbol, _options.greyBook ? trade::HandicapType::verticalGrey : trade::HandicapType::verticalTrade, this);
  _panel->show();
  layoutParts();
}

void TradeHandicapColumn::enterEvent(QEnterEvent*) { _header->setRefreshShown(true); }
void TradeHandicapColumn::leaveEvent(QEvent*) { _header->setRefreshShown(false); }
void TradeHandicapColumn::resizeEvent(QResizeEvent*) { layoutParts(); }

void TradeHandicapColumn::layoutParts() {
  const theme::TradePageStyle& s = tradePageStyle();
  const int inner = std::max(0, width() - 1);  // the divider on the right edge
  _header->setGeometry(0, 0, inner, s.headerHeight);
  _info->setGeometry(_options.priceInset, s.headerHeight, std::max(0, inner - _options.priceInset), s.priceHeaderHeight);
  const int top = s.headerHeight + s.priceHeaderHeight + 1;
  if (_panel) _panel->setGeometry(0, top, inner, std::max(0, height() - top));
}

void TradeHandicapColumn::paintEvent(QPaintEvent*) {
  const theme::TradePageStyle& s = tradePageStyle();
  const auto& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.fillRect(rect(), c.background);
  p.fillRect(QRect(width() - 1, 0, 1, height()), c.primaryDivider);
  p.fillRect(QRect(0, s.headerHeight + s.priceHeaderHeight, width() - 1, 1), c.primaryDivider);
}

TradeChartColumn::TradeChartColumn(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tradeChartColumn"));
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
  auto* refresh = new ui::RefreshLoadingButton([]() -> QCoro::Task<void> {
    QCoro::Task<void> run = providers::RefreshManager::shared().refreshByGroup(kKLineRefreshGroup);
    co_await std::move(run);
  });
  _header =
      new TradeColumnHeader([](const QWidget* w) { return l10n::L10n::of(w).trade_tab_trend_chart(); }, refresh, this);
  _info = new quotes::StockRealTimeInfo({.symbol = QString(), .isVertical = false, .refreshGroup = kKLineRefreshGroup},
                                        this);
}

void TradeChartColumn::setSecurity(const QString& symbol, core::MarketType market, core::AssetTargetType targetType,
                                   bool hotKeys) {
  _info->setSymbol(symbol);
  kline::KLine::Options options;
  options.hotKeyEnable = hotKeys;
  if (_chart) {
    if (_chart->assetId() != symbol || _chart->market() != market || _chart->targetType() != targetType ||
        _chart->options().hotKeyEnable != hotKeys) {
      _chart->setArguments(symbol, market, targetType, std::move(options));
    }
  } else {
    _chart = new kline::KLine(symbol, market, targetType, std::move(options), this);
    _chart->show();
    layoutParts();
  }
}

void TradeChartColumn::enterEvent(QEnterEvent*) { _header->setRefreshShown(true); }
void TradeChartColumn::leaveEvent(QEvent*) { _header->setRefreshShown(false); }
void TradeChartColumn::resizeEvent(QResizeEvent*) { layoutParts(); }

void TradeChartColumn::layoutParts() {
  const theme::TradePageStyle& s = tradePageStyle();
  _header->setGeometry(0, 0, width(), s.headerHeight);
  _info->setGeometry(0, s.headerHeight, width(), s.chartPriceHeaderHeight);
  const int top = s.headerHeight + s.chartPriceHeaderHeight + 1;
  if (_chart) _chart->setGeometry(0, top, width(), std::max(0, height() - top));
}

void TradeChartColumn::paintEvent(QPaintEvent*) {
  const theme::TradePageStyle& s = tradePageStyle();
  const auto& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.fillRect(rect(), c.background);
  p.fillRect(QRect(0, s.headerHeight + s.chartPriceHeaderHeight, width(), 1), c.primaryDivider);
}

}  // namespace qorvi::module::main
