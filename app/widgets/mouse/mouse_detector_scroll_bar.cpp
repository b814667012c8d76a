#include "app/widgets/mouse/mouse_detector_scroll_bar.h"

#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace qorvi::ui {

class MouseDetectorScrollBar::Thumb final : public QWidget {
public:
  Thumb(MouseDetectorScrollBar* owner, QWidget* parent) : QWidget(parent), _owner(owner) {
    setAttribute(Qt::WA_NoSystemBackground);
    theme::AppTheme::repaintOnChange(this);
  }

  [[nodiscard]] QRect thumbInTrack() const {
    const QScrollBar* bar = _owner->_area ? _owner->_area->verticalScrollBar() : nullptr;
    if (!bar || bar->maximum() <= bar->minimum()) return {};
    const qreal total = bar->maximum() - bar->minimum() + bar->pageStep();
    const int track = height();
    const int minThumb = theme::AppTheme::of(this).styles().scrollBar.minThumb;
    const int length = std::clamp(int(std::lround(track * bar->pageStep() / total)), minThumb, track);
    const qreal fraction = qreal(bar->value() - bar->minimum()) / (bar->maximum() - bar->minimum());
    const int top = int(std::lround((track - length) * fraction));
    return QRect(0, top, width(), length);
  }

  // Its rectangle as shown (parent coordinates) and as it is to show.
  [[nodiscard]] QRegion ownPixels() const {
    QRegion r(_shown);
    r += thumbInTrack();
    return r.translated(pos());
  }

  // The thumb moved along its track or changed length: only its old and new
  // rectangles repaint, not the track (which would repaint the strip of the
  // viewport under it, every row's last cell).
  void repaintMoved() {
    QRegion r(_shown);
    r += thumbInTrack();
    if (!r.isEmpty()) update(r);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const QRect r = thumbInTrack();
    _shown = r;
    if (r.isEmpty()) return;
    QColor color = theme::AppTheme::of(this).color().remarksText;
    color.setAlphaF(0.5f);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(r), width() / 2.0, width() / 2.0);
  }

  void mousePressEvent(QMouseEvent* event) override {
    const QRect r = thumbInTrack();
    if (r.isEmpty()) return event->ignore();
    event->accept();
    _grab = r.contains(event->position().toPoint()) ? event->position().y() - r.top() : r.height() / 2.0;
    dragTo(event->position().y());
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (!(event->buttons() & Qt::LeftButton)) return event->ignore();
    event->accept();
    dragTo(event->position().y());
  }

private:
  void dragTo(qreal y) {
    QScrollBar* bar = _owner->_area ? _owner->_area->verticalScrollBar() : nullptr;
    const QRect r = thumbInTrack();
    if (!bar || r.isEmpty() || height() <= r.height()) return;
    const qreal fraction = std::clamp((y - _grab) / (height() - r.height()), 0.0, 1.0);
    bar->setValue(bar->minimum() + int(std::lround(fraction * (bar->maximum() - bar->minimum()))));
  }

  void hideEvent(QHideEvent*) override { _shown = QRect(); }

  MouseDetectorScrollBar* _owner;
  qreal _grab = 0;
  // Where its last paint drew it (empty: nowhere).
  QRect _shown;
};

MouseDetectorScrollBar::MouseDetectorScrollBar(QAbstractScrollArea* area, QWidget* parent, clock::Clock& clock)
    : MouseRegion(area, parent),
      _area(area),
      _clock(clock),
      _thumb(new Thumb(this, area->property(kThumbOnViewport).toBool() ? area->viewport() : this)) {
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (_thumb->parentWidget() != this) area->viewport()->installEventFilter(this);
  QScrollBar* bar = area->verticalScrollBar();
  connect(bar, &QScrollBar::valueChanged, this, [this] { scrolled(); });
  connect(bar, &QScrollBar::rangeChanged, this, [this] {
    if (_thumb) _thumb->repaintMoved();
  });
  refresh();
}

MouseDetectorScrollBar::~MouseDetectorScrollBar() {
  // A thumb on the area's viewport must not outlive the bar it reads.
  if (_thumb && _thumb->parentWidget() != this) delete _thumb.data();
}

bool MouseDetectorScrollBar::isThumbVisible() const {
  return _thumb && _thumb->isVisibleTo(this) && !thumbRect().isEmpty();
}

QRegion MouseDetectorScrollBar::ownPixels(const QWidget* child) {
  if (const auto* thumb = dynamic_cast<const Thumb*>(child)) return thumb->ownPixels();
  return child ? QRegion(child->geometry()) : QRegion();
}

QRect MouseDetectorScrollBar::thumbRect() const {
  if (!_thumb) return {};
  return _thumb->thumbInTrack().translated(_thumb->mapTo(this, QPoint()));
}

void MouseDetectorScrollBar::resizeEvent(QResizeEvent* event) {
  MouseRegion::resizeEvent(event);
  placeThumb();
}

bool MouseDetectorScrollBar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && _area && watched == _area->viewport()) placeThumb();
  return MouseRegion::eventFilter(watched, event);
}

void MouseDetectorScrollBar::placeThumb() {
  // Along the right edge of what it lies on: this region or the viewport.
  if (!_thumb) return;
  const QWidget* track = _thumb->parentWidget();
  const int thickness = theme::AppTheme::of(this).styles().scrollBar.thickness;
  _thumb->setGeometry(track->width() - thickness, 0, thickness, track->height());
}

void MouseDetectorScrollBar::scrolled() {
  _scrolling = true;
  _fade = _clock.singleShot(kTimeToFade, [this] {
    _scrolling = false;
    refresh();
  });
  refresh();
}

void MouseDetectorScrollBar::refresh() {
  if (!_thumb) return;
  const bool show = isHovered() || _scrolling;
  const bool shown = !_thumb->isHidden();
  _thumb->setVisible(show);
  if (show) {
    _thumb->raise();
    // Shown already: only where it was and where it goes.
    if (shown) {
      _thumb->repaintMoved();
    } else {
      _thumb->update();
    }
  }
}

}  // namespace qorvi::ui
