#include "app/module/main/pages/user_login/switch_login_btn.h"
#include "app/module/main/pages/user_login/login_art.h"
#include "app_theme/login_window_style.h"


#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace qorvi::module::main {

namespace {

// A QR symbol's three finder squares and a few modules.
void paintQrIcon(QPainter& p, const QRectF& box, const QColor& color) {
  const qreal u = box.width() / 7.0;
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  const auto finder = [&](qreal x, qreal y) {
    QPainterPath path;
    path.addRect(QRectF(x, y, 3 * u, 3 * u));
    path.addRect(QRectF(x + u * 0.6, y + u * 0.6, u * 1.8, u * 1.8));
    path.setFillRule(Qt::OddEvenFill);
    p.drawPath(path);
    p.drawRect(QRectF(x + u, y + u, u, u));
  };
  finder(box.left(), box.top());
  finder(box.right() - 3 * u, box.top());
  finder(box.left(), box.bottom() - 3 * u);
  for (const QPointF m : {QPointF(4, 4), QPointF(5, 5), QPointF(6, 4), QPointF(4, 6), QPointF(6, 6)}) {
    p.drawRect(QRectF(box.left() + m.x() * u, box.top() + m.y() * u, u, u));
  }
}

// A screen with a code line: the SMS form.
void paintSmsIcon(QPainter& p, const QRectF& box, const QColor& color) {
  QPen pen(color, box.width() / 14.0);
  pen.setJoinStyle(Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const QRectF screen(box.left(), box.top() + box.height() * 0.1, box.width(), box.height() * 0.62);
  p.drawRoundedRect(screen, 2, 2);
  p.drawLine(QPointF(box.center().x(), screen.bottom()), QPointF(box.center().x(), box.bottom() - box.height() * 0.1));
  p.drawLine(QPointF(box.left() + box.width() * 0.25, box.bottom() - box.height() * 0.1),
             QPointF(box.right() - box.width() * 0.25, box.bottom() - box.height() * 0.1));
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  for (int i = 0; i < 4; ++i) {
    p.drawEllipse(QPointF(screen.left() + screen.width() * (0.2 + 0.2 * i), screen.center().y()), box.width() / 16,
                  box.width() / 16);
  }
}

}  // namespace

SwitchLoginBtn::SwitchLoginBtn(char32_t icon, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _icon(icon), _onTap(std::move(onTap)) {
  setObjectName(QStringLiteral("switchLoginBtn"));
  setMouseTracking(true);
  setAttribute(Qt::WA_TranslucentBackground);
  const int side = theme::loginWindowStyle().cornerSquare / 2 + 16;
  setFixedSize(side, side);
}

QSize SwitchLoginBtn::sizeHint() const { return size(); }

void SwitchLoginBtn::setIcon(char32_t icon) {
  if (icon == _icon) return;
  _icon = icon;
  update();
}

QRect SwitchLoginBtn::tapRect() const {
  const QSize a = theme::loginWindowStyle().switchTapArea;
  return {width() - a.width(), 0, a.width(), a.height()};
}

void SwitchLoginBtn::paintEvent(QPaintEvent*) {
  const theme::LoginWindowStyle& st = theme::loginWindowStyle();
  QPainter p(this);
  // The corner with its soft shadow is the same in every login window: kept.
  p.drawImage(QPointF(0, 0), keptLoginArt(LoginArtKind::switchCorner, size(), devicePixelRatioF(), font(),
                                          paintSwitchCorner));
  p.setRenderHint(QPainter::Antialiasing);
  const QRect tap = tapRect();
  const qreal iconSide = st.switchIconPx * 0.62;
  const QRectF icon(tap.center().x() - iconSide / 2 + 4, tap.center().y() - iconSide / 2 - 2, iconSide, iconSide);
  if (_icon == kToQrGlyph) {
    paintQrIcon(p, icon, st.primary);
  } else {
    paintSmsIcon(p, icon, st.primary);
  }
}

void SwitchLoginBtn::mouseMoveEvent(QMouseEvent* event) {
  setCursor(tapRect().contains(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void SwitchLoginBtn::mousePressEvent(QMouseEvent* event) {
  if (!tapRect().contains(event->position().toPoint())) event->ignore();
}

void SwitchLoginBtn::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && tapRect().contains(event->position().toPoint()) && _onTap) _onTap();
}

}  // namespace qorvi::module::main
