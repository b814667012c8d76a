#include "app/widgets/controls/badge_icon.h"

#include "animation/animation_controller.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/kit_style.h"
#include "frame/frame_clock.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qorvi::ui {

namespace {

const theme::CountBadgeStyle& badgeStyle() {
  static const theme::CountBadgeStyle s;
  return s;
}

QFont badgeFont() {
  QFont font;
  font.setPixelSize(int(badgeStyle().textPx));
  return font;
}

// The spring the badge lands with.
const QEasingCurve& elasticOut() {
  static const QEasingCurve curve = [] {
    QEasingCurve c(QEasingCurve::OutElastic);
    c.setPeriod(0.4);
    c.setAmplitude(1.0);
    return c;
  }();
  return curve;
}

}  // namespace

std::optional<CountBadge> countBadge(int count) {
  if (count < 1) return std::nullopt;
  return CountBadge{count > 99 ? QStringLiteral("99+") : QString::number(count), count < 10};
}

QRectF countBadgeRect(const QRectF& iconBox, int count) {
  const auto badge = countBadge(count);
  if (!badge) return {};
  const theme::CountBadgeStyle& s = badgeStyle();
  const QFontMetricsF fm(badgeFont());
  qreal w = fm.horizontalAdvance(badge->text) + 2 * s.paddingX;
  qreal h = fm.height() + 2 * s.paddingY;
  if (badge->circle) w = h = std::max(w, h);
  const qreal right = iconBox.right() + (count >= 100 ? s.beyondWide : s.beyond);
  return {right - w, iconBox.top() - s.above, w, h};
}

QMargins countBadgeReach() {
  const theme::CountBadgeStyle& s = badgeStyle();
  return {0, int(std::ceil(s.above)), int(std::ceil(s.beyondWide)), 0};
}

void paintCountBadge(QPainter& painter, const QRectF& iconBox, int count, const QColor& textColor, QPointF slide) {
  const auto badge = countBadge(count);
  if (!badge) return;
  QRectF box = countBadgeRect(iconBox, count);
  box.translate(slide.x() * box.width(), slide.y() * box.height());
  const theme::CountBadgeStyle& s = badgeStyle();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(s.fill);
  if (badge->circle) {
    painter.drawEllipse(box);
  } else {
    painter.drawRoundedRect(box, s.radius, s.radius);
  }
  painter.setPen(textColor);
  painter.setFont(badgeFont());
  painter.drawText(box, Qt::AlignCenter, badge->text);
  painter.restore();
}

BadgeIcon::BadgeIcon(Options options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  if (_options.onTap) setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
}

BadgeIcon::~BadgeIcon() = default;

void BadgeIcon::setCount(int count) {
  if (_options.count == count) return;
  const bool appears = _options.count < 1 && count >= 1;
  _options.count = count;
  if (appears && _shown) slideIn();
  update();
}

void BadgeIcon::setColor(std::optional<QColor> color) {
  _options.color = std::move(color);
  update();
}

void BadgeIcon::setOnTap(std::function<void()> onTap) {
  _options.onTap = std::move(onTap);
  setCursor(_options.onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QSize BadgeIcon::sizeHint() const {
  const int s = int(std::ceil(_options.size));
  // Room for the badge where it hangs beyond the icon and its margin.
  const QMargins reach = countBadgeReach();
  const QMargins room(0, std::max(0, reach.top() - _options.margin.top()), std::max(0, reach.right() - _options.margin.right()), 0);
  return QSize(s, s).grownBy(_options.margin + room);
}

QRectF BadgeIcon::iconBox() const {
  const qreal s = std::ceil(_options.size);
  const QMargins& m = _options.margin;
  const QMargins reach = countBadgeReach();
  // Centred in what the layout gives, yet never so far right or high that
  // the badge would be cut off.
  const qreal centredX = m.left() + (width() - m.left() - m.right() - s) / 2;
  const qreal maxX = width() - s - std::max(m.right(), reach.right());
  const qreal centredY = m.top() + (height() - m.top() - m.bottom() - s) / 2;
  const qreal minY = std::max(m.top(), reach.top());
  return {std::max<qreal>(m.left(), std::min(centredX, maxX)), std::max(minY, centredY), s, s};
}

bool BadgeIcon::isSliding() const { return _slide && _slide->value() < 1.0; }

void BadgeIcon::slideIn() {
  const theme::CountBadgeStyle& s = badgeStyle();
  _slide = std::make_unique<animation::AnimationController>(frame::FrameClock::of(this),
                                                            std::chrono::milliseconds(s.slideInMs));
  connect(_slide.get(), &animation::AnimationController::valueChanged, this, [this] { update(); });
  _slide->forward();
}

void BadgeIcon::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_shown) return;
  _shown = true;
  if (_options.count >= 1) slideIn();
}

void BadgeIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const QColor color = _options.color.value_or(theme.color().primaryText);
  const QRectF box = iconBox();
  if (_options.family.isEmpty()) {
    theme::paintIconGlyph(painter, box, _options.icon, _options.size, color);
  } else {
    theme::paintIconGlyph(painter, box, _options.icon, _options.size, color, _options.family);
  }
  QPointF slide;
  if (_slide) {
    const qreal rest = 1.0 - elasticOut().valueForProgress(_slide->value());
    const theme::CountBadgeStyle& s = badgeStyle();
    slide = {s.slideFromX * rest, s.slideFromY * rest};
  }
  paintCountBadge(painter, box, _options.count, theme.color().buttonText, slide);
}

void BadgeIcon::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _options.onTap) {
    _options.onTap();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace qorvi::ui
