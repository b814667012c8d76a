#include "app/widgets/layout/macos_close_button.h"

#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "frame/frame_phase.h"
#include "navigator/navigator.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPointer>

namespace qorvi::ui {

namespace {

// The toolkit's ease-out: cubic (0, 0, 0.58, 1).
const QEasingCurve& easeOut() {
  static const QEasingCurve curve = [] {
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return c;
  }();
  return curve;
}

QColor mix(const QColor& a, const QColor& b, qreal t) {
  const auto lerp = [t](float x, float y) { return x + (y - x) * float(t); };
  return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()), lerp(a.blueF(), b.blueF()),
                          lerp(a.alphaF(), b.alphaF()));
}

const theme::CloseButtonStyle& closeStyle(const QWidget* widget) {
  return theme::AppTheme::of(widget).styles().closeButton;
}

}  // namespace

MacosCloseButton::MacosCloseButton(std::function<void()> onPressed, QWidget* parent)
    : MouseRegion(nullptr, parent), _onPressed(std::move(onPressed)) {
  const theme::CloseButtonStyle& st = closeStyle(parent);
  // The press rules of MouseStateBuilder, without a cursor of its own.
  setHandlesTaps(true);
  setHitTest(HitTest::opaque);
  setFixedSize(st.size, st.size);
  setAttribute(Qt::WA_TranslucentBackground);
  _fill = st.fill;
}

QColor MacosCloseButton::targetFill() const {
  const theme::CloseButtonStyle& st = closeStyle(this);
  if (isPressed()) return st.fillDown;
  if (isHovered()) return st.fillOver;
  return st.fill;
}

QColor MacosCloseButton::glyphColor() const {
  const theme::CloseButtonStyle& st = closeStyle(this);
  if (isPressed()) return st.glyphDown;
  if (isHovered()) return st.glyphOver;
  // At rest the x takes the fill's colour: it does not show.
  return st.fill;
}

void MacosCloseButton::animateFill() {
  _from = _fill;
  _to = targetFill();
  _duration = isHovered() ? kHoverDuration : kLeaveDuration;
  update();
  if (_from == _to) {
    if (_ticker) _ticker->stop();
    return;
  }
  if (!_ticker) {
    _ticker = std::make_unique<frame::Ticker>(frame::FrameClock::of(this), [this](std::chrono::milliseconds e) {
      const qreal t = std::min(1.0, qreal(e.count()) / qreal(std::max<qint64>(1, _duration.count())));
      _fill = mix(_from, _to, easeOut().valueForProgress(t));
      if (t >= 1.0) {
        _fill = _to;
        _ticker->stop();
      }
      update();
    });
  }
  _ticker->start();
}

void MacosCloseButton::tap() {
  // As MouseStateBuilder: a click clears the hover look until the pointer comes back.
  setHovered(false);
  QPointer<MacosCloseButton> self(this);
  frame::addPostFrameCallback([self] {
    if (!self) return;
    if (self->_onPressed) {
      self->_onPressed();
    } else if (auto* navigator = navigator::Navigator::of(self)) {
      navigator->pop();
    }
  });
}

void MacosCloseButton::paintEvent(QPaintEvent*) {
  const theme::CloseButtonStyle& st = closeStyle(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(_fill);
  const QRectF circle(0, 0, st.size, st.size);
  p.drawEllipse(circle);
  const QColor glyph = glyphColor();
  if (glyph == st.fill) return;  // the x is invisible at rest
  QPen pen(glyph);
  pen.setWidthF(st.glyphWidth);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  // The x fills the circle less its inner spacing, at half size to sit inside the round.
  const QRectF box = circle.adjusted(st.glyphInset, st.glyphInset, -st.glyphInset, -st.glyphInset);
  const qreal mx = box.width() * st.glyphMargin;
  const qreal my = box.height() * st.glyphMargin;
  const QRectF x = box.adjusted(mx, my, -mx, -my);
  p.drawLine(x.topLeft(), x.bottomRight());
  p.drawLine(x.topRight(), x.bottomLeft());
}

}  // namespace qorvi::ui
