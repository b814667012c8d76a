#include "app/module/main/pages/desktop_main_layout/bottom_bar/time_container.h"

#include "clock/clock.h"
#include "app/core/cache/global_cache.h"
#include "app/core/utils/clock_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/time_area_label.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app_theme/app_theme.h"
#include "app_theme/bottom_bar_style.h"
#include "async/spawn.h"

#include <QFontMetricsF>
#include <QPainter>

namespace qorvi::module::main {

namespace {

constexpr char kTimeAreaKey[] = "time_area_key";

}  // namespace

core::TimeArea timeAreaOfKey(qint64 stored) {
  if (stored == 1) return core::TimeArea::usEast;
  if (stored == 2) return core::TimeArea::usCentral;
  return core::TimeArea::beijing;
}

qint64 keyOfTimeArea(core::TimeArea area) {
  switch (area) {
    case core::TimeArea::usEast: return 1;
    case core::TimeArea::usCentral: return 2;
    default: return 0;
  }
}

TimeContainer::TimeContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TimeContainer"));
  const auto stored = cache::GlobalCache::instance().getInt(QString::fromLatin1(kTimeAreaKey));
  _area = timeAreaOfKey(stored ? *stored : 0);
  _now = clock::defaultClock().nowUtc().toLocalTime();
  core::ClockManager::instance().addObserver(this, [this](const core::ClockFormatResult& result) { tick(result.now); });
}

TimeContainer::~TimeContainer() { core::ClockManager::instance().removeObserver(this); }

void TimeContainer::setArea(core::TimeArea area) {
  _area = area;
  async::spawn(cache::GlobalCache::instance().setInt(QString::fromLatin1(kTimeAreaKey), keyOfTimeArea(area)));
  updateGeometry();
  update();
}

void TimeContainer::tick(const QDateTime& now) {
  // The text shows seconds: only a turned second repaints (only this widget).
  const bool turned = now.toSecsSinceEpoch() != _now.toSecsSinceEpoch();
  _now = now;
  if (turned) update();
}

QString TimeContainer::currentFormatTime() const { return formatTime(_area); }

QString TimeContainer::formatTime(core::TimeArea area) const {
  const QString label = l10n::timeAreaPrefix(area, l10n::L10n::of(this));
  return label + QLatin1Char(' ') + core::ClockManager::formatTime(area, QStringLiteral("MM/dd HH:mm:ss"), _now);
}

QSize TimeContainer::sizeHint() const {
  QFont f = font();
  f.setPixelSize(int(theme::bottomBarClockStyle().textSize));
  const theme::BottomBarClockStyle& s = theme::bottomBarClockStyle();
  return {int(s.glyph + s.gap + QFontMetricsF(f).horizontalAdvance(currentFormatTime()) + s.rightPadding + 1), 20};
}

void TimeContainer::paintEvent(QPaintEvent*) {
  const theme::CustomColor& palette = theme::AppTheme::of(this).color();
  const theme::BottomBarClockStyle& s = theme::bottomBarClockStyle();
  QPainter p(this);
  ui::paintRedirodoroGlyph(p, QRectF(0, 0, s.glyph, height()), ui::redirodoro::clock, s.glyph, palette.tertiaryText);
  QFont f = p.font();
  f.setPixelSize(int(s.textSize));
  p.setFont(f);
  p.setPen(palette.primaryText);
  p.drawText(QRectF(s.glyph + s.gap, 0, width() - s.glyph - s.gap - s.rightPadding, height()),
             Qt::AlignVCenter | Qt::AlignLeft, currentFormatTime());
}

}  // namespace qorvi::module::main
