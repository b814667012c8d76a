#include "app/widgets/date_picker/month_calendar.h"

#include "clock/clock.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/date_picker/i18n/date_picker_i18n.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/tables_style.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::ui {

namespace {

constexpr int kCalendarWeekRows = 6;
constexpr int kCalendarDaysInWeek = 7;

bool calendarInChinese() { return l10n::L10nProvider::shared().locale().languageCode.startsWith(QLatin1String("zh")); }

core::DateTimePickerLocale calendarPickerLocale() {
  return calendarInChinese() ? core::DateTimePickerLocale::zh_cn : core::DateTimePickerLocale::en_us;
}

}  // namespace

MonthCalendar::MonthCalendar(QWidget* parent) : QWidget(parent), _today(clock::defaultClock().nowUtc().toLocalTime().date()) {
  _month = QDate(_today.year(), _today.month(), 1);
  setMouseTracking(true);
  theme::AppTheme::repaintOnChange(this);
  _localeWatch =
      state::watchNotifier(this, &l10n::L10nProvider::shared(), [this](state::ChangeNotifier&) { update(); });
}

void MonthCalendar::setRange(QDate earliest, QDate latest) {
  _earliest = earliest;
  _latest = latest;
  update();
}

void MonthCalendar::setSelectedDate(QDate date) {
  _selected = date;
  if (date.isValid()) showMonth(date);
  update();
}

void MonthCalendar::setToday(QDate today) {
  _today = today;
  update();
}

void MonthCalendar::showMonth(QDate anyDayOfMonth) {
  if (!anyDayOfMonth.isValid()) return;
  _month = QDate(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
  _hover = QDate();
  update();
}

bool MonthCalendar::canShowPrevious() const {
  return !_earliest.isValid() || _month > QDate(_earliest.year(), _earliest.month(), 1);
}

bool MonthCalendar::canShowNext() const {
  return !_latest.isValid() || _month < QDate(_latest.year(), _latest.month(), 1);
}

void MonthCalendar::showPrevious() {
  if (canShowPrevious()) showMonth(_month.addMonths(-1));
}

void MonthCalendar::showNext() {
  if (canShowNext()) showMonth(_month.addMonths(1));
}

bool MonthCalendar::isSelectable(QDate date) const {
  if (!date.isValid()) return false;
  if (_earliest.isValid() && date < _earliest) return false;
  return !(_latest.isValid() && date > _latest);
}

QSizeF MonthCalendar::cellSize() const {
  const theme::MonthCalendarStyle& st = theme::tablesStyles(this).monthCalendar;
  const qreal gridTop = st.headerHeight + st.weekdayHeight;
  return {width() / static_cast<qreal>(kCalendarDaysInWeek), std::max<qreal>(0, height() - gridTop) / kCalendarWeekRows};
}

int MonthCalendar::leadingBlanks() const { return _month.dayOfWeek() % kCalendarDaysInWeek; }  // Sunday first

QRectF MonthCalendar::dayRect(QDate date) const {
  if (!date.isValid() || date.year() != _month.year() || date.month() != _month.month()) return {};
  const theme::MonthCalendarStyle& st = theme::tablesStyles(this).monthCalendar;
  const int index = leadingBlanks() + date.day() - 1;
  const QSizeF cell = cellSize();
  return {(index % kCalendarDaysInWeek) * cell.width(), st.headerHeight + st.weekdayHeight + (index / kCalendarDaysInWeek) * cell.height(),
          cell.width(), cell.height()};
}

QDate MonthCalendar::dateAt(QPointF pos) const {
  for (int day = 1; day <= _month.daysInMonth(); ++day) {
    const QDate date(_month.year(), _month.month(), day);
    if (dayRect(date).contains(pos)) return date;
  }
  return {};
}

QRectF MonthCalendar::previousArrowRect() const {
  const theme::MonthCalendarStyle& st = theme::tablesStyles(this).monthCalendar;
  return {0, (st.headerHeight - st.arrowBox) / 2, st.arrowBox, st.arrowBox};
}

QRectF MonthCalendar::nextArrowRect() const {
  const theme::MonthCalendarStyle& st = theme::tablesStyles(this).monthCalendar;
  return {width() - st.arrowBox, (st.headerHeight - st.arrowBox) / 2, st.arrowBox, st.arrowBox};
}

QString MonthCalendar::title() const {
  if (calendarInChinese()) return QStringLiteral("%1年%2月").arg(_month.year()).arg(_month.month());
  const QStringList months = DatePickerI18n::getLocaleMonths(core::DateTimePickerLocale::en_us, false);
  return QStringLiteral("%1 %2").arg(months.value(_month.month() - 1)).arg(_month.year());
}

void MonthCalendar::paintEvent(QPaintEvent*) {
  const theme::MonthCalendarStyle& st = theme::tablesStyles(this).monthCalendar;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f = font();

  f.setPixelSize(st.titlePixelSize);
  f.setWeight(QFont::Medium);
  p.setFont(f);
  p.setPen(st.titleFg);
  p.drawText(QRectF(0, 0, width(), st.headerHeight), Qt::AlignCenter, title());
  theme::paintIconGlyph(p, previousArrowRect(), theme::glyph::back, st.arrowSize,
                        canShowPrevious() ? st.arrowFg : st.arrowDisabledFg);
  theme::paintIconGlyph(p, nextArrowRect(), theme::glyph::forward, st.arrowSize,
                        canShowNext() ? st.arrowFg : st.arrowDisabledFg);

  // Monday first in the texts; the grid starts on Sunday.
  const QStringList weeks = DatePickerI18n::getLocaleWeeks(calendarPickerLocale(), false);
  f.setPixelSize(st.weekdayPixelSize);
  f.setWeight(QFont::Normal);
  p.setFont(f);
  p.setPen(st.weekdayFg);
  const QSizeF cell = cellSize();
  for (int column = 0; column < kCalendarDaysInWeek; ++column) {
    const QString name = weeks.value((column + kCalendarDaysInWeek - 1) % kCalendarDaysInWeek);
    p.drawText(QRectF(column * cell.width(), st.headerHeight, cell.width(), st.weekdayHeight), Qt::AlignCenter, name);
  }

  f.setPixelSize(st.dayPixelSize);
  p.setFont(f);
  for (int day = 1; day <= _month.daysInMonth(); ++day) {
    const QDate date(_month.year(), _month.month(), day);
    const QRectF r = dayRect(date);
    const qreal radius = std::min({st.dayRadius, r.width() / 2, r.height() / 2});
    const QRectF circle(r.center().x() - radius, r.center().y() - radius, 2 * radius, 2 * radius);
    const bool selectable = isSelectable(date);
    QColor fg = selectable ? st.dayFg : st.disabledFg;
    if (date == _selected) {
      p.setPen(Qt::NoPen);
      p.setBrush(st.selectedBg);
      p.drawEllipse(circle);
      fg = st.selectedFg;
    } else {
      if (date == _hover && selectable) {
        p.setPen(Qt::NoPen);
        p.setBrush(st.hoverBg);
        p.drawEllipse(circle);
      }
      if (date == _today) {
        p.setPen(QPen(st.todayBorder, 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
      }
    }
    p.setPen(fg);
    p.drawText(r, Qt::AlignCenter, QString::number(day));
  }
}

void MonthCalendar::mouseMoveEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  const QDate date = dateAt(pos);
  const bool overArrow = (previousArrowRect().contains(pos) && canShowPrevious()) ||
                         (nextArrowRect().contains(pos) && canShowNext());
  setCursor(overArrow || isSelectable(date) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (date == _hover) return;
  _hover = date;
  update();
}

void MonthCalendar::leaveEvent(QEvent*) {
  _hover = QDate();
  update();
}

void MonthCalendar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPointF pos = event->position();
  if (previousArrowRect().contains(pos)) {
    showPrevious();
    return;
  }
  if (nextArrowRect().contains(pos)) {
    showNext();
    return;
  }
  const QDate date = dateAt(pos);
  if (!isSelectable(date)) return;
  _selected = date;
  update();
  Q_EMIT selectionChanged(date);
}

}  // namespace qorvi::ui
