#include "app/module/main/pages/user_login/login_art.h"

#include "app_theme/login_window_style.h"
#include "app_theme/veil_style.h"

#include <QApplication>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QThreadPool>
#include <atomic>

namespace qorvi::module::main {

namespace {

struct Kept {
  QMutex mutex;
  QHash<QString, QImage> images;
  std::atomic<int> drawn{0};
};

Kept& kept() {
  static Kept k;
  return k;
}

QString keyOf(LoginArtKind kind, QSize size, qreal ratio, const QFont& font) {
  return QString::number(int(kind)) + u'/' + QString::number(size.width()) + u'x' + QString::number(size.height()) +
         u'@' + QString::number(ratio) + u'/' + font.key();
}

QSize sideSize() {
  const theme::LoginWindowStyle& st = theme::loginWindowStyle();
  return {st.sideWidth - 1, st.window.height() - 2};
}

}  // namespace

void paintLoginSide(QPainter& p, QSize size) {
  const theme::LoginWindowStyle& st = theme::loginWindowStyle();
  const QRectF r(QPointF(0, 0), QSizeF(size));
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, st.sideTop);
  g.setColorAt(1, st.sideBottom);
  p.fillRect(r, g);
  p.setRenderHint(QPainter::Antialiasing);
  QPen line(st.sideCurve, 1.5);
  p.setPen(line);
  QPainterPath curve;
  curve.moveTo(r.left(), r.bottom() - 110);
  curve.cubicTo(r.left() + 120, r.bottom() - 180, r.left() + 220, r.bottom() - 60, r.right(), r.bottom() - 170);
  p.drawPath(curve);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 9; ++i) {
    const qreal x = r.left() + 40 + i * 36;
    const qreal h = 20 + (i * 37 % 60);
    p.setBrush(QColor(st.primary.red(), st.primary.green(), st.primary.blue(), 70));
    p.drawRoundedRect(QRectF(x, r.bottom() - 120 - h, 10, h), 2, 2);
  }
  // The house mark.
  QFont f = p.font();
  f.setPixelSize(26);
  f.setBold(true);
  p.setFont(f);
  p.setPen(st.sideMark);
  p.drawText(QRectF(r.left() + 32, r.top() + 120, r.width() - 64, 40), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("宏川证券国际"));
}

void paintSwitchCorner(QPainter& p, QSize size) {
  const theme::LoginWindowStyle& st = theme::loginWindowStyle();
  p.setRenderHint(QPainter::Antialiasing);
  // The 124 × 124 square turned by 45° about the corner shows as a triangle.
  QPainterPath corner;
  corner.moveTo(0, 0);
  corner.lineTo(size.width(), 0);
  corner.lineTo(size.width(), size.height());
  corner.closeSubpath();
  for (int i = 3; i >= 1; --i) {
    p.setPen(Qt::NoPen);
    QColor ring = theme::veilStyle().ink;
    ring.setAlpha(6 * (4 - i));
    p.setBrush(ring);
    p.drawPath(corner.translated(-i * 0.7, i * 0.7));
  }
  p.setBrush(st.background);
  p.drawPath(corner);
}

QImage keptLoginArt(LoginArtKind kind, QSize size, qreal ratio, const QFont& font,
                    const std::function<void(QPainter&, QSize)>& draw) {
  const QString key = keyOf(kind, size, ratio, font);
  Kept& k = kept();
  {
    QMutexLocker lock(&k.mutex);
    if (auto it = k.images.constFind(key); it != k.images.cend()) return *it;
  }
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setFont(font);
    draw(p, size);
  }
  ++k.drawn;
  QMutexLocker lock(&k.mutex);
  // Two drawing at once keep the first: both are the same picture.
  return *k.images.insert(key, image);
}

void prerenderLoginArt() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
  const QFont font = QApplication::font();
  QThreadPool::globalInstance()->start([ratio, font] {
    (void)keptLoginArt(LoginArtKind::side, sideSize(), ratio, font, paintLoginSide);
    const int side = theme::loginWindowStyle().cornerSquare / 2 + 16;
    (void)keptLoginArt(LoginArtKind::switchCorner, QSize(side, side), ratio, font, paintSwitchCorner);
  });
}

int loginArtDrawnForTesting() { return kept().drawn.load(); }

void dropLoginArtForTesting() {
  Kept& k = kept();
  QMutexLocker lock(&k.mutex);
  k.images.clear();
  k.drawn = 0;
}

}  // namespace qorvi::module::main
