#include "app/module/utils/finance/zhibiao.h"

#include "app/config/statistic/click_events.h"
#include "app/module/utils/finance/charts/bar_line_chart.h"
#include "app/module/utils/finance/charts/chart_value_label.h"
#include "app/module/utils/finance/dropdown_select.h"
#include "app/module/utils/finance/series_legend.h"
#include "app/module/utils/finance/statements/statement_values.h"
#include "app/module/utils/handicap/handicap_module_desc.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/statistic/click_helper.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::finance {

namespace {

constexpr int kButtonHeight = 24;
constexpr int kGridHeight = 48;
constexpr qreal kGoldFill = 0.05;

struct ButtonRow {
  KeyIndicatorType type;
  QString (*label)(const l10n::L10n&);
  const statistic::ClickEventMessage& (*event)();
};

const ButtonRow kButtons[] = {
    {KeyIndicatorType::ROE, [](const l10n::L10n& t) { return t.quotes_finance_zhibiao_item1(); }, &config::statistic::ClickEvents::roe},
    {KeyIndicatorType::ROA, [](const l10n::L10n& t) { return t.quotes_finance_zhibiao_item2(); }, &config::statistic::ClickEvents::roa},
    {KeyIndicatorType::PE, [](const l10n::L10n& t) { return t.quotes_finance_zhibiao_item3(); }, &config::statistic::ClickEvents::pe},
    {KeyIndicatorType::PB, [](const l10n::L10n& t) { return t.quotes_finance_zhibiao_item4(); }, &config::statistic::ClickEvents::pb},
    {KeyIndicatorType::EPS, [](const l10n::L10n& t) { return t.quotes_finance_zhibiao_item5(); }, &config::statistic::ClickEvents::eps},
    {KeyIndicatorType::JZC, [](const l10n::L10n& t) { return t.quotes_finance_zhibiao_item6(); },
     &config::statistic::ClickEvents::assetOfSingleStock},
    {KeyIndicatorType::XJL, [](const l10n::L10n& t) { return t.quotes_finance_zhibiao_item7(); },
     &config::statistic::ClickEvents::cashOfSingleStock},
    {KeyIndicatorType::YS, [](const l10n::L10n& t) { return t.quotes_finance_zhibiao_item8(); },
     &config::statistic::ClickEvents::profitOfSingleStock},
};

const ButtonRow& rowOf(KeyIndicatorType type) { return kButtons[static_cast<int>(type)]; }

}  // namespace

ZhiBiaoButton::ZhiBiaoButton(bool selected, KeyIndicatorType type, QString label, Action onTap, QWidget* parent)
    : QWidget(parent), _selected(selected), _type(type), _label(std::move(label)), _onTap(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(kButtonHeight);
  (void)theme::AppTheme::repaintOnChange(this);
}

void ZhiBiaoButton::setSelected(bool selected) {
  if (selected == _selected) return;
  _selected = selected;
  update();
}

void ZhiBiaoButton::paintEvent(QPaintEvent*) {
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f = font();
  f.setPixelSize(12);
  if (_selected) {
    QColor fill = c.gold;
    fill.setAlphaF(kGoldFill);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(c.gold, 1));
    p.setBrush(fill);
    p.drawRect(r);
    f.setWeight(QFont::Medium);
  }
  p.setFont(f);
  p.setPen(_selected ? c.gold : c.secondaryText);
  p.drawText(rect(), Qt::AlignCenter, _label);
}

void ZhiBiaoButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  // The selected indicator is already shown: nothing to do, nothing to report.
  if (_selected || !_onTap) return;
  const Action action = _onTap;  // the owner may rebuild this button
  action(_type);
}

ZhiBiaoButton::Action ZhiBiaoButtonClickHelper::reportTap(ZhiBiaoButton::Action action,
                                                          statistic::ClickEventMessage message) {
  return [action = std::move(action), message = std::move(message)](KeyIndicatorType type) {
    ui::reportingTap([&action, type] {
      if (action) action(type);
    }, message)();
  };
}

void MultiSegmentPainter::paint(QPainter& p, const QSizeF& size) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(color, 1));
  p.setBrush(Qt::NoBrush);
  const QRectF outline = QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5);
  p.drawRoundedRect(outline, 2, 2);
  for (int i = 1; i < 4; ++i) {
    const qreal x = std::round(size.width() * i / 4.0) + 0.5;
    p.drawLine(QPointF(x, 0), QPointF(x, size.height()));
  }
  const qreal y = std::round(size.height() / 2.0) + 0.5;
  p.drawLine(QPointF(0, y), QPointF(size.width(), y));
  p.restore();
}

_ButtonGroup::_ButtonGroup(ZhiBiaoButton::Action onTap, KeyIndicatorType selected, QWidget* parent)
    : QWidget(parent) {
  setFixedHeight(kGridHeight);
  const l10n::L10n t{};
  for (const ButtonRow& row : kButtons) {
    const QString label = row.label(t);
    _buttons[static_cast<std::size_t>(row.type)] = new ZhiBiaoButton(
        row.type == selected, row.type, label, ZhiBiaoButtonClickHelper::reportTap(onTap, row.event()), this);
  }
  (void)theme::AppTheme::repaintOnChange(this);
}

void _ButtonGroup::setSelected(KeyIndicatorType selected) {
  for (ZhiBiaoButton* b : _buttons) b->setSelected(b->type() == selected);
}

ZhiBiaoButton* _ButtonGroup::button(KeyIndicatorType type) const { return _buttons[static_cast<std::size_t>(type)]; }

void _ButtonGroup::resizeEvent(QResizeEvent*) {
  for (int i = 0; i < 8; ++i) {
    const int col = i % 4;
    const int left = width() * col / 4;
    const int right = width() * (col + 1) / 4;
    _buttons[static_cast<std::size_t>(i)]->setGeometry(left, (i / 4) * kButtonHeight, right - left, kButtonHeight);
  }
}

void _ButtonGroup::paintEvent(QPaintEvent*) {
  QPainter p(this);
  MultiSegmentPainter{theme::AppTheme::of(this).color().primaryDivider}.paint(p, size());
}

Zhibiao::Zhibiao(FinanceModel* model, QString symbol, QWidget* parent)
    : QWidget(parent), _model(model), _symbol(std::move(symbol)) {
  const l10n::L10n t{};
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 0, 12, 12);
  column->setSpacing(12);
  column->addWidget(new handicap::HandicapModuleDesc(t.quotes_finance_baobiao_key_indicator(), std::nullopt, this));
  _buttons = new _ButtonGroup([this](KeyIndicatorType type) { handleClick(type); },
                              model->states().keyIndicatorType.value(), this);
  column->addWidget(_buttons);
  auto* row = new QHBoxLayout();
  row->setContentsMargins(0, 0, 0, 0);
  _legend = new SeriesLegend({}, this);
  row->addWidget(_legend);
  row->addStretch(1);
  _periodSlot = new QWidget(this);
  auto* slot = new QHBoxLayout(_periodSlot);
  slot->setContentsMargins(0, 0, 0, 0);
  row->addWidget(_periodSlot);
  column->addLayout(row);
  BarLineChartConfig config;
  config.height = 200;
  config.leftAxisWidth = 40;
  config.rightAxisWidth = 45;
  _chart = new BarLineChart(config, this);
  _area = new LoadStatusView(LoadStatus::loading, _chart, {.retry = [this] {
    if (_model) async::spawn(_model->fetchKeyIndicator(_symbol));
  }}, this);
  column->addWidget(_area);
  refresh();
}

void Zhibiao::handleClick(KeyIndicatorType type) {
  if (_model) _model->states().keyIndicatorType = type;
}

QString Zhibiao::seriesName(KeyIndicatorType type) {
  const QString label = rowOf(type).label(l10n::L10n{});
  switch (type) {
    case KeyIndicatorType::ROE: return label + QStringLiteral(" (ROE)");
    case KeyIndicatorType::ROA: return label + QStringLiteral(" (ROA)");
    case KeyIndicatorType::PE: return label + QStringLiteral(" (PE)");
    case KeyIndicatorType::PB: return label + QStringLiteral(" (PB)");
    case KeyIndicatorType::EPS: return label + QStringLiteral(" (EPS)");
    default: return label;
  }
}

QString Zhibiao::leftAxisText(KeyIndicatorType type, double value) {
  if (type == KeyIndicatorType::ROE || type == KeyIndicatorType::ROA) return formatStatementYoY(value);
  // Per-share figures and ratios read as the statements print them: the
  // decimal digits the service wrote, large ones in units.
  return formatStatementAmount(value, nullptr);
}

QString Zhibiao::rightAxisText(double value) { return chartPercentLabel(value); }

void Zhibiao::rebuildPeriodSelect(ReportType current) {
  if (_period && _periodShown == current) return;
  delete _period;
  const l10n::L10n t{};
  std::vector<SelectItem<ReportType>> items{{t.quotes_finance_gouchen_report_year(), ReportType::Year},
                                            {t.marketTab_statement_half_year(), ReportType::HalfYear},
                                            {t.marketTab_statement_quarter(), ReportType::Season}};
  _period = new DropdownSelect<ReportType>(current, std::move(items), 80, [this](const ReportType& chosen) {
    if (_model) _model->states().keyIndicatorReportType = chosen;
  }, _periodSlot);
  _periodSlot->layout()->addWidget(_period);
  _period->show();
  _periodShown = current;
}

void Zhibiao::refresh() {
  if (!_model) return;
  const _State& s = _model->states();
  const KeyIndicatorType type = s.keyIndicatorType.value();
  _buttons->setSelected(type);
  rebuildPeriodSelect(s.keyIndicatorReportType.value());
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  std::vector<SerieConfig> series{
      SerieConfig{c.systemBlue, seriesName(type), false, false, false, false},
      SerieConfig{c.orange, l10n::L10n{}.quotes_finance_baobiao_year_growth_rate(), true, true, true, true}};
  std::vector<DataItem> data = s.getKeyIndicatorDataItem();
  const bool empty = _State::isListEmpty(data);
  // Another panel's change leaves this chart as it is.
  if (_chartType != type || data != _chartData || series != _chartSeries) {
    _legend->setSeries(series);
    BarLineChartConfig config = _chart->config();
    config.data = data;
    config.series = series;
    config.leftFormatter = [type](double v, int) { return leftAxisText(type, v); };
    config.rightFormatter = [](double v, int) { return rightAxisText(v); };
    _chart->setConfig(std::move(config));
    _chartType = type;
    _chartData = std::move(data);
    _chartSeries = std::move(series);
    ++_chartBuilds;
  }
  LoadStatus status = s.keyIndicatorStatus.value();
  if (status == LoadStatus::success && empty) status = LoadStatus::noData;
  _area->setStatus(status);
}

}  // namespace qorvi::module::finance
