#include "app/widgets/controls/badge_icon.h"

#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace qorvi::ui {

namespace {

struct BadgeStyle {
  qreal height = 14;
  qreal textPx = 11;
  qreal sidePadding = 4;
  QColor fill{QColor::fromRgba(0xFFF24957)};
};

const BadgeStyle& badgeStyle() {
  static const BadgeStyle s;
  return s;
}

QFont badgeFont() {
  QFont font;
  font.setPixelSize(int(badgeStyle().textPx));
  return font;
}

}  // namespace

std::optional<CountBadge> countBadge(int count) {
  if (count < 1) return std::nullopt;
  return CountBadge{count > 99 ? QStringLiteral("99+") : QString::number(count), count < 10};
}

QRectF countBadgeRect(const QRectF& iconBox, int count) {
  const auto badge = countBadge(count);
  if (!badge) return {};
  const BadgeStyle& s = badgeStyle();
  const qreal w = badge->circle ? s.height
                                : std::max(s.height, QFontMetricsF(badgeFont()).horizontalAdvance(badge->text) +
                                                         2 * s.sidePadding);
  // Centred on the icon's top-right corner, pulled inwards by a third.
  return {iconBox.right() - w / 2 - s.height / 6, iconBox.top() - s.height / 3, w, s.height};
}

void paintCountBadge(QPainter& painter, const QRectF& iconBox, int count) {
  const auto badge = countBadge(count);
  if (!badge) return;
  const QRectF box = countBadgeRect(iconBox, count);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(badgeStyle().fill);
  if (badge->circle) {
    painter.drawEllipse(box);
  } else {
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  }
  painter.setPen(Qt::white);
  painter.setFont(badgeFont());
  painter.drawText(box, Qt::AlignCenter, badge->text);
  painter.restore();
}

BadgeIcon::BadgeIcon(Options options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  if (_options.onTap) setCursor(Qt::PointingHandCursor);
}

void BadgeIcon::setCount(int count) {
  if (_options.count == count) return;
  _options.count = count;
  update();
}

QSize BadgeIcon::sizeHint() const {
  const int s = int(std::ceil(_options.size));
  return QSize(s, s).grownBy(_options.margin);
}

QRectF BadgeIcon::iconBox() const { return QRectF(rect().marginsRemoved(_options.margin)); }

void BadgeIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor color = _options.color.value_or(theme::AppTheme::of(this).color().primaryText);
  theme::paintIconGlyph(painter, iconBox(), _options.icon, _options.size, color);
  paintCountBadge(painter, iconBox(), _options.count);
}

void BadgeIcon::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _options.onTap) {
    _options.onTap();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace qorvi::ui
