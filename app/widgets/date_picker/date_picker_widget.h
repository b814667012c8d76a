// The wheel picker of a calendar date: year, month and day wheels between a
// minimum and a maximum date, under a title bar of cancel and confirm. Every
// change of the selection is reported at once with the date (local midnight)
// and the three wheel indexes counted from each wheel's first value; the owner
// moves it from outside with scrollToDate, which reports nothing.
#pragma once

#include "app/core/enums/component_enums.h"
#include "app/widgets/date_picker/date_picker_theme.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QWidget>
#include <array>
#include <functional>

namespace qorvi::ui {

class DatePickerTitleWidget;
class DatePickerWheel;

// The first and last selectable value of a wheel.
using DateRange = std::array<int, 2>;

class DatePickerWidget final : public QWidget {
  Q_OBJECT

public:
  using OnChange = std::function<void(const QDateTime& date, const std::array<int, 3>& indexes)>;

  inline static const QString kDateFormat = QStringLiteral("yyyy年,M月|d日");

  struct Options {
    QDate minDateTime;
    QDate maxDateTime;
    QDate initialDateTime;
    DateTimePickerTheme pickerTheme;
    OnChange onChange;
  };

  explicit DatePickerWidget(Options options, QWidget* parent = nullptr);
  ~DatePickerWidget() override;

  // Moves the selection to `date` clamped into the range; reports nothing.
  void scrollToDate(const QDate& date);
  // A later minimum or maximum takes effect at the next scrollToDate.
  void setRange(const QDate& minimum, const QDate& maximum);

  [[nodiscard]] int currentYear() const { return _year; }
  [[nodiscard]] int currentMonth() const { return _month; }
  [[nodiscard]] int currentDay() const { return _day; }
  [[nodiscard]] QDate selectedDate() const { return QDate(_year, _month, _day); }
  [[nodiscard]] const DateRange& yearRange() const { return _yearRange; }
  [[nodiscard]] const DateRange& monthRange() const { return _monthRange; }
  [[nodiscard]] const DateRange& dayRange() const { return _dayRange; }
  [[nodiscard]] const DateTimePickerTheme& pickerTheme() const { return _options.pickerTheme; }
  [[nodiscard]] core::DateTimePickerLocale locale() const { return _locale; }
  [[nodiscard]] const QStringList& formatParts() const { return _parts; }

  // The wheel of each format part, in order.
  [[nodiscard]] const QList<DatePickerWheel*>& wheels() const { return _wheels; }
  [[nodiscard]] DatePickerTitleWidget* titleWidget() const { return _title; }
  // What a wheel reports: the part's wheel centred index i.
  void onSelectedChange(int part, int index);

  [[nodiscard]] static int calcDayCountOfMonth(int year, int month);

private:
  void computeRanges();
  void rangeUpdate();
  void report();
  // Sets the count and position of the wheels of the given range keys.
  void applyWheels(const QString& keys = QStringLiteral("yMd"));
  [[nodiscard]] const DateRange& rangeOfPart(const QString& part) const;
  [[nodiscard]] DateRange monthRangeFor(int year) const;
  [[nodiscard]] DateRange dayRangeFor(int year, int month) const;

  Options _options;
  core::DateTimePickerLocale _locale = core::DateTimePickerLocale::en_us;
  QStringList _parts;
  QDate _min;
  QDate _max;
  int _year = 0;
  int _month = 1;
  int _day = 1;
  DateRange _yearRange{};
  DateRange _monthRange{};
  DateRange _dayRange{};
  bool _rangeChanging = false;
  DatePickerTitleWidget* _title = nullptr;
  QList<DatePickerWheel*> _wheels;
};

}  // namespace qorvi::ui
