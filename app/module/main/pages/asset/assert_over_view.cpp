#include "app/module/main/pages/asset/assert_over_view.h"

#include "app/module/main/pages/asset/figure_table.h"
#include "app/module/utils/trade/assets/fan_shape_detail_widget.h"

namespace qorvi::module::main {

AssertOverView::AssertOverView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("assertOverView"));
  const theme::AssetPageStyle st = assetStyles(this).page;
  setFixedSize(int(st.overViewWidth), int(st.stripHeight));
  _chart = new trade::FanShapeDetailWidget({}, {}, {.showTitle = false, .hidden = false}, this);
  _chart->setGeometry(rect());
}

void AssertOverView::setFigures(const AssetFigures& figures, bool hidden) {
  _chart->setData(figures.assetRatioList, figures.mainAssets, hidden);
}

void AssertOverView::resizeEvent(QResizeEvent*) {
  _chart->setGeometry(0, 0, width(), std::min(height(), _chart->sizeHint().height()));
}

}  // namespace qorvi::module::main
