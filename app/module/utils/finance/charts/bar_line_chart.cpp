#include "app/module/utils/finance/charts/bar_line_chart.h"

#include "app/module/utils/finance/charts/bar_line_chart_painter.h"
#include "app/module/utils/finance/charts/bar_line_chart_table.h"
#include "app/module/utils/finance/charts/chart_gesture_widget.h"
#include "app/module/utils/finance/charts/precent_animation_widget.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/styles.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace qorvi::module::finance {

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kChartEntryDuration = 1s;
constexpr std::chrono::milliseconds kChartPressDuration = 200ms;

// The highlight reads list positions as bar order, so bars must come first.
[[maybe_unused]] bool barsBeforeLines(const std::vector<SerieConfig>& series) {
  return std::is_partitioned(series.begin(), series.end(), [](const SerieConfig& s) { return !s.isLine; });
}

const theme::BarLineChartStyle& barLineStyleOf(const QWidget* widget) {
  return theme::AppTheme::of(widget).styles().barLineChart;
}

}  // namespace

// The drawing and the value table in one painted widget. Presses on the table
// select its column; presses on the drawing go on to the press layer.
class BarLineChartCanvas final : public QWidget {
public:
  explicit BarLineChartCanvas(BarLineChart& chart) : _chart(chart) {
    theme::AppTheme::watch(this, [this](theme::AppTheme&) {
      _chart.invalidateTexts();
      update();
    });
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::BarLineChartStyle& style = barLineStyleOf(this);
    const BarLineChart::Config& config = _chart.config();
    const BarLineChartTexts& texts = _chart.texts(width());
    const ChartGestureWidget& gesture = _chart.gesture();
    QPainter p(this);
    ChartGestureWidget* layer = &_chart.gesture();
    BarLineChartPainter painter(
        config, _chart.bounds(), style, texts,
        {.progress = _chart.entryAnimation().progress(),
         .selectedIndex = gesture.selectedIndex(),
         .pressValue = gesture.pressValue()},
        [layer](std::vector<QRectF> rects) { layer->reportBarRects(std::move(rects)); },
        [layer](std::vector<QPointF> points) { layer->reportPoints(std::move(points)); });
    painter.paint(p, QSizeF(width(), config.height));
    const int period = ChartHighlight::of(gesture.selectedIndex(), config.data.size(), config.series.size()).period;
    BarLineChartTable(config, texts, style)
        .paint(p, tableArea(), theme::AppTheme::of(this).color(), period, gesture.textScale());
  }

  void mousePressEvent(QMouseEvent* event) override {
    const BarLineChart::Config& config = _chart.config();
    const QRectF area = tableArea();
    const int period = event->button() == Qt::LeftButton
                           ? BarLineChartTable(config, _chart.texts(width()), barLineStyleOf(this))
                                 .periodAt(event->position() - area.topLeft(), area.width())
                           : -1;
    if (period < 0) {
      event->ignore();
      return;
    }
    event->accept();
    _pressedPeriod = period;
    _chart.onShapePressed(period);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (_pressedPeriod < 0) {
      event->ignore();
      return;
    }
    event->accept();
    const int period = std::exchange(_pressedPeriod, -1);
    _chart.onShapePressedReleased(period);
  }

  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::FontChange) _chart.invalidateTexts();
    QWidget::changeEvent(event);
  }

private:
  [[nodiscard]] QRectF tableArea() const {
    const theme::BarLineChartStyle& style = barLineStyleOf(this);
    const qreal top = _chart.config().height + style.tableGap;
    return {0, top, qreal(width()), BarLineChartTable::height(style, _chart.config().series.size())};
  }

  BarLineChart& _chart;
  int _pressedPeriod = -1;
};

BarLineChart::BarLineChart(Config config, QWidget* parent) : QWidget(parent), _config(std::move(config)) {
  Q_ASSERT_X(barsBeforeLines(_config.series), "BarLineChart", "bar series must come before line series");
  _bounds = initAxisRange(_config.data, _config.series);
  auto repaint = [this] {
    if (_canvas) _canvas->update();
  };
  _entry = new PrecentAnimationWidget([repaint](double) { repaint(); }, kChartEntryDuration, _config.data, this);
  _gesture = new ChartGestureWidget([repaint](const ChartGestureWidget&) { repaint(); }, kChartPressDuration, _entry);
  _canvas = new BarLineChartCanvas(*this);
  _gesture->setContent(_canvas);
  _gesture->setChartKey(_canvas);
  _entry->setContent(_gesture);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_entry);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(fixedHeight());
}

BarLineChart::~BarLineChart() = default;

void BarLineChart::setConfig(Config config) {
  Q_ASSERT_X(barsBeforeLines(config.series), "BarLineChart", "bar series must come before line series");
  _config = std::move(config);
  _bounds = initAxisRange(_config.data, _config.series);
  invalidateTexts();
  setFixedHeight(fixedHeight());
  _entry->setData(_config.data);
  _canvas->update();
}

int BarLineChart::fixedHeight() const {
  const theme::BarLineChartStyle& style = barLineStyleOf(this);
  return int(std::ceil(_config.height + style.tableGap + BarLineChartTable::height(style, _config.series.size())));
}

QWidget* BarLineChart::canvas() const { return _canvas; }

QRectF BarLineChart::drawingRect() const { return {0, 0, qreal(width()), _config.height}; }

QRectF BarLineChart::tableRect() const {
  const theme::BarLineChartStyle& style = barLineStyleOf(this);
  return {0, _config.height + style.tableGap, qreal(width()), BarLineChartTable::height(style, _config.series.size())};
}

QSize BarLineChart::sizeHint() const { return {400, fixedHeight()}; }

QSize BarLineChart::minimumSizeHint() const { return {0, fixedHeight()}; }

const BarLineChartTexts& BarLineChart::texts(qreal width) {
  if (!_textsValid || width != _textsWidth) {
    const QFont font = theme::pcThemedFont(theme::TextStyle{.pixelSize = barLineStyleOf(this).textPixelSize}).font(_canvas->font());
    _texts.layout(_config, _bounds, barLineStyleOf(this), font, width);
    _textsWidth = width;
    _textsValid = true;
  }
  return _texts;
}

void BarLineChart::onShapePressed(int period) {
  app_core::QORVLog::debug(QStringLiteral("gestureWidgetKey!.currentState:") +
                           QString::asprintf("ChartGestureWidgetState(%p)", static_cast<void*>(_gesture)));
  _gesture->startAnimation(period);
}

void BarLineChart::onShapePressedReleased(int) { _gesture->stopAnimation(); }

}  // namespace qorvi::module::finance
