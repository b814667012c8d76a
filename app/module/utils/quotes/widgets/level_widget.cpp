#include "app/module/utils/quotes/widgets/level_widget.h"

#include "app_theme/app_theme.h"
#include "app_theme/level_badge_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace qorvi::module::quotes {

namespace {

constexpr int kBox = 16;
constexpr int kEntryPadX = 16;
constexpr int kEntryPadY = 8;
constexpr int kEdgeRoom = 14;
constexpr qreal kPopoverRadius = 4;

}  // namespace

LevelWidget::LevelWidget(profile::Level level, QWidget* parent) : QWidget(parent), _level(level) {
  setFixedSize(kBox, kBox);
  theme::AppTheme::repaintOnChange(this);
}

QString LevelWidget::text(profile::Level level) {
  switch (level) {
    case profile::Level::one: return QStringLiteral("1");
    case profile::Level::five: return QStringLiteral("5");
    case profile::Level::ten: return QStringLiteral("10");
    case profile::Level::fourty: return QStringLiteral("40");
  }
  return {};
}

void LevelWidget::paintEvent(QPaintEvent*) {
  const theme::AppTheme& t = theme::AppTheme::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(theme::levelBadgeStyle().border(t.isLight()), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(0.5, 0.5, kBox - 1, kBox - 1), 2, 2);
  QFont f = font();
  f.setPixelSize(12);
  f.setWeight(QFont::Medium);
  p.setFont(f);
  p.setPen(t.color().primaryText);
  p.drawText(rect(), Qt::AlignCenter, text(_level));
}

LevelPopover::LevelPopover(std::vector<profile::Level> levels, std::function<void(profile::Level)> onSelected,
                           QWidget* parent)
    : QWidget(parent), _levels(std::move(levels)), _onSelected(std::move(onSelected)) {
  setAttribute(Qt::WA_TranslucentBackground);
  theme::AppTheme::repaintOnChange(this);
}

QRect LevelPopover::entryRect(int index) const {
  const int h = kBox + 2 * kEntryPadY;
  return QRect(0, kEdgeRoom - kEntryPadY + index * h, kBox + 2 * kEntryPadX, h);
}

QSize LevelPopover::sizeHint() const {
  const int n = static_cast<int>(_levels.size());
  return QSize(kBox + 2 * kEntryPadX, n * (kBox + 2 * kEntryPadY) + 2 * (kEdgeRoom - kEntryPadY));
}

void LevelPopover::paintEvent(QPaintEvent*) {
  const theme::AppTheme& t = theme::AppTheme::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(t.color().panelBackground);
  p.drawRoundedRect(QRectF(rect()), kPopoverRadius, kPopoverRadius);
  QFont f = font();
  f.setPixelSize(12);
  f.setWeight(QFont::Medium);
  p.setFont(f);
  for (int i = 0; i < static_cast<int>(_levels.size()); ++i) {
    const QRectF box = QRectF(entryRect(i)).marginsRemoved(QMarginsF(kEntryPadX, kEntryPadY, kEntryPadX, kEntryPadY));
    p.setPen(QPen(theme::levelBadgeStyle().border(t.isLight()), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    p.setPen(t.color().primaryText);
    p.drawText(box, Qt::AlignCenter, LevelWidget::text(_levels[static_cast<std::size_t>(i)]));
  }
}

void LevelPopover::mouseReleaseEvent(QMouseEvent* event) {
  for (int i = 0; i < static_cast<int>(_levels.size()); ++i) {
    if (entryRect(i).contains(event->position().toPoint())) {
      choose(_levels[static_cast<std::size_t>(i)]);
      return;
    }
  }
  QWidget::mouseReleaseEvent(event);
}

void LevelPopover::choose(profile::Level level) {
  // The callback may replace the page; it runs after this entry is closed.
  const std::function<void(profile::Level)> onSelected = _onSelected;
  closeEntry();
  if (onSelected) onSelected(level);
}

void LevelPopover::closeEntry() {
  if (_closer) {
    _closer();
    return;
  }
  QWidget* w = window();
  if (w != this && (w->windowFlags() & Qt::Popup) == Qt::Popup) {
    w->close();
  } else {
    hide();
  }
}

}  // namespace qorvi::module::quotes
