#include "app/module/main/pages/desktop_main_layout/window_chrome.h"

#include "app/core/engine_host.h"
#include "app/core/window_frame.h"
#include "app_theme/app_theme.h"
#include "app_theme/desktop_layout_style.h"
#include "app_theme/veil_style.h"
#include "async/spawn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qorvi::module::main {

WindowChrome WindowChrome::of(core::WindowFrame& frame) {
  WindowChrome c;
  c.startDragging = [&frame] { async::spawn(frame.startDragging()); };
  c.toggleMaximized = [&frame] { async::spawn(frame.toggleMaximized()); };
  c.minimize = [&frame] { async::spawn(frame.minimize()); };
  c.close = [&frame] { async::spawn(frame.hide()); };
  c.startResizing = [&frame](const QString& edge) { async::spawn(frame.startResizing(edge)); };
  return c;
}

WindowChrome WindowChrome::ofEngine() {
  static core::WindowFrame frame(core::EngineHost::instance().messenger());
  return of(frame);
}

// --- WindowButtons

WindowButtons::WindowButtons(WindowChrome chrome, QWidget* parent) : QWidget(parent), _chrome(std::move(chrome)) {
  setObjectName(QStringLiteral("windowButtons"));
  setMouseTracking(true);
  setFixedWidth(theme::desktopLayoutStyle().windowButtonsWidth);
}

QSize WindowButtons::sizeHint() const {
  return {theme::desktopLayoutStyle().windowButtonsWidth, theme::desktopLayoutStyle().titleStripHeight};
}

QRect WindowButtons::buttonRect(Button button) const {
  if (button == Button::none) return {};
  const theme::DesktopLayoutStyle& s = theme::desktopLayoutStyle();
  const int i = int(button);
  return {s.windowButtonInset + i * (s.windowButtonSize + s.windowButtonGap), (height() - s.windowButtonSize) / 2,
          s.windowButtonSize, s.windowButtonSize};
}

WindowButtons::Button WindowButtons::buttonAt(QPointF point) const {
  for (Button b : {Button::close, Button::minimize, Button::maximize}) {
    if (b == Button::maximize && !_chrome.toggleMaximized) continue;  // a fixed-size window has none
    // A little slack around each dot.
    if (buttonRect(b).adjusted(-3, -3, 3, 3).contains(point.toPoint())) return b;
  }
  return Button::none;
}

void WindowButtons::paintEvent(QPaintEvent*) {
  const theme::CustomColor& palette = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor fills[] = {palette.lightRed, palette.gold, palette.lightGreen};
  for (Button b : {Button::close, Button::minimize, Button::maximize}) {
    if (b == Button::maximize && !_chrome.toggleMaximized) continue;
    const QRectF r = buttonRect(b);
    p.setPen(Qt::NoPen);
    p.setBrush(fills[int(b)]);
    p.drawEllipse(r);
    if (_hovered == Button::none) continue;
    // The marks show while the pointer is over the group.
    QPen pen(theme::veilStyle().windowButtonMark);
    pen.setWidthF(1.2);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QRectF m = r.adjusted(3.5, 3.5, -3.5, -3.5);
    QPainterPath mark;
    if (b == Button::close) {
      mark.moveTo(m.topLeft());
      mark.lineTo(m.bottomRight());
      mark.moveTo(m.topRight());
      mark.lineTo(m.bottomLeft());
    } else if (b == Button::minimize) {
      mark.moveTo(m.left(), m.center().y());
      mark.lineTo(m.right(), m.center().y());
    } else {
      mark.moveTo(m.center().x(), m.top());
      mark.lineTo(m.center().x(), m.bottom());
      mark.moveTo(m.left(), m.center().y());
      mark.lineTo(m.right(), m.center().y());
    }
    p.drawPath(mark);
  }
}

void WindowButtons::mouseMoveEvent(QMouseEvent* event) {
  const Button b = buttonAt(event->position());
  setCursor(b == Button::none ? Qt::ArrowCursor : Qt::PointingHandCursor);
  if (b != _hovered) {
    _hovered = b;
    update();
  }
}

void WindowButtons::leaveEvent(QEvent*) {
  _hovered = Button::none;
  update();
}

void WindowButtons::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  switch (buttonAt(event->position())) {
    case Button::close:
      if (_chrome.close) _chrome.close();
      break;
    case Button::minimize:
      if (_chrome.minimize) _chrome.minimize();
      break;
    case Button::maximize:
      if (_chrome.toggleMaximized) _chrome.toggleMaximized();
      break;
    case Button::none:
      event->ignore();  // the strip around them drags the window
      break;
  }
}

void WindowButtons::mouseDoubleClickEvent(QMouseEvent* event) {
  // A quick second click on a button is not the strip's double click.
  if (buttonAt(event->position()) != Button::none) {
    event->accept();
    return;
  }
  event->ignore();
}

// --- ResizeGrip

namespace {

Qt::CursorShape cursorOf(const QString& edge) {
  if (edge == QLatin1String("top") || edge == QLatin1String("bottom")) return Qt::SizeVerCursor;
  if (edge == QLatin1String("left") || edge == QLatin1String("right")) return Qt::SizeHorCursor;
  if (edge == QLatin1String("topLeft") || edge == QLatin1String("bottomRight")) return Qt::SizeFDiagCursor;
  return Qt::SizeBDiagCursor;
}

}  // namespace

ResizeGrip::ResizeGrip(QString edge, std::function<void(const QString&)> startResizing, QWidget* parent)
    : QWidget(parent), _edge(std::move(edge)), _startResizing(std::move(startResizing)) {
  setObjectName(QStringLiteral("resizeGrip_") + _edge);
  setCursor(cursorOf(_edge));
  setAttribute(Qt::WA_NoSystemBackground);
}

void ResizeGrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && _startResizing) {
    _startResizing(_edge);
    return;
  }
  QWidget::mousePressEvent(event);
}

}  // namespace qorvi::module::main
