#include "app/module/utils/tables/calendar_date/calendar_date.h"

#include "clock/clock.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/date_picker/month_calendar.h"
#include "app/widgets/overlay/menu_overlay.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/tables_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <chrono>

namespace qorvi::module {

namespace {

constexpr char32_t kCalendarGlyph = 0xE686;

}  // namespace

CalendarDate::CalendarDate(Config config, QWidget* parent)
    : QWidget(parent), _config(std::move(config)), _currentDate(_config.selectedDate) {
  setFixedSize(sizeHint());
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
}

CalendarDate::~CalendarDate() {
  // The pop-over shows this field's calendar: it goes with the field.
  if (_open) overlay::MenuOverLayUtil::dismiss(_entry);
}

QSize CalendarDate::sizeHint() const { return theme::tablesStyles(this).calendarDate.fieldSize.toSize(); }

void CalendarDate::setSelectedDate(QDate date) {
  _config.selectedDate = date;
  _currentDate = date;
  update();
}

void CalendarDate::setEarliestDate(std::optional<QDateTime> earliest) { _config.earliestDate = std::move(earliest); }

void CalendarDate::setLatestDate(std::optional<QDateTime> latest) { _config.latestDate = std::move(latest); }

QDate CalendarDate::earliestDay() const {
  return _config.earliestDate ? _config.earliestDate->date() : kDefaultEarliest;
}

QDate CalendarDate::latestDay() const {
  return _config.latestDate ? _config.latestDate->date() : clock::defaultClock().nowUtc().toLocalTime().date();
}

bool CalendarDate::isPickerOpen() const { return _open; }

QPointF CalendarDate::popoverOffset() const {
  const theme::CalendarDateStyle& st = theme::tablesStyles(this).calendarDate;
  const QPointF topLeft = window() ? QPointF(mapTo(window(), QPoint(0, 0))) : QPointF();
  const qreal windowHeight = window() ? window()->height() : 0;
  QPointF offset(topLeft.x(), topLeft.y() + height());
  if (offset.y() + st.popoverSize.height() > windowHeight) offset.setY(topLeft.y() - st.popoverSize.height());
  return offset;
}

void CalendarDate::openPicker() {
  if (!isVisible() || window() == nullptr) return;
  const quint64 opening = ++_opening;
  const QPointer<CalendarDate> self(this);
  _open = true;
  _entry = overlay::MenuOverLayUtil::show(
      this,
      [self](QWidget* parent, const overlay::CloseCallback&) -> QWidget* {
        if (!self) return new QWidget(parent);
        self->_panel = new CalendarDatePanel(*self, parent);
        return self->_panel;
      },
      popoverOffset(),
      {.animationDuration = std::chrono::milliseconds(0), .onOverLayDismiss = [self, opening] {
         if (self) self->closedFromOutside(opening);
       }});
  if (!_entry) _open = false;
}

void CalendarDate::pick(QDate date) {
  if (date.isValid()) _pendingDate = date;
}

void CalendarDate::apply() {
  if (!_pendingDate) return;
  const QDate picked = *_pendingDate;
  _pendingDate.reset();
  _currentDate = picked;
  update();
  // Copied: the caller may rebuild and drop this field.
  const std::function<void(const QDateTime&)> changed = _config.onDateChanged;
  if (changed) changed(QDateTime(picked, QTime(0, 0)));
}

void CalendarDate::confirm() {
  if (!_open || !_pendingDate) return;
  removePopover();
  apply();
}

void CalendarDate::cancel() {
  _pendingDate.reset();
  removePopover();
}

void CalendarDate::removePopover() {
  if (!_open) return;
  _open = false;
  ++_opening;  // the slot's later dismiss of this opening is not an outside close
  overlay::MenuOverLayUtil::dismiss(_entry);
  _entry.reset();
}

void CalendarDate::closedFromOutside(quint64 opening) {
  if (opening != _opening || !_open) return;
  _open = false;
  _entry.reset();
  apply();
}

void CalendarDate::paintEvent(QPaintEvent*) {
  const theme::CalendarDateStyle& st = theme::tablesStyles(this).calendarDate;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(st.fieldBorder / 2, st.fieldBorder / 2, -st.fieldBorder / 2,
                                             -st.fieldBorder / 2);
  p.setPen(QPen(st.fieldBorderColor, st.fieldBorder));
  p.setBrush(st.fieldBg);
  p.drawRoundedRect(box, st.fieldRadius, st.fieldRadius);
  const QRectF glyph(st.glyphLeading, (height() - st.glyphSize) / 2, st.glyphSize, st.glyphSize);
  theme::paintIconGlyph(p, glyph, kCalendarGlyph, st.glyphSize, st.glyphFg);
  QFont f = font();
  f.setPixelSize(st.textPixelSize);
  p.setFont(f);
  p.setPen(st.fieldFg);
  const qreal x = glyph.right() + st.textGap;
  p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

void CalendarDate::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) openPicker();
}

CalendarDatePanel::CalendarDatePanel(CalendarDate& field, QWidget* parent)
    : QWidget(parent), _field(&field), _calendar(new ui::MonthCalendar(this)) {
  const theme::CalendarDateStyle& st = theme::tablesStyles(this).calendarDate;
  setFixedSize(st.popoverSize.toSize());
  _calendar->setGeometry(QRectF(0, 0, st.popoverSize.width(), st.calendarHeight).toRect());
  _calendar->setRange(field.earliestDay(), field.latestDay());
  _calendar->setSelectedDate(field.currentDate());
  connect(_calendar, &ui::MonthCalendar::selectionChanged, this, [this](QDate date) {
    if (_field) _field->pick(date);
  });
  setMouseTracking(true);
  theme::AppTheme::repaintOnChange(this);
  _localeWatch =
      state::watchNotifier(this, &l10n::L10nProvider::shared(), [this](state::ChangeNotifier&) { update(); });
}

QRectF CalendarDatePanel::okRect() const {
  const theme::CalendarDateStyle& st = theme::tablesStyles(this).calendarDate;
  const qreal rowTop = st.calendarHeight + (height() - st.calendarHeight - st.buttonSize.height()) / 2;
  const qreal total = 2 * st.buttonSize.width() + st.buttonGap;
  return {(width() - total) / 2, rowTop, st.buttonSize.width(), st.buttonSize.height()};
}

QRectF CalendarDatePanel::cancelRect() const {
  const theme::CalendarDateStyle& st = theme::tablesStyles(this).calendarDate;
  return okRect().translated(st.buttonSize.width() + st.buttonGap, 0);
}

void CalendarDatePanel::paintEvent(QPaintEvent*) {
  const theme::CalendarDateStyle& st = theme::tablesStyles(this).calendarDate;
  const l10n::L10n t = l10n::L10n::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(st.popoverBorder, 1));
  p.setBrush(st.popoverBg);
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), st.popoverRadius, st.popoverRadius);
  QFont f = font();
  f.setPixelSize(st.buttonPixelSize);
  p.setFont(f);
  p.setPen(Qt::NoPen);
  p.setBrush(st.okBg);
  p.drawRoundedRect(okRect(), st.buttonRadius, st.buttonRadius);
  p.setPen(st.okFg);
  p.drawText(okRect(), Qt::AlignCenter, t.function_history_order_date_ok());
  p.setPen(QPen(st.cancelBorder, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(cancelRect().adjusted(0.5, 0.5, -0.5, -0.5), st.buttonRadius, st.buttonRadius);
  p.setPen(st.cancelFg);
  p.drawText(cancelRect(), Qt::AlignCenter, t.function_history_order_date_cancel());
}

void CalendarDatePanel::mouseMoveEvent(QMouseEvent* event) {
  const bool overButton = okRect().contains(event->position()) || cancelRect().contains(event->position());
  setCursor(overButton ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CalendarDatePanel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !_field) return;
  if (okRect().contains(event->position())) {
    _field->confirm();
  } else if (cancelRect().contains(event->position())) {
    _field->cancel();
  }
}

}  // namespace qorvi::module
