#include "app/widgets/indicator/tick_spinner.h"

#include "app_theme/app_theme.h"

#include <QPainter>
#include <QPixmapCache>
#include <algorithm>
#include <cmath>

namespace qorvi::ui {

namespace {

constexpr std::array<int, 10> kLoadingAlphas{32, 32, 32, 32, 47, 72, 97, 122, 147, 190};
constexpr std::array<int, 8> kProgressAlphas{47, 47, 47, 47, 72, 97, 122, 147};

}  // namespace

const TickSpec& loadingIndicatorTicks() {
  static const TickSpec spec{10, 18.0, 1.8, kLoadingAlphas};
  return spec;
}

const TickSpec& progressIndicatorTicks() {
  static const TickSpec spec{8, 10.0, 3.0, kProgressAlphas};
  return spec;
}

int tickAlpha(const TickSpec& spec, int tick, int step) {
  const int n = spec.count;
  return spec.alphas[std::size_t(((tick - step) % n + n) % n)];
}

void paintTickSpinner(QPainter& painter, QPointF centre, qreal radius, const TickSpec& spec, int step,
                      const QColor& color, int drawn) {
  const qreal half = radius / spec.halfWidthDivisor;
  const QRectF tick(QPointF(-half, -radius), QPointF(half, -radius / spec.innerDivisor));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.translate(centre);
  QColor c = color;
  for (int i = 0; i < spec.count; ++i) {
    if (i < drawn) {
      c.setAlpha(tickAlpha(spec, i, step));
      painter.setBrush(c);
      painter.drawRoundedRect(tick, half, half);
    }
    painter.rotate(360.0 / spec.count);
  }
  painter.restore();
}

TickSpinner::TickSpinner(const TickSpec& spec, qreal radius, ThemedColor color, bool animating, qreal progress,
                         QWidget* parent)
    : QWidget(parent),
      _spec(spec),
      _radius(radius),
      _color(std::move(color)),
      _progress(std::clamp(progress, 0.0, 1.0)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
  _frames.setWanted(animating);
}

QSize TickSpinner::sizeHint() const {
  const int side = int(std::ceil(_radius * 2));
  return QSize(side, side);
}

bool TickSpinner::isAnimating() const { return _frames.isRunning(); }

QColor TickSpinner::colorNow() const {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  return _color.isSet() ? _color.resolve(theme) : theme.color().buttonText;
}

void TickSpinner::setAnimating(bool animating) {
  _frames.setWanted(animating);
}

void TickSpinner::setColor(ThemedColor color) {
  _color = std::move(color);
  update();
}

void TickSpinner::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _frames.shown();
}

void TickSpinner::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  _frames.sync();
}

void TickSpinner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int drawn = int(std::floor(_progress * _spec.count + 1e-9));
  const QColor color = colorNow();
  const qreal dpr = devicePixelRatioF();
  // Each step of a spinner looks the same every second: draw it once.
  const QString key = QStringLiteral("qorvi-spinner:%1:%2:%3:%4:%5:%6")
                          .arg(_spec.count)
                          .arg(_radius)
                          .arg(color.rgba(), 0, 16)
                          .arg(step())
                          .arg(drawn)
                          .arg(dpr);
  QPixmap frame;
  if (!QPixmapCache::find(key, &frame)) {
    frame = QPixmap(QSize(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr))));
    frame.setDevicePixelRatio(dpr);
    frame.fill(Qt::transparent);
    QPainter fp(&frame);
    paintTickSpinner(fp, QPointF(width() / 2.0, height() / 2.0), _radius, _spec, step(), color, drawn);
    fp.end();
    QPixmapCache::insert(key, frame);
  }
  p.drawPixmap(0, 0, frame);
}

}  // namespace qorvi::ui
