#include "app/module/main/pages/asset/assert_over_view.h"

#include "app/module/main/pages/asset/figure_table.h"

namespace qorvi::module::main {

namespace {

AssertOverView::ChartBuilder& chartBuilder() {
  static AssertOverView::ChartBuilder builder;
  return builder;
}

}  // namespace

AssertOverView::AssertOverView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("assertOverView"));
  const theme::AssetPageStyle st = assetStyles(this).page;
  setFixedSize(int(st.overViewWidth), int(st.stripHeight));
  if (chartBuilder()) _chart = chartBuilder()(this);
}

void AssertOverView::setChartBuilder(ChartBuilder builder) { chartBuilder() = std::move(builder); }

void AssertOverView::resizeEvent(QResizeEvent*) {
  if (_chart) _chart->setGeometry(rect());
}

}  // namespace qorvi::module::main
