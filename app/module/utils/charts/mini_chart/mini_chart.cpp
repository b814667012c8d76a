#include "app/module/utils/charts/mini_chart/mini_chart.h"

#include "app/module/utils/charts/mini_chart/simple_chart_painter.h"
#include "app_theme/app_theme.h"

#include <QPainter>
#include <cmath>

namespace qorvi::charts {

namespace {

std::span<const DataModel> pointsOf(const SharedPoints& data) {
  return data ? std::span<const DataModel>(*data) : std::span<const DataModel>();
}

}  // namespace

MiniChart::MiniChart(Params params, QWidget* parent) : QWidget(parent), _params(std::move(params)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(sizeHint());
  theme::AppTheme::repaintOnChange(this);
  rebuild();
}

MiniChart::~MiniChart() = default;

QSize MiniChart::sizeHint() const {
  return {int(std::ceil(std::max(_params.width, 0.0))), int(std::ceil(std::max(_params.height, 0.0)))};
}

void MiniChart::setParams(Params params) {
  const bool same = params.data == _params.data && params.width == _params.width &&
                    params.height == _params.height && params.pointCount == _params.pointCount;
  const bool look = params.lineColor != _params.lineColor || params.dashColor != _params.dashColor ||
                    params.reference != _params.reference;
  _params = std::move(params);
  if (same && !look) return;
  setFixedSize(sizeHint());
  if (!same) rebuild();
  update();
}

void MiniChart::rebuild() {
  _state.rebuild(pointsOf(_params.data), _params.pointCount, _params.reference,
                 QSizeF(_params.width, _params.height));
  ++_rebuilds;
}

void MiniChart::paintEvent(QPaintEvent*) {
  // The painter is used only when there are points to show.
  if (_state.shown() == 0) return;
  const theme::MiniChartStyles styles = theme::miniChartStyles(theme::AppTheme::of(this).color());
  QPainter painter(this);
  SimpleChartPainter::of(_state, _params.lineColor, _params.dashColor.value_or(styles.sparkline.dash),
                         styles.sparkline)
      .paint(painter, QSizeF(_params.width, _params.height));
}

}  // namespace qorvi::charts
