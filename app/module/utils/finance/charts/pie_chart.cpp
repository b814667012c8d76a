#include "app/module/utils/finance/charts/pie_chart.h"

#include "animation/animation_controller.h"
#include "app/module/utils/finance/charts/pie_chart_painter.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "frame/frame_clock.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <numbers>
#include <utility>

namespace qorvi::module::finance::pie {

double pressAngle(QPointF centre, QPointF pos) {
  const double degrees = std::atan2(pos.x() - centre.x(), centre.y() - pos.y()) * 180 / std::numbers::pi;
  return degrees < 0 ? degrees + 360 : degrees;
}

int findArcTarget(const std::vector<DataItem>& tempData, QSizeF size, QPointF pos) {
  const QPointF centre(size.width() / 2, size.height() / 2);
  const double radius = std::min(size.width(), size.height()) / 2;
  const double distance = std::hypot(pos.x() - centre.x(), pos.y() - centre.y());
  // Outside the pie, or at its centre where no direction is defined.
  if (distance > radius || distance == 0) return -1;
  const double theta = pressAngle(centre, pos);
  double start = 0;
  for (std::size_t i = 0; i < tempData.size(); ++i) {
    const double end = start + tempData[i].angle.value_or(0.0) * 180 / std::numbers::pi;
    if (start < theta && theta < end) return int(i);
    start = end;
  }
  return -1;
}

PieChart::PieChart(std::vector<DataItem> data, Options options, QWidget* parent)
    : QWidget(parent), _data(std::move(data)), _options(std::move(options)) {
  _tempData = filterList(_data);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(int(std::ceil(_options.height)));
  theme::AppTheme::repaintOnChange(this);
}

PieChart::~PieChart() = default;

QSize PieChart::sizeHint() const { return {int(std::ceil(_options.height)), int(std::ceil(_options.height))}; }

void PieChart::setData(std::vector<DataItem> data) {
  _data = std::move(data);
  _tempData = filterList(_data);
  update();
}

animation::AnimationController& PieChart::controller() {
  if (!_controller) {
    const auto duration = std::chrono::milliseconds(theme::AppTheme::of(this).styles().pieChart.popMs);
    _controller = std::make_unique<animation::AnimationController>(frame::FrameClock::of(this), duration);
    connect(_controller.get(), &animation::AnimationController::valueChanged, this, [this] { update(); });
  }
  return *_controller;
}

double PieChart::popValue() const { return _controller ? _controller->value() : 0.0; }

qreal PieChart::poppedDiameter() const {
  // From the pie's own diameter: a drawing narrower than it is high has a
  // pie narrower than its height.
  const qreal diameter = std::min<qreal>(width(), _options.height);
  return diameter + theme::AppTheme::of(this).styles().pieChart.popOut * popValue();
}

bool PieChart::isAnimating() const { return _controller && _controller->isAnimating(); }

void PieChart::startAnimation(int index) {
  _selectedIndex = index;
  controller().stop();
  controller().forward();
  update();
}

void PieChart::stopAnimation() { controller().reverse(); }

void PieChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  PieChartPainter(_tempData, _options.colors, theme.styles().pieChart.fallbackColors, poppedDiameter(),
                  _selectedIndex)
      .paint(p, QSizeF(width(), _options.height));
}

void PieChart::findArcTargetThenAnim(QPointF pos) {
  const int index = findArcTarget(_tempData, QSizeF(width(), _options.height), pos);
  if (index < 0) return;
  _selectedIndex = index;
  controller().forward();
  update();
  if (_options.onShapePressed) _options.onShapePressed(index);
}

void PieChart::release() {
  controller().reverse();
  if (_options.onShapePressedReleased) _options.onShapePressedReleased(_selectedIndex);
}

void PieChart::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  event->accept();
  _pressed = true;
  findArcTargetThenAnim(event->position());
}

void PieChart::mouseReleaseEvent(QMouseEvent* event) {
  if (!_pressed) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  _pressed = false;
  event->accept();
  release();
}

void PieChart::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (std::exchange(_pressed, false)) release();
}

}  // namespace qorvi::module::finance::pie
