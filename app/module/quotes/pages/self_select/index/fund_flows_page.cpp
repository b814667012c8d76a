#include "app/module/quotes/pages/self_select/index/fund_flows_page.h"

#include "app/module/quotes/pages/self_select/index/fund_flows_view_model.h"
#include "app/module/quotes/pages/self_select/index/fund_flows_widget.h"
#include "app/module/quotes/pages/self_select/index/fund_inout_flow_widget.h"
#include "app/module/quotes/pages/self_select/index/fund_pie_chart_widget.h"
#include "app/widgets/status/status_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "state/provider_scope.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

namespace qorvi::module::quotes {

FundFlowsPanelStyle FundFlowsPanelStyle::of(const QWidget* context) {
  const theme::CustomColor& c = theme::AppTheme::of(context).color();
  FundFlowsPanelStyle st;
  st.background = c.contentBackground;
  st.titleFg = c.primaryText;
  st.linkFg = c.accentText;
  st.dividerFg = c.primaryDivider;
  return st;
}

QFont FundFlowsPanelStyle::titleFont(const QWidget* context) const {
  QFont f = context->font();
  f.setPixelSize(titlePixelSize);
  return f;
}

qreal FundFlowsPanelStyle::titleBottom(const QWidget* context) const {
  return titleTop + std::ceil(QFontMetricsF(titleFont(context)).height());
}

namespace {

// The three columns and the two lines between them.
class FundFlowsRow final : public QWidget {
public:
  explicit FundFlowsRow(QWidget* parent) : QWidget(parent) {
    _pie = new FundPieChartWidget(this);
    _bars = new FundInoutFlowWidget(this);
    _flows = new FundFlowsWidget(this);
    theme::AppTheme::repaintOnChange(this);
  }

  void setItemWidth(int c) {
    const FundFlowsPanelStyle st = FundFlowsPanelStyle::of(this);
    _pie->setGeometry(0, 0, c, st.height);
    _bars->setGeometry(c + st.divider, 0, c, st.height);
    _flows->setGeometry(2 * (c + st.divider), 0, c, st.height);
    _itemWidth = c;
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const FundFlowsPanelStyle st = FundFlowsPanelStyle::of(this);
    QPainter p(this);
    p.fillRect(rect(), st.background);
    for (int i = 1; i <= 2; ++i) {
      p.fillRect(QRect(i * _itemWidth + (i - 1) * st.divider, 0, st.divider, height()), st.dividerFg);
    }
  }

private:
  FundPieChartWidget* _pie = nullptr;
  FundInoutFlowWidget* _bars = nullptr;
  FundFlowsWidget* _flows = nullptr;
  int _itemWidth = 0;
};

}  // namespace

FundFlowsPage::FundFlowsPage(FundFlowsViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("fundFlowsPage"));
  // The columns find the view model from here, whoever hosts the page.
  state::ProviderScope::of(this).provide<FundFlowsViewModel>(&_model);
  _scroll = new QScrollArea(this);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  _scroll->setWidgetResizable(false);
  QPointer<FundFlowsViewModel> vm(&_model);
  const auto nothing = [](QWidget* parent, const ui::StatusExtDataPtr&) -> QWidget* { return new QWidget(parent); };
  ui::StatusContainer::Options options;
  options.controller = _model.statusController();
  options.onLoad = [vm](QWidget*) -> QCoro::Task<ui::WidgetStatusData> {
    if (!vm) co_return ui::WidgetStatusData{ui::WidgetStatus::error, nullptr};
    QCoro::Task<ui::WidgetStatus> loading = vm->refreshData();
    const ui::WidgetStatus status = co_await std::move(loading);
    co_return ui::WidgetStatusData{status, nullptr};
  };
  options.builder = [this](QWidget* parent, const ui::StatusExtDataPtr&) -> QWidget* {
    auto* row = new FundFlowsRow(parent);
    row->setItemWidth(_itemWidth > 0 ? _itemWidth : FundFlowsPanelStyle().minColumn);
    return row;
  };
  options.emptyBuilder = nothing;
  options.errorBuilder = nothing;
  _status = new ui::StatusContainer(std::move(options));
  _scroll->setWidget(_status);
  _calculateItemWidth(0);
}

int FundFlowsPage::columnWidthFor(double width) {
  const FundFlowsPanelStyle st;
  const int narrow = 3 * st.minColumn + 2 * st.divider;  // 1022
  const int wide = 3 * st.maxColumn + 2 * st.divider;    // 1538
  if (!std::isfinite(width) || width <= narrow) return st.minColumn;
  if (width > wide) return st.maxColumn;
  return static_cast<int>((width - narrow) / 3 + st.minColumn);
}

void FundFlowsPage::_calculateItemWidth(int width) {
  _lastWidth = width;
  _itemWidth = columnWidthFor(width);
  layoutRow();
}

void FundFlowsPage::layoutRow() {
  const FundFlowsPanelStyle st;
  const int rowWidth = 3 * _itemWidth + 2 * st.divider;
  _status->resize(std::max(rowWidth, _lastWidth), st.height);
  if (auto* shown = dynamic_cast<FundFlowsRow*>(_status->view())) shown->setItemWidth(_itemWidth);
}

QWidget* FundFlowsPage::row() const { return dynamic_cast<FundFlowsRow*>(_status->view()); }

QSize FundFlowsPage::sizeHint() const { return {3 * FundFlowsPanelStyle().minColumn + 2, FundFlowsPanelStyle().height}; }

void FundFlowsPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _scroll->setGeometry(rect());
  if (width() != _lastWidth) _calculateItemWidth(width());
}

}  // namespace qorvi::module::quotes
