#include "app/module/utils/finance/charts/mix_chart.h"

#include "app/core/window/screen_adapter.h"
#include "app/widgets/status/status_placeholder.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/market_chart_style.h"
#include "clock/clock.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <utility>

namespace qorvi::module::finance {

namespace {

theme::MixChartStyle styleOf(const QWidget* widget) { return theme::MarketChartStyles::of(widget).mixChart; }

QFont fontOf(int pixelSize, const QFont& base) {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = pixelSize}).font(base);
}

}  // namespace

MixChartCanvas::MixChartCanvas(MixChart& chart) : QWidget(&chart), _chart(chart) {
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { update(); });
}

QSizeF MixChartCanvas::chartSize() const { return {qreal(width()), _chart.chartConfig().height}; }

qreal MixChartCanvas::barStepCap() const {
  const core::ScreenAdapter* adapter = core::ScreenAdapter::of(this);
  const qreal cap = styleOf(this).maxBarStep;
  return adapter ? adapter->setWidth(cap) : cap;
}

void MixChartCanvas::onLongPressStart(QPointF position) {
  _hideTimer.stop();
  updatePosition(position);
}

void MixChartCanvas::onLongPressMoveUpdate(QPointF position) { updatePosition(position); }

void MixChartCanvas::onLongPressEnd(QPointF position) {
  updatePosition(position);
  QPointer<MixChartCanvas> self(this);
  _hideTimer = _chart.clock().singleShot(std::chrono::milliseconds(styleOf(this).hideMs), [self] {
    if (self) self->updatePosition(std::nullopt);
  });
}

void MixChartCanvas::updatePosition(std::optional<QPointF> position) {
  _position = position;
  refreshTarget();
  update();
}

void MixChartCanvas::refreshTarget() {
  _target.reset();
  if (!_position) return;
  ++_targetLayoutCount;
  const theme::MixChartStyle style = styleOf(this);
  _target = MixChartTarget::make(_chart.chartConfig(), style, fontOf(style.textPixelSize, font()), chartSize(),
                                 *_position);
}

void MixChartCanvas::paintEvent(QPaintEvent*) {
  const theme::MixChartStyle style = styleOf(this);
  const MixChartTexts& texts = _chart.texts(width());
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  MixChartPainter painter(_chart.chartConfig(), texts, style, barStepCap(), _target ? &*_target : nullptr);
  painter.paint(p, chartSize());
}

void MixChartCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  event->accept();
  _pressing = true;
  onLongPressStart(event->position());
}

void MixChartCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (!_pressing) {
    event->ignore();
    return;
  }
  event->accept();
  onLongPressMoveUpdate(event->position());
}

void MixChartCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (!_pressing || event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  event->accept();
  _pressing = false;
  onLongPressEnd(event->position());
}

MixChart::MixChart(MixChartParams params, QWidget* parent, clock::Clock* clock)
    : QWidget(parent), _params(std::move(params)), _series(_params.series), _clock(clock) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  theme::AppTheme::watch(this, [this](theme::AppTheme&) {
    _textsValid = false;
    _legendValid = false;
    if (_canvas) _canvas->refreshTarget();
    update();
    if (_canvas) _canvas->update();
  });
  initGroup();
  geneConfig();
  rebuildChildren();
}

MixChart::~MixChart() = default;

clock::Clock& MixChart::clock() const { return _clock ? *_clock : clock::defaultClock(); }

void MixChart::initGroup() {
  _groups.clear();
  for (int i = 0; i < int(_series.size()); ++i) {
    MixChartSerieConfig& s = _series[std::size_t(i)];
    if (!s.group) continue;
    s.inGroup = true;
    _groups[*s.group].push_back(i);
  }
}

void MixChart::updateGroup(std::vector<MixChartSerieConfig> next) {
  _groups.clear();
  for (int i = 0; i < int(next.size()); ++i) {
    MixChartSerieConfig& s = next[std::size_t(i)];
    if (!s.group) continue;
    const auto previous = std::find_if(_series.begin(), _series.end(),
                                       [&](const MixChartSerieConfig& old) { return old.name == s.name; });
    if (previous != _series.end()) s.visible = previous->visible;
    s.inGroup = true;
    _groups[*s.group].push_back(i);
  }
  _series = std::move(next);
}

void MixChart::geneConfig() {
  _chartConfig = ChartConfig(_params, _series);
  _textsValid = false;
  _legendValid = false;
}

void MixChart::setParams(MixChartParams params) {
  _params = std::move(params);
  updateGroup(_params.series);
  geneConfig();
  rebuildChildren();
  if (_canvas) {
    _canvas->refreshTarget();
    _canvas->update();
  }
  update();
}

void MixChart::onBarTap(int index) {
  if (index < 0 || index >= int(_series.size())) return;
  MixChartSerieConfig& tapped = _series[std::size_t(index)];
  if (!tapped.group || !_groups.contains(*tapped.group)) return;
  const std::vector<int>& members = _groups[*tapped.group];
  if (tapped.visible) {
    tapped.visible = false;
    const auto first = std::find_if(members.begin(), members.end(),
                                    [&](int m) { return _series[std::size_t(m)].name == tapped.name; });
    const std::size_t at = first == members.end() ? 0 : std::size_t(first - members.begin());
    _series[std::size_t(members[(at + 1) % members.size()])].visible = true;
  } else {
    const QString name = tapped.name;
    for (int m : members) _series[std::size_t(m)].visible = _series[std::size_t(m)].name == name;
  }
  geneConfig();
  if (_canvas) {
    _canvas->refreshTarget();
    _canvas->update();
  }
  update();
}

void MixChart::rebuildChildren() {
  const bool empty = _chartConfig.data.empty();
  if (empty) {
    delete _canvas;
    _canvas = nullptr;
    if (!_placeholder) {
      _placeholder = new ui::StatusPlaceholder(ui::StatusPlaceholderType::noData, this);
      _placeholder->show();
    }
  } else {
    delete _placeholder;
    _placeholder = nullptr;
    if (!_canvas) {
      _canvas = new MixChartCanvas(*this);
      _canvas->show();
    }
  }
  setFixedHeight(fixedHeight());
  place();
}

int MixChart::fixedHeight() const {
  const theme::MixChartStyle style = styleOf(this);
  return int(std::ceil(_chartConfig.height + style.legendGap + style.legendHeight));
}

void MixChart::place() {
  const theme::MixChartStyle style = styleOf(this);
  if (_placeholder) _placeholder->setGeometry(rect());
  // The canvas runs into the gap: the x labels sit below the chart's height.
  if (_canvas) _canvas->setGeometry(0, 0, width(), int(std::ceil(_chartConfig.height + style.legendGap)));
  _legendValid = false;
}

const MixChartTexts& MixChart::texts(qreal width) {
  if (!_textsValid || width != _textsWidth) {
    const theme::MixChartStyle style = styleOf(this);
    _texts.layout(_chartConfig, style, fontOf(style.textPixelSize, font()), width);
    _textsWidth = width;
    _textsValid = true;
  }
  return _texts;
}

void MixChart::layoutLegend() {
  _legendValid = true;
  _legend.clear();
  const theme::MixChartStyle style = styleOf(this);
  const QFont font = fontOf(style.legendPixelSize, this->font());
  const QFontMetricsF metrics(font);
  qreal total = 0;
  for (const MixChartSerieConfig& s : _series) {
    LegendEntry e;
    e.name.text = QStaticText(s.name);
    e.name.text.setTextFormat(Qt::PlainText);
    e.name.text.prepare(QTransform(), font);
    e.name.width = metrics.horizontalAdvance(s.name);
    const qreal markWidth = s.isLine ? style.legendLineMarkWidth : style.legendBarMark;
    const qreal entryWidth = style.legendSide + markWidth + style.legendMarkGap + e.name.width + style.legendSide;
    e.rect = QRectF(total, 0, entryWidth, style.legendHeight);
    const qreal markHeight = s.isLine ? style.legendLineMarkHeight : style.legendBarMark;
    e.mark = QRectF(total + style.legendSide, (style.legendHeight - markHeight) / 2, markWidth, markHeight);
    total += entryWidth;
    _legend.push_back(std::move(e));
  }
  const qreal left = (width() - total) / 2;
  const qreal top = _chartConfig.height + style.legendGap;
  for (LegendEntry& e : _legend) {
    e.rect.translate(left, top);
    e.mark.translate(left, top);
  }
}

std::vector<QRectF> MixChart::legendRects() const {
  if (!_legendValid) const_cast<MixChart*>(this)->layoutLegend();
  std::vector<QRectF> rects;
  for (const LegendEntry& e : _legend) rects.push_back(e.rect);
  return rects;
}

void MixChart::paintEvent(QPaintEvent*) {
  if (_chartConfig.data.empty()) return;
  if (!_legendValid) layoutLegend();
  const theme::MixChartStyle style = styleOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(fontOf(style.legendPixelSize, font()));
  const QFontMetricsF metrics(p.font());
  for (std::size_t i = 0; i < _legend.size() && i < _series.size(); ++i) {
    const MixChartSerieConfig& s = _series[i];
    const LegendEntry& e = _legend[i];
    p.setOpacity(s.inGroup && !s.visible ? style.hiddenOpacity : 1.0);
    p.fillRect(e.mark, s.color);
    p.setPen(style.legendText);
    p.drawStaticText(QPointF(e.mark.right() + style.legendMarkGap, e.rect.top() + (e.rect.height() - metrics.height()) / 2),
                     e.name.text);
  }
}

void MixChart::resizeEvent(QResizeEvent* event) {
  place();
  if (_canvas) _canvas->refreshTarget();
  QWidget::resizeEvent(event);
}

void MixChart::mousePressEvent(QMouseEvent* event) {
  // Taken here so that the release reaches this widget.
  if (event->button() == Qt::LeftButton) {
    for (const QRectF& r : legendRects()) {
      if (r.contains(event->position())) {
        event->accept();
        return;
      }
    }
  }
  QWidget::mousePressEvent(event);
}

void MixChart::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const std::vector<QRectF> rects = legendRects();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (rects[i].contains(event->position()) && _series[i].inGroup) {
      event->accept();
      onBarTap(int(i));
      return;
    }
  }
  QWidget::mouseReleaseEvent(event);
}

void MixChart::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    _textsValid = false;
    _legendValid = false;
  }
  QWidget::changeEvent(event);
}

QSize MixChart::sizeHint() const { return {375, fixedHeight()}; }

QSize MixChart::minimumSizeHint() const { return {0, fixedHeight()}; }

}  // namespace qorvi::module::finance
