#include "app/module/main/pages/quote/hs/money_flow_page.h"

#include "app/module/main/pages/quote/hs/money_flow_view_model.h"
#include "app/module/utils/finance/charts/mix_chart.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/text/overlay_on_flow.h"
#include "app_theme/app_theme.h"
#include "app_theme/money_flow_page_style.h"
#include "app_theme/svg_icon.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::main {

using l10n::L10n;
using l10n::Msg;
using market::hsg::Direction;
namespace FlowTypeHelper = market::hsg::FlowTypeHelper;
using Style = theme::MoneyFlowPageStyle;

namespace {

const QString kQuestionMark = QStringLiteral(":/assets/icons/question_mark.svg");

QFont fontOf(int pixelSize, int weight = 400) {
  QFont f;
  f.setPixelSize(pixelSize);
  f.setWeight(QFont::Weight(weight));
  return f;
}

// The question mark, painted in the muted text colour.
class QuestionMarkIcon final : public QWidget {
public:
  explicit QuestionMarkIcon(QWidget* parent) : QWidget(parent) {
    setFixedSize(Style::kIcon, Style::kIcon);
    setObjectName(QStringLiteral("moneyFlowQuestionMark"));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    theme::paintTintedSvg(p, QRectF(rect()), kQuestionMark, theme::AppTheme::of(this).color().secondaryText);
  }
};

}  // namespace

// ---- the overview row

AssetsOverview::AssetsOverview(MoneyFlowViewModel& model, FlowType flowType, QWidget* parent)
    : QWidget(parent), _model(&model), _flowType(flowType) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setObjectName(flowType == FlowType::north ? QStringLiteral("moneyFlowOverviewNorth")
                                            : QStringLiteral("moneyFlowOverviewSouth"));
  if (flowType == FlowType::north) _tip = new ui::OverlayOnFlow(new QuestionMarkIcon(nullptr), tipText(), this);
  model.listen(this, [this] { sync(false); });
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { sync(true); });
  sync(true);
}

QString AssetsOverview::tipText() {
  return L10n::text(Msg::marketTab_asset_overview_tips_title) + QStringLiteral("\n\n") +
         L10n::text(Msg::marketTab_asset_overview_tips_content);
}

void AssetsOverview::sync(bool force) {
  if (_model && _items.refresh(this, _flowType, market::hsg::fundsOverviewOf(_model->store(), _flowType), force)) update();
}

QSize AssetsOverview::sizeHint() const { return {Style::kBoxMaxWidth, Style::kLineHeight + 2 * Style::kBoxPaddingY}; }

QRectF AssetsOverview::boxRect() const {
  const qreal w = std::min<qreal>(width(), Style::kBoxMaxWidth);
  return {(width() - w) / 2, 0, w, qreal(height())};
}

qreal AssetsOverview::contentLeft() const { return boxRect().left() + Style::kBoxPaddingX; }

void AssetsOverview::resizeEvent(QResizeEvent* event) {
  if (_tip) {
    const int y = (height() - Style::kIcon) / 2;
    _tip->setGeometry(int(contentLeft()), y, Style::kIcon, Style::kIcon);
  }
  QWidget::resizeEvent(event);
}

void AssetsOverview::paintEvent(QPaintEvent*) {
  const auto& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = boxRect();
  QPainterPath path;
  path.addRoundedRect(box, Style::kBoxRadius, Style::kBoxRadius);
  p.fillPath(path, FlowTypeHelper::backgroundColor(_flowType));
  p.setClipRect(box.adjusted(Style::kBoxPaddingX, 0, -Style::kBoxPaddingX, 0));
  qreal x = contentLeft();
  if (_tip) x += Style::kIcon + 2;
  const auto draw = [&](const QString& text, const QFont& font, const QColor& colour) {
    p.setFont(font);
    p.setPen(colour);
    const qreal w = QFontMetricsF(font).horizontalAdvance(text);
    p.drawText(QRectF(x, 0, w + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    x += w;
  };
  const QFont medium = fontOf(Style::kTextSize, 500);
  const QFont regular = fontOf(Style::kTextSize);
  draw(L10n::text(Msg::marketTab_fund_live_preview), medium, c.primaryText);
  if (_tip) x += 2;
  draw(QStringLiteral(": "), medium, c.primaryText);
  for (std::size_t i = 0; i < items().size(); ++i) {
    const auto& item = items()[i];
    if (i > 0) x += Style::kItemGap;
    draw(item.label, regular, c.secondaryText);
    x += Style::kLabelGap;
    draw(item.value, medium, item.color);
  }
}

// ---- the chart

NetInChart::NetInChart(MoneyFlowViewModel& model, FlowType flowType, QWidget* parent)
    : QWidget(parent), _model(&model), _flowType(flowType), _selectedIndex(flowType == FlowType::north ? 1 : 0) {
  setObjectName(flowType == FlowType::north ? QStringLiteral("moneyFlowChartNorth") : QStringLiteral("moneyFlowChartSouth"));
  _chart = new finance::MixChart(finance::MixChartParams{}, this);
  // Its own repaint layer: a push elsewhere in the block does not repaint it.
  _chart->setAttribute(Qt::WA_OpaquePaintEvent, false);
  model.listen(this, [this] { sync(false); });
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { sync(true); });
  sync(true);
}

int NetInChart::valueRows(int available) { return available > Style::kFourRowsAbove ? 4 : 3; }

int NetInChart::chartHeight(int available) { return std::max(0, available - Style::kLegendSpace); }

int NetInChart::chartSpace() const { return std::max(0, height() - Style::kButtonHeight - Style::kChartGap); }

QRectF NetInChart::buttonRect(int index) const {
  const qreal left = (width() - kPeriods * Style::kButtonWidth) / 2.0;
  return {left + index * Style::kButtonWidth, 0, qreal(Style::kButtonWidth), qreal(Style::kButtonHeight)};
}

finance::MixChartParams NetInChart::chartParams() const {
  if (!_model) return {};
  const Direction d = FlowTypeHelper::direction(_flowType);
  finance::MixChartParams params =
      market::hsg::netInChartParams(this, _flowType, _selectedIndex, _model->store().chart(d, market::hsg::netInPeriod(_selectedIndex)).value(),
                                    _model->store().southTradeDayType.value());
  const int space = chartSpace();
  params.lineCount = valueRows(space);
  params.height = chartHeight(space);
  return params;
}

void NetInChart::select(int index) {
  if (index < 0 || index >= kPeriods || !_model) return;
  _selectedIndex = index;
  update();
  sync(true);
  market::hsg::loadNetInPeriod(*_model, _flowType, index);
}

void NetInChart::sync(bool force) {
  if (!_model) return;
  const Direction d = FlowTypeHelper::direction(_flowType);
  const int revision = _model->chartRevision(d, market::hsg::netInPeriod(_selectedIndex));
  if (!_shown.take(revision, _selectedIndex, _model->store().southTradeDayType.value(), chartSpace(), force)) return;
  _chart->setParams(chartParams());
}

void NetInChart::resizeEvent(QResizeEvent* event) {
  const int top = Style::kButtonHeight + Style::kChartGap;
  _chart->setGeometry(0, top, width(), std::max(0, height() - top));
  QWidget::resizeEvent(event);
  sync(false);
}

void NetInChart::mousePressEvent(QMouseEvent* event) {
  const int hit = market::hsg::netInButtonAt(event->position(), [this](int i) { return buttonRect(i); });
  if (hit >= 0) select(hit);
  else QWidget::mousePressEvent(event);
}

void NetInChart::paintEvent(QPaintEvent*) {
  const auto& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor gold = QColor::fromRgba(Style::kGold);
  for (int i = 0; i < kPeriods; ++i) {
    const bool selected = i == _selectedIndex;
    const QRectF r = buttonRect(i).adjusted(0.5, 0.5, -0.5, -0.5);
    // One segmented control: only the outer ends are rounded.
    const qreal rl = i == 0 ? Style::kButtonRadius : 0, rr = i == kPeriods - 1 ? Style::kButtonRadius : 0;
    QPainterPath path;
    path.moveTo(r.left() + rl, r.top());
    path.lineTo(r.right() - rr, r.top());
    if (rr > 0) path.arcTo(QRectF(r.right() - 2 * rr, r.top(), 2 * rr, 2 * rr), 90, -90);
    path.lineTo(r.right(), r.bottom() - rr);
    if (rr > 0) path.arcTo(QRectF(r.right() - 2 * rr, r.bottom() - 2 * rr, 2 * rr, 2 * rr), 0, -90);
    path.lineTo(r.left() + rl, r.bottom());
    if (rl > 0) path.arcTo(QRectF(r.left(), r.bottom() - 2 * rl, 2 * rl, 2 * rl), 270, -90);
    path.lineTo(r.left(), r.top() + rl);
    if (rl > 0) path.arcTo(QRectF(r.left(), r.top(), 2 * rl, 2 * rl), 180, -90);
    path.closeSubpath();
    p.fillPath(path, selected ? QColor::fromRgba(Style::kGoldTint) : c.background);
    p.setPen(QPen(selected ? gold : c.primaryDivider, 1));
    p.drawPath(path);
    p.setFont(fontOf(Style::kButtonTextSize, selected ? 700 : 400));
    p.setPen(selected ? gold : c.secondaryText);
    p.drawText(r, Qt::AlignCenter, market::hsg::netInPeriodTitle(i));
  }
  // The selected button's border over its neighbours' shared edge.
  const QRectF s = buttonRect(_selectedIndex).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(gold, 1));
  p.drawLine(s.topLeft(), s.bottomLeft());
  p.drawLine(s.topRight(), s.bottomRight());
}

// ---- a direction's tab

MoneyFlowWidget::MoneyFlowWidget(MoneyFlowViewModel& model, FlowType flowType, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(Style::kPadding, Style::kOverviewTop, Style::kPadding, 0);
  layout->setSpacing(0);
  _overview = new AssetsOverview(model, flowType, this);
  _chart = new NetInChart(model, flowType, this);
  layout->addWidget(_overview);
  layout->addSpacing(Style::kOverviewGap);
  layout->addWidget(_chart, 1);
}

// ---- the page

MoneyFlowPage::MoneyFlowPage(MoneyFlowViewModel& model, QWidget* parent) : QWidget(parent), _model(&model) {
  setObjectName(QStringLiteral("moneyFlowPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  _controller = std::make_unique<ui::TabController>(2, 0, this);
  ui::CustomTabBar::Options o;
  o.tabs = {L10n::text(Msg::marketTab_fund_survey_stock_a), L10n::text(Msg::marketTab_fund_survey_stock_hk)};
  o.tabController = _controller.get();
  o.isScrollable = true;
  o.fontSize = Style::kTabSize;
  o.indicatorThickness = 0;
  o.indicatorColor = ui::ThemedColor::fixed(Qt::transparent);
  _tabBar = new ui::CustomTabBar(o, this);
  _tabBar->setObjectName(QStringLiteral("moneyFlowTabs"));
  _tabBar->setFixedHeight(Style::kBarHeight);
  layout->addWidget(_tabBar, 0, Qt::AlignLeft);
  layout->addSpacing(1);
  _pages = new QStackedWidget(this);
  for (FlowType t : {FlowType::north, FlowType::south}) {
    _flows[std::size_t(t)] = new MoneyFlowWidget(model, t, _pages);
    _pages->addWidget(_flows[std::size_t(t)]);
  }
  layout->addWidget(_pages, 1);
  connect(_controller.get(), &ui::TabController::changed, this, [this] {
    const int index = _controller->index();
    _pages->setCurrentIndex(index);
    const Direction d = index == 0 ? Direction::NB : Direction::SB;
    if (!_model || _model->store().moneyFlowDirection.value() == d) return;
    _model->changeMoneyFlow(d);
  });
  model.listen(this, [this] {
    // Only the date strip repaints, and only when its text changed.
    const QString date = dateText();
    if (date == _shownDate) return;
    _shownDate = date;
    update(0, 0, width(), Style::kBarHeight);
  });
  _shownDate = dateText();
  theme::AppTheme::repaintOnChange(this);
}

MoneyFlowPage::~MoneyFlowPage() = default;

QString MoneyFlowPage::dateText() const {
  return _model ? market::hsg::moneyFlowDateText(_model->store()) : QString();
}

void MoneyFlowPage::paintEvent(QPaintEvent*) {
  const auto& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.setFont(fontOf(Style::kDateSize));
  p.setPen(c.tertiaryText);
  p.drawText(QRect(0, 0, width() - Style::kDateRight, Style::kBarHeight), Qt::AlignRight | Qt::AlignVCenter, dateText());
  p.fillRect(QRect(0, Style::kBarHeight, width(), 1), c.primaryDivider);
}

}  // namespace qorvi::module::main
