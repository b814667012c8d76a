#include "app/module/utils/finance/baobiao_charts.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/module/utils/finance/charts/bar_line_chart.h"
#include "app/module/utils/finance/charts/chart_value_label.h"
#include "app/module/utils/finance/custom_segment.h"
#include "app/module/utils/finance/dropdown_select.h"
#include "app/module/utils/finance/series_legend.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qorvi::module::finance {

namespace {

constexpr int kSegmentWidth = 75;

QLabel* title(const QString& text, int above, int below, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont f = label->font();
  f.setPixelSize(13);
  f.setWeight(QFont::Bold);
  label->setFont(f);
  label->setContentsMargins(0, above, 0, below);
  return label;
}

CustomSegment* segments(const QStringList& titles, std::function<void(int)> onChanged, QWidget* parent) {
  auto* s = new CustomSegment(titles, 0, std::move(onChanged), parent);
  s->setFixedSize(kSegmentWidth * static_cast<int>(titles.size()), 24);
  return s;
}

}  // namespace

BaobiaoCharts::BaobiaoCharts(FinanceModel* model, QString symbol, QWidget* parent)
    : QWidget(parent), _model(model), _symbol(std::move(symbol)) {
  const l10n::L10n t{};
  _incomeOptions = {t.quotes_finance_baobiao_profit_row1(), t.quotes_finance_baobiao_profit_row3()};
  _cashOptions = {t.quotes_finance_baobiao_cash_flow_row1(), t.quotes_finance_baobiao_cash_flow_row2(),
                  t.quotes_finance_baobiao_cash_flow_row3()};
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 0, 12, 30);
  column->setSpacing(0);
  auto centred = [column](QWidget* w) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 12);
    row->addStretch(1);
    row->addWidget(w);
    row->addStretch(1);
    column->addLayout(row);
  };
  column->addWidget(title(t.quotes_finance_baobiao_profit(), 16, 6, this));
  _incomeSwitch = segments(_incomeOptions, [this](int i) {
    if (_model) _model->states().activeIndexIncome = i;
  }, this);
  centred(_incomeSwitch);
  column->addWidget(makeBlock(income));
  column->addWidget(title(t.quotes_finance_baobiao_asset(), 20, 12, this));
  column->addWidget(makeBlock(balance));
  column->addWidget(title(t.quotes_finance_baobiao_cash_flow(), 20, 12, this));
  _cashSwitch = segments(_cashOptions, [this](int i) {
    if (_model) _model->states().activeIndexCash = i;
  }, this);
  centred(_cashSwitch);
  column->addWidget(makeBlock(cash));
  refresh();
}

QWidget* BaobiaoCharts::makeBlock(Chart which) {
  Block& b = _blocks[which];
  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* header = new QWidget(content);
  header->setFixedHeight(30);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  b.legend = new SeriesLegend({}, header);
  row->addWidget(b.legend);
  row->addStretch(1);
  b.periodSlot = new QWidget(header);
  auto* slot = new QHBoxLayout(b.periodSlot);
  slot->setContentsMargins(0, 0, 0, 0);
  row->addWidget(b.periodSlot);
  column->addWidget(header);
  BarLineChartConfig config;
  config.height = 200;
  config.leftAxisWidth = 50;
  config.rightAxisWidth = 50;
  const core::AmountFormatter amount;
  config.leftFormatter = [amount](double v, int) { return amount.format(v); };
  config.rightFormatter = [](double v, int) { return chartPercentLabel(v); };
  b.chart = new BarLineChart(config, content);
  column->addWidget(b.chart);
  b.area = new LoadStatusView(LoadStatus::loading, content, {.retry = [this, which] {
    if (!_model) return;
    switch (which) {
      case income: async::spawn(_model->fetchIncome(_symbol)); break;
      case balance: async::spawn(_model->fetchBalance(_symbol)); break;
      case cash: async::spawn(_model->fetchCash(_symbol)); break;
    }
  }}, this);
  return b.area;
}

std::vector<SerieConfig> BaobiaoCharts::series(Chart which) const {
  const l10n::L10n t{};
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  const QColor orange = c.orange;
  const QColor blue = c.systemBlue;
  const SerieConfig growth{orange, t.quotes_finance_baobiao_year_growth_rate(), true, true, true, true};
  const _State& s = _model->states();
  switch (which) {
    case income:
      return {{blue, _incomeOptions.value(s.activeIndexIncome.value()), false, false, false, false}, growth};
    case balance:
      return {{blue, t.quotes_finance_baobiao_asset_row1(), false, false, false, false},
              {c.purple, t.quotes_finance_baobiao_asset_row2(), false, false, false, false},
              {orange, t.quotes_finance_baobiao_asset_row3(), true, true, true, true}};
    case cash:
      return {{blue, _cashOptions.value(s.activeIndexCash.value()), false, false, false, false}, growth};
  }
  return {};
}

void BaobiaoCharts::refreshBlock(Chart which) {
  Block& b = _blocks[which];
  _State& s = _model->states();
  view_model::ValueState<ReportType>& period =
      which == income ? s.incomeReportType : which == balance ? s.balanceReportType : s.cashReportType;
  const ReportType current = period.value();
  if (!b.period || b.periodShown != current) {
    delete b.period;
    const l10n::L10n t{};
    std::vector<SelectItem<ReportType>> items{{t.marketTab_statement_year(), ReportType::Year},
                                              {t.marketTab_statement_half_year(), ReportType::HalfYear},
                                              {t.marketTab_statement_quarter(), ReportType::Season}};
    b.period = new DropdownSelect<ReportType>(current, std::move(items), 80, [this, which](const ReportType& chosen) {
      if (!_model) return;
      _State& st = _model->states();
      (which == income ? st.incomeReportType : which == balance ? st.balanceReportType : st.cashReportType) = chosen;
    }, b.periodSlot);
    b.periodSlot->layout()->addWidget(b.period);
    b.period->show();
    b.periodShown = current;
  }
  std::vector<DataItem> data = which == income    ? s.getIncomeDataItem()
                               : which == balance ? s.getBalanceDataItem()
                                                  : s.getCashDataItem();
  std::vector<SerieConfig> styles = series(which);
  LoadStatus status = which == income    ? s.incomeStatus.value()
                      : which == balance ? s.balanceStatus.value()
                                         : s.cashStatus.value();
  if (status == LoadStatus::success && _State::isListEmpty(data)) status = LoadStatus::noData;
  // Only a chart whose points or styles changed is built again.
  if (b.builds == 0 || data != b.data || styles != b.series) {
    b.legend->setSeries(styles);
    BarLineChartConfig config = b.chart->config();
    config.data = data;
    config.series = styles;
    b.chart->setConfig(std::move(config));
    b.data = std::move(data);
    b.series = std::move(styles);
    ++b.builds;
  }
  b.area->setStatus(status);
}

void BaobiaoCharts::refresh() {
  if (!_model) return;
  _incomeSwitch->setSelected(_model->states().activeIndexIncome.value());
  _cashSwitch->setSelected(_model->states().activeIndexCash.value());
  refreshBlock(income);
  refreshBlock(balance);
  refreshBlock(cash);
}

}  // namespace qorvi::module::finance
