#include "app/module/utils/market/mini_chart_pacer.h"

#include "frame/frame_clock.h"

#include <QEvent>
#include <QPainter>
#include <utility>

namespace qorvi::module::market {

MiniChartPacer& MiniChartPacer::of(QWidget* widget) {
  frame::FrameClock& clock = frame::FrameClock::of(widget);
  if (auto* existing = clock.findChild<MiniChartPacer*>(QString(), Qt::FindDirectChildrenOnly)) return *existing;
  return *new MiniChartPacer(clock);
}

MiniChartPacer::MiniChartPacer(frame::FrameClock& clock)
    : QObject(&clock), _ticker(clock, [this](std::chrono::milliseconds) { onFrame(); }) {}

void MiniChartPacer::request(PacedChartSurface* surface) {
  if (!surface || isWaiting(surface)) return;
  _queue.emplace_back(surface);
  if (!_ticker.isActive()) _ticker.start();
}

bool MiniChartPacer::isWaiting(const PacedChartSurface* surface) const {
  for (const QPointer<PacedChartSurface>& w : _queue) {
    if (w == surface) return true;
  }
  return false;
}

void MiniChartPacer::onFrame() {
  // One turn a frame, to the longest waiting chart still on screen; one
  // that went away or out of sight paints when it shows again.
  while (!_queue.empty()) {
    QPointer<PacedChartSurface> next = _queue.front();
    _queue.pop_front();
    if (!next || !next->surface() || !next->surface()->isVisible()) continue;
    next->takeTurn();
    break;
  }
  if (_queue.empty()) _ticker.stop();
}

PacedChartSurface::PacedChartSurface(QObject* parent) : QObject(parent) {}

PacedChartSurface::~PacedChartSurface() { attach(nullptr); }

void PacedChartSurface::attach(QWidget* surface) {
  if (surface == _surface) return;
  if (_surface) _surface->removeEventFilter(this);
  _surface = surface;
  _picture = QPixmap();
  _ownUpdate = false;
  if (_surface) _surface->installEventFilter(this);
}

void PacedChartSurface::dropPicture() {
  _picture = QPixmap();
  if (_surface) _surface->update();
}

void PacedChartSurface::changed() {
  if (_surface) MiniChartPacer::of(_surface).request(this);
}

void PacedChartSurface::takeTurn() {
  if (!_surface || _surface->size().isEmpty()) return;
  // Painted here, between two paints of the window: a widget cannot be
  // painted into a picture from inside its own paint.
  paintFresh();
  _ownUpdate = true;
  _surface->update();
}

void PacedChartSurface::paintFresh() {
  const qreal dpr = _surface->devicePixelRatioF();
  const QSize pixels = _surface->size() * dpr;
  if (_picture.size() != pixels || _picture.devicePixelRatio() != dpr) {
    _picture = QPixmap(pixels);
    _picture.setDevicePixelRatio(dpr);
  }
  _picture.fill(Qt::transparent);
  _painting = true;
  // Neither the window background (the card's own shows through, as on
  // screen) nor the children (they paint themselves over the widget).
  _surface->render(&_picture, QPoint(), QRegion(), QWidget::RenderFlags());
  _painting = false;
  ++_freshPaints;
}

bool PacedChartSurface::eventFilter(QObject* watched, QEvent* event) {
  if (watched != _surface || event->type() != QEvent::Paint || _painting) return false;
  const bool own = std::exchange(_ownUpdate, false);
  const qreal dpr = _surface->devicePixelRatioF();
  const bool fits = !_picture.isNull() && _picture.size() == _surface->size() * dpr && _picture.devicePixelRatio() == dpr;
  // Whatever asked for this paint (a change the chart did not announce, a
  // new language) is caught on the next turn.
  if (!own) changed();
  // No picture of this size and look yet: the chart paints itself.
  if (!fits) return false;
  QPainter p(_surface);
  p.drawPixmap(QPointF(0, 0), _picture);
  ++_laid;
  return true;
}

}  // namespace qorvi::module::market
