#include "app/widgets/date_picker/date_picker_widget.h"

#include "app/widgets/date_picker/date_picker_title_widget.h"
#include "app/widgets/date_picker/date_picker_wheel.h"
#include "app/widgets/date_picker/date_time_formatter.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::ui {

namespace {

// The range key a format part belongs to: the last of "y", "M", "d" it contains.
QChar dateKeyOf(const QString& part) {
  QChar key;
  for (QChar k : {QLatin1Char('y'), QLatin1Char('M'), QLatin1Char('d')}) {
    if (part.contains(k)) key = k;
  }
  return key;
}

int clampIntoRange(int value, const DateRange& range) { return std::clamp(value, range[0], std::max(range[0], range[1])); }

}  // namespace

int DatePickerWidget::calcDayCountOfMonth(int year, int month) {
  if (month == 2) return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
  switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
      return 31;
    default:
      return 30;
  }
}

DatePickerWidget::DatePickerWidget(Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _parts(DateTimeFormatter::splitDateFormat(kDateFormat)) {
  const QDate start = _options.initialDateTime.isValid() ? _options.initialDateTime : _options.maxDateTime;
  _min = _options.minDateTime;
  _max = _options.maxDateTime;
  _year = start.year();
  _month = start.month();
  _day = start.day();
  computeRanges();

  const DateTimePickerTheme& t = _options.pickerTheme;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _title = new DatePickerTitleWidget(t, _locale, this);
  column->addWidget(_title);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  const int inset = int(std::lround(theme::AppTheme::of(this).styles().datePicker.wheelInset));
  const QFont itemFont = t.itemTextStyle.font(font());
  for (int i = 0; i < _parts.size(); ++i) {
    const QString part = _parts.at(i);
    auto* box = new QWidget(this);
    box->setAutoFillBackground(true);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, t.backgroundColor);
    box->setPalette(pal);
    box->setFixedHeight(int(std::lround(t.pickerHeight)));
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(inset, inset, inset, inset);
    auto* wheel = new DatePickerWheel(0, t.itemHeight, [this, part](int index) {
      return DateTimeFormatter::formatDateTime(rangeOfPart(part)[0] + index, part, _locale);
    }, box);
    wheel->setColors(t.backgroundColor, t.itemTextStyle.color.value_or(QColor(Qt::black)));
    wheel->setTextFont(itemFont);
    inner->addWidget(wheel);
    connect(wheel, &DatePickerWheel::selectedItemChanged, this, [this, i](int index) { onSelectedChange(i, index); });
    _wheels.append(wheel);
    row->addWidget(box, 1);
  }
  column->addLayout(row);
  applyWheels();
  setAttribute(Qt::WA_TranslucentBackground);
}

DatePickerWidget::~DatePickerWidget() = default;

DateRange DatePickerWidget::monthRangeFor(int year) const {
  return {year == _min.year() ? _min.month() : 1, year == _max.year() ? _max.month() : 12};
}

DateRange DatePickerWidget::dayRangeFor(int year, int month) const {
  const int first = year == _min.year() && month == _min.month() ? _min.day() : 1;
  const int last = year == _max.year() && month == _max.month() ? _max.day() : calcDayCountOfMonth(year, month);
  return {first, last};
}

void DatePickerWidget::computeRanges() {
  // A date outside the range is the nearest end of it; clamping year, month
  // and day one by one would turn 1 June past a 20 May maximum into 1 May.
  const QDate wanted(_year, _month, _day);
  if (wanted.isValid() && _max.isValid() && wanted > _max) {
    _year = _max.year();
    _month = _max.month();
    _day = _max.day();
  } else if (wanted.isValid() && _min.isValid() && wanted < _min) {
    _year = _min.year();
    _month = _min.month();
    _day = _min.day();
  }
  _yearRange = {_min.year(), _max.year()};
  _year = clampIntoRange(_year, _yearRange);
  _monthRange = monthRangeFor(_year);
  _month = clampIntoRange(_month, _monthRange);
  _dayRange = dayRangeFor(_year, _month);
  _day = clampIntoRange(_day, _dayRange);
}

const DateRange& DatePickerWidget::rangeOfPart(const QString& part) const {
  const QChar key = dateKeyOf(part);
  if (key == QLatin1Char('y')) return _yearRange;
  if (key == QLatin1Char('M')) return _monthRange;
  return _dayRange;
}

void DatePickerWidget::applyWheels(const QString& keys) {
  for (int i = 0; i < _wheels.size(); ++i) {
    const QString& part = _parts.at(i);
    const DateRange& range = rangeOfPart(part);
    const QChar key = dateKeyOf(part);
    if (!keys.contains(key)) continue;
    const int value = key == QLatin1Char('y') ? _year : key == QLatin1Char('M') ? _month : _day;
    DatePickerWheel* wheel = _wheels.at(i);
    wheel->setItemCount(range[1] - range[0] + 1);
    wheel->jumpToItem(value - range[0]);
  }
}

void DatePickerWidget::setRange(const QDate& minimum, const QDate& maximum) {
  _options.minDateTime = minimum;
  _options.maxDateTime = maximum;
}

void DatePickerWidget::scrollToDate(const QDate& date) {
  if (!date.isValid()) return;
  _min = _options.minDateTime;
  _max = _options.maxDateTime;
  _year = date.year();
  _month = date.month();
  _day = date.day();
  computeRanges();
  applyWheels();
}

void DatePickerWidget::onSelectedChange(int part, int index) {
  if (part < 0 || part >= _parts.size()) return;
  const QString& format = _parts.at(part);
  // The part's own letter decides what it changes: year, else month, else day.
  if (format.contains(QLatin1Char('y'))) {
    const int value = _yearRange[0] + index;
    if (value == _year) return;
    _year = value;
    rangeUpdate();
  } else if (format.contains(QLatin1Char('M'))) {
    const int value = _monthRange[0] + index;
    if (value == _month) return;
    _month = value;
    rangeUpdate();
  } else if (format.contains(QLatin1Char('d'))) {
    const int value = _dayRange[0] + index;
    if (value == _day) return;
    _day = value;
  } else {
    return;
  }
  report();
}

void DatePickerWidget::rangeUpdate() {
  if (_rangeChanging) return;
  _rangeChanging = true;
  const DateRange months = monthRangeFor(_year);
  const bool monthsChanged = months != _monthRange;
  if (monthsChanged) _month = clampIntoRange(_month, months);
  const DateRange days = dayRangeFor(_year, _month);
  const bool daysChanged = days != _dayRange;
  if (daysChanged) _day = days[0];
  _monthRange = months;
  _dayRange = days;
  // A wheel whose range changed takes it and shows the value now selected.
  QString changed;
  if (monthsChanged) changed += QLatin1Char('M');
  if (daysChanged) changed += QLatin1Char('d');
  applyWheels(changed);
  _rangeChanging = false;
}

void DatePickerWidget::report() {
  if (!_options.onChange) return;
  const QDateTime date(QDate(_year, _month, _day), QTime(0, 0), Qt::LocalTime);
  _options.onChange(date, {_year - _yearRange[0], _month - _monthRange[0], _day - _dayRange[0]});
}

}  // namespace qorvi::ui
