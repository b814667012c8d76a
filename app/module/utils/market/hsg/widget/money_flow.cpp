#include "app/module/utils/market/hsg/widget/money_flow.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/date_formatter.h"
#include "app/core/utils/formatter/price_formatter.h"
#include "app/module/utils/finance/charts/mix_chart.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/fonts.h"
#include "app_theme/stock_connect_style.h"
#include "async/spawn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::market::hsg {

namespace {

using l10n::L10n;
using l10n::Msg;

QFont fontOf(const QWidget* w, int pixelSize, int weight = 400) {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = pixelSize, .weight = weight}).font(w->font());
}

const core::AmountFormatter& amounts() {
  static const core::AmountFormatter f = core::AmountFormatter::turnover();
  return f;
}

const theme::CustomColor& paletteOf(const QWidget* context) { return theme::AppTheme::of(context).color(); }

void drawText(QPainter& p, const QRectF& r, Qt::Alignment align, const QString& text, const QFont& f, const QColor& c) {
  p.setFont(f);
  p.setPen(c);
  p.drawText(r, int(align), text);
}

}  // namespace

QString FlowTypeHelper::title(FlowType type) {
  return L10n::text(type == FlowType::north ? Msg::marketTab_north : Msg::marketTab_south);
}

QColor FlowTypeHelper::backgroundColor(FlowType type) {
  const theme::MoneyFlowStyle fixed;
  QColor c = type == FlowType::north ? fixed.northTint : fixed.southTint;
  c.setAlphaF(fixed.directionTintAlpha);
  return c;
}

Direction FlowTypeHelper::direction(FlowType type) { return type == FlowType::north ? Direction::NB : Direction::SB; }

AssetsOverviewInfo::AssetsOverviewInfo(const QWidget* context, FlowType flowType, const std::optional<FundsOverview>& overview) {
  const theme::CustomColor& c = paletteOf(context);
  const auto amount = [context](double v) { return amounts().format(v, context); };
  if (flowType == FlowType::north) {
    const auto quota = [&](double v) {
      return v == kFullQuota ? L10n::text(Msg::marketTab_amount_enough) : amount(v);
    };
    const QString none = QStringLiteral("--");
    item1 = {L10n::text(Msg::marketTab_net_buying_total), overview ? amount(overview->northTurnover) : none, c.primaryText};
    item2 = {L10n::text(Msg::marketTab_net_inflow_north), overview ? quota(overview->shanghaiRemainingQuota) : none,
             overview && overview->shanghaiRemainingQuota == kFullQuota ? c.primaryText : c.flat};
    item3 = {L10n::text(Msg::marketTab_remaining_amount_north), overview ? quota(overview->shenzhenRemainingQuota) : none,
             c.primaryText};
    return;
  }
  const FundsOverview o = overview.value_or(FundsOverview{});
  item1 = {L10n::text(Msg::marketTab_net_buying), amount(o.southNetBuying), c.raiseFall(o.southNetBuying)};
  item2 = {L10n::text(Msg::marketTab_net_inflow), amount(o.southNetInflow), c.raiseFall(o.southNetInflow)};
  item3 = {L10n::text(Msg::marketTab_remaining_amount), amount(o.southRemainingQuota), c.primaryText};
}

const std::optional<FundsOverview>& fundsOverviewOf(const MarketHSGConnectionStore& store, FlowType flowType) {
  return flowType == FlowType::north ? store.northFundsOverview.value() : store.southFundsOverview.value();
}

bool AssetsOverviewItems::refresh(const QWidget* context, FlowType flowType, const std::optional<FundsOverview>& overview,
                                  bool force) {
  if (!force && _built && overview == _shown) return false;
  _shown = overview;
  _built = true;
  // Each direction shows the figures of its own overview.
  const AssetsOverviewInfo info(context, flowType, overview);
  _items = {info.item1, info.item2, info.item3};
  return true;
}

QString moneyFlowDateText(const MarketHSGConnectionStore& store) {
  const auto& date =
      store.moneyFlowDirection.value() == Direction::NB ? store.northFundsDate.value() : store.southFundsDate.value();
  return l10n::L10nHelper::l10n().marketTab_updateTime(core::DateFormatter::yyyy_MM_dd().format(date));
}

Period netInPeriod(int index) {
  switch (index) {
    case 1:
      return Period::day;
    case 2:
      return Period::week;
    case 3:
      return Period::month;
    default:
      return Period::now;
  }
}

QString netInPeriodTitle(int index) {
  static constexpr Msg kTitles[kNetInPeriods] = {Msg::marketTab_inflow_hour, Msg::marketTab_inflow_day,
                                                 Msg::marketTab_inflow_week, Msg::marketTab_inflow_month};
  return index >= 0 && index < kNetInPeriods ? L10n::text(kTitles[index]) : QString();
}

void loadNetInPeriod(MarketHSGConnectionVM& vm, FlowType flowType, int index) {
  const Direction d = FlowTypeHelper::direction(flowType);
  if (index == 0) async::spawn(vm.loadNetTurnoverListByDirection(d));
  else async::spawn(vm.loadKLineData(d, netInPeriod(index)));
}

bool NetInShown::take(int newRevision, int newIndex, TradeDayType newDayType, int newSpace, bool force) {
  if (!force && newRevision == revision && newIndex == index && dayType == newDayType && newSpace == space) return false;
  revision = newRevision;
  index = newIndex;
  dayType = newDayType;
  space = newSpace;
  return true;
}

QString netInXLabel(FlowType flowType, bool intraday, bool halfDay, const QString& label, int index, int n) {
  if (index == 0 || index == n - 1) return label;
  if (intraday) {
    if (index != n / 2 || halfDay) return {};
    return flowType == FlowType::north ? QStringLiteral("11:30/13:00") : QStringLiteral("12:00/13:00");
  }
  return index == n / 3 || index == 2 * (n / 3) ? label : QString();
}

finance::MixChartParams netInChartParams(const QWidget* context, FlowType flowType, int selectedIndex, ChartItems data,
                                         TradeDayType southTradeDayType) {
  const theme::CustomColor& c = paletteOf(context);
  finance::MixChartParams params;
  const int n = int(data.size());
  params.data = std::move(data);
  params.lineCount = 4;
  params.height = theme::StockConnectStyles::of(context).moneyFlow.chartHeight;
  params.leftAxisTitle = L10n::text(Msg::marketTab_fund_net_inflow_unit);
  params.rightAxisTitle = L10n::text(Msg::marketTab_price_indices);
  params.leftAxisFormatter = [](double value, int) { return QString::number(value / 100'000'000.0, 'f', 2); };
  params.rightAxisFormatter = [](double value, int) {
    static const core::DecimalFormatter f(core::DecimalFormatter::Options{.floatDigits = 2, .notAllowZero = true});
    return f.format(value);
  };
  const bool intraday = selectedIndex == 0;
  const bool halfDay = southTradeDayType == TradeDayType::half_day;
  params.xLabelFormatter = [flowType, intraday, halfDay, n](const QString& label, int index) {
    return netInXLabel(flowType, intraday, halfDay, label, index, n);
  };
  finance::MixChartSerieConfig inflow;
  inflow.name = L10n::text(Msg::marketTab_fund_net_inflow);
  // Rise above 0, fall at 0 or below, as the user's colours are swapped.
  inflow.color = c.raiseFall(1);
  inflow.negativeColor = c.raiseFall(-1);
  inflow.isLine = intraday;
  params.series.push_back(inflow);
  const auto line = [](QString name, QColor color, std::optional<QString> group, bool visible) {
    finance::MixChartSerieConfig s;
    s.name = std::move(name);
    s.color = color;
    s.isLine = true;
    s.isRightAxis = true;
    s.group = std::move(group);
    s.visible = visible;
    return s;
  };
  const theme::MoneyFlowStyle fixed;
  if (flowType == FlowType::north) {
    params.series.push_back(line(L10n::text(Msg::marketTab_indexNameSHCOMP), fixed.firstIndexLine,
                                 QStringLiteral("a_index"), true));
    params.series.push_back(line(L10n::text(Msg::marketTab_indexNameSIASA), fixed.secondIndexLine,
                                 QStringLiteral("a_index"), false));
  } else {
    params.series.push_back(line(L10n::text(Msg::marketTab_indexNameHSI), fixed.firstIndexLine, std::nullopt, true));
  }
  return params;
}

// ---- figures box

AssetsOverviewBox::AssetsOverviewBox(MarketHSGConnectionVM& vm, FlowType flowType, QWidget* parent)
    : QWidget(parent), _vm(&vm), _flowType(flowType) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  vm.listen(this, [this] { sync(false); });
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { sync(true); });
  sync(true);
}

void AssetsOverviewBox::sync(bool force) {
  if (_vm && _items.refresh(this, _flowType, fundsOverviewOf(_vm->store(), _flowType), force)) update();
}

QSize AssetsOverviewBox::sizeHint() const {
  const theme::MoneyFlowStyle s = theme::StockConnectStyles::of(this).moneyFlow;
  const qreal box = 2 * s.figuresPaddingY + 2 * s.figureLineHeight + s.figureLineGap;
  return {375, int(std::ceil(s.sectionTitleHeight + s.figuresTitleGap + box))};
}

void AssetsOverviewBox::paintEvent(QPaintEvent*) {
  const theme::MoneyFlowStyle s = theme::StockConnectStyles::of(this).moneyFlow;
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRectF all = QRectF(rect()).adjusted(s.padding, 0, -s.padding, 0);
  drawText(p, QRectF(all.left(), 0, all.width(), s.sectionTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
           L10n::text(Msg::marketTab_fund_live_preview), fontOf(this, s.sectionTitlePixelSize, 500), s.title);
  const QRectF box(all.left(), s.sectionTitleHeight + s.figuresTitleGap, all.width(),
                   height() - s.sectionTitleHeight - s.figuresTitleGap);
  p.fillRect(box, FlowTypeHelper::backgroundColor(_flowType));
  const QRectF inner = box.adjusted(s.figuresPaddingX, s.figuresPaddingY, -s.figuresPaddingX, -s.figuresPaddingY);
  const qreal column = inner.width() / 3;
  const QFont label = fontOf(this, s.figurePixelSize);
  const QFont value = fontOf(this, s.figurePixelSize, 500);
  for (int i = 0; i < 3; ++i) {
    const QRectF cell(inner.left() + i * column, inner.top(), column, inner.height());
    drawText(p, QRectF(cell.left(), cell.top(), cell.width(), s.figureLineHeight), Qt::AlignRight | Qt::AlignVCenter,
             items()[std::size_t(i)].label, label, s.secondaryText);
    drawText(p, QRectF(cell.left(), cell.top() + s.figureLineHeight + s.figureLineGap, cell.width(), s.figureLineHeight),
             Qt::AlignRight | Qt::AlignVCenter, items()[std::size_t(i)].value, value, items()[std::size_t(i)].color);
  }
}

// ---- chart block

NetInChart::NetInChart(MarketHSGConnectionVM& vm, FlowType flowType, QWidget* parent)
    : QWidget(parent), _vm(&vm), _flowType(flowType) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  _chart = new finance::MixChart(finance::MixChartParams{}, this);
  vm.listen(this, [this] { sync(false); });
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { sync(true); });
  sync(true);
}

qreal NetInChart::chartTop() const {
  const theme::MoneyFlowStyle s = theme::StockConnectStyles::of(this).moneyFlow;
  return s.sectionTitleHeight + s.chartTitleGap + s.buttonHeight + s.chartGap;
}

QSize NetInChart::sizeHint() const { return {375, int(std::ceil(chartTop())) + _chart->sizeHint().height()}; }

QRectF NetInChart::buttonRect(int index) const {
  const theme::MoneyFlowStyle s = theme::StockConnectStyles::of(this).moneyFlow;
  const qreal left = s.padding, right = width() - s.padding;
  // Spread over the width: equal space between and around the buttons.
  const qreal space = std::max<qreal>(0, (right - left - kNetInPeriods * s.buttonWidth) / (kNetInPeriods - 1));
  return {left + index * (s.buttonWidth + space), s.sectionTitleHeight + s.chartTitleGap, s.buttonWidth, s.buttonHeight};
}

void NetInChart::select(int index) {
  if (index < 0 || index >= kNetInPeriods || !_vm) return;
  _selectedIndex = index;
  update();
  sync(true);
  loadNetInPeriod(*_vm, _flowType, index);
}

void NetInChart::sync(bool force) {
  if (!_vm) return;
  const Direction d = FlowTypeHelper::direction(_flowType);
  const Period period = netInPeriod(_selectedIndex);
  const TradeDayType dayType = _vm->store().southTradeDayType.value();
  // The chart's space follows its content here, so it takes no part.
  if (!_shown.take(_vm->chartRevision(d, period), _selectedIndex, dayType, 0, force)) return;
  _chart->setParams(netInChartParams(this, _flowType, _selectedIndex, _vm->store().chart(d, period).value(), dayType));
  updateGeometry();
}

void NetInChart::resizeEvent(QResizeEvent* event) {
  _chart->setGeometry(0, int(chartTop()), width(), std::max(0, height() - int(chartTop())));
  QWidget::resizeEvent(event);
}

void NetInChart::mousePressEvent(QMouseEvent* event) {
  const int hit = netInButtonAt(event->position(), [this](int i) { return buttonRect(i); });
  if (hit >= 0) select(hit);
  else QWidget::mousePressEvent(event);
}

void NetInChart::paintEvent(QPaintEvent*) {
  const theme::MoneyFlowStyle s = theme::StockConnectStyles::of(this).moneyFlow;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  drawText(p, QRectF(s.padding, 0, width() - 2 * s.padding, s.sectionTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
           FlowTypeHelper::title(_flowType) + L10n::text(Msg::marketTab_fund_net_inflow),
           fontOf(this, s.sectionTitlePixelSize, 500), s.title);
  for (int i = 0; i < kNetInPeriods; ++i) {
    const bool selected = i == _selectedIndex;
    const QRectF r = buttonRect(i);
    QPainterPath pill;
    pill.addRoundedRect(r, s.buttonRadius, s.buttonRadius);
    p.fillPath(pill, selected ? s.buttonSelectedBackground : s.buttonBackground);
    drawText(p, r, Qt::AlignCenter, netInPeriodTitle(i), fontOf(this, s.buttonPixelSize, selected ? 700 : 400),
             selected ? s.buttonSelectedText : s.buttonText);
  }
}

// ---- direction page

MoneyFlowWidget::MoneyFlowWidget(MarketHSGConnectionVM& vm, FlowType flowType, QWidget* parent) : QWidget(parent) {
  const theme::MoneyFlowStyle s = theme::StockConnectStyles::of(this).moneyFlow;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, int(s.pageTop), 0, 0);
  layout->setSpacing(0);
  _overview = new AssetsOverviewBox(vm, flowType, this);
  _chart = new NetInChart(vm, flowType, this);
  layout->addWidget(_overview);
  layout->addSpacing(int(2 * s.sectionGap + s.dividerWidth));
  layout->addWidget(_chart);
  layout->addStretch(1);
}

void MoneyFlowWidget::paintEvent(QPaintEvent*) {
  const theme::MoneyFlowStyle s = theme::StockConnectStyles::of(this).moneyFlow;
  QPainter p(this);
  const qreal y = _overview->geometry().bottom() + 1 + s.sectionGap;
  p.fillRect(QRectF(s.padding, y, width() - 2 * s.padding, s.dividerWidth), s.divider);
}

// ---- card

MoneyFlowContainer::MoneyFlowContainer(MarketHSGConnectionVM& vm, QWidget* parent) : QWidget(parent), _vm(&vm) {
  const theme::MoneyFlowStyle s = theme::StockConnectStyles::of(this).moneyFlow;
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, int(s.headerHeight), 0, 0);
  layout->setSpacing(0);
  _controller = std::make_unique<ui::TabController>(2, 0, this);
  ui::CustomTabBar::Options o;
  o.tabs = {L10n::text(Msg::marketTab_fund_stock_a), L10n::text(Msg::marketTab_fund_stock_hk)};
  o.tabController = _controller.get();
  o.isScrollable = true;
  o.fontSize = s.tabPixelSize;
  o.horizontalPadding = s.tabPadding;
  _tabBar = new ui::CustomTabBar(o, this);
  _tabBar->setFixedHeight(int(s.tabBarHeight));
  layout->addWidget(_tabBar);
  _pages = new QStackedWidget(this);
  _pages->setFixedHeight(int(s.pageHeight));
  for (FlowType t : {FlowType::north, FlowType::south}) {
    _flows[std::size_t(t)] = new MoneyFlowWidget(vm, t, _pages);
    _pages->addWidget(_flows[std::size_t(t)]);
  }
  layout->addWidget(_pages);
  connect(_controller.get(), &ui::TabController::changed, this, [this] {
    const int index = _controller->index();
    _pages->setCurrentIndex(index);
    if (index == _lastIndex || !_vm) return;
    _lastIndex = index;
    _vm->changeMoneyFlow(index == 0 ? Direction::NB : Direction::SB);
  });
  vm.listen(this, [this] { update(0, 0, width(), int(theme::StockConnectStyles::of(this).moneyFlow.headerHeight)); });
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { update(); });
}

MoneyFlowContainer::~MoneyFlowContainer() = default;

MoneyFlowWidget* MoneyFlowContainer::page(FlowType flowType) const { return _flows[std::size_t(flowType)]; }

QString MoneyFlowContainer::dateText() const {
  return _vm ? moneyFlowDateText(_vm->store()) : QString();
}

QSize MoneyFlowContainer::sizeHint() const {
  const theme::MoneyFlowStyle s = theme::StockConnectStyles::of(this).moneyFlow;
  return {375, int(s.headerHeight + s.tabBarHeight + s.pageHeight)};
}

void MoneyFlowContainer::paintEvent(QPaintEvent*) {
  const theme::MoneyFlowStyle s = theme::StockConnectStyles::of(this).moneyFlow;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()), s.radius, s.radius);
  p.fillPath(card, s.background);
  const QRectF header(s.padding, 0, width() - 2 * s.padding, s.headerHeight);
  drawText(p, header, Qt::AlignLeft | Qt::AlignVCenter, L10n::text(Msg::marketTab_fund_survey),
           fontOf(this, s.titlePixelSize, 500), s.title);
  drawText(p, header, Qt::AlignRight | Qt::AlignVCenter, dateText(), fontOf(this, s.datePixelSize), s.secondaryText);
}

}  // namespace qorvi::module::market::hsg
