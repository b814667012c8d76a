#include "app/widgets/date_picker/date_picker_title_widget.h"
#include "app/widgets/date_picker/date_picker_wheel.h"
#include "app/widgets/date_picker/date_picker_widget.h"
#include "app/widgets/date_picker/date_time_formatter.h"
#include "app/widgets/date_picker/i18n/date_picker_i18n.h"
#include "app/widgets/widget_events.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

using Indexes = std::array<int, 3>;
enum Part { year = 0, month = 1, day = 2 };

struct Reported {
  QDateTime date;
  Indexes indexes;
};

struct Picker {
  std::vector<Reported> reports;
  DatePickerWidget widget;

  Picker(QDate min, QDate max, QDate initial)
      : widget({.minDateTime = min,
                .maxDateTime = max,
                .initialDateTime = initial,
                .pickerTheme = {.pickerHeight = 200, .titleHeight = 0, .itemHeight = 30},
                .onChange = [this](const QDateTime& d, const Indexes& i) { reports.push_back({d, i}); }}) {}

  // The part's wheel turned to `value`, and what it reports.
  void pick(Part part, int value) {
    const DateRange& range = part == year ? widget.yearRange() : part == month ? widget.monthRange() : widget.dayRange();
    widget.wheels().at(part)->jumpToItem(value - range[0]);
    widget.onSelectedChange(part, value - range[0]);
  }
};

struct EdgeCase {
  const char* name;
  QDate min, max, initial;
  std::vector<std::pair<Part, int>> picks;
  QDate scrollTo;  // applied after the picks when valid
  QDate expected;
  DateRange monthRange, dayRange;
  std::optional<Indexes> lastIndexes;
  std::size_t reports;
};

TEST(DatePickerWidget, EdgeCasesOfRangesClampsAndReports) {
  const QDate min(2010, 1, 1);
  const QDate today(2024, 5, 20);
  const QDate far(2030, 12, 31);
  const std::vector<EdgeCase> cases = {
      {"after today starts at today", min, today, QDate(2024, 6, 1), {}, {}, today, {1, 5}, {1, 20}, {}, 0},
      {"a later day of this month starts at today", min, today, QDate(2024, 5, 28), {}, {}, today, {1, 5}, {1, 20},
       {}, 0},
      {"31 March to April gives day 1", min, far, QDate(2024, 3, 31), {{month, 4}}, {}, QDate(2024, 4, 1), {1, 12},
       {1, 30}, Indexes{14, 3, 0}, 1},
      {"January to March keeps the day", min, far, QDate(2024, 1, 15), {{month, 3}}, {}, QDate(2024, 3, 15), {1, 12},
       {1, 31}, Indexes{14, 2, 14}, 1},
      {"2024 to 2023 in February gives day 1", min, far, QDate(2024, 2, 10), {{year, 2023}}, {}, QDate(2023, 2, 1),
       {1, 12}, {1, 28}, Indexes{13, 1, 0}, 1},
      {"the minimum year clamps the month", QDate(2010, 5, 10), far, QDate(2011, 3, 5), {{year, 2010}}, {},
       QDate(2010, 5, 10), {5, 12}, {10, 31}, Indexes{0, 0, 0}, 1},
      {"indexes count from each wheel's first value", QDate(2010, 5, 10), far, QDate(2010, 5, 12),
       {{month, 6}, {day, 9}}, {}, QDate(2010, 6, 9), {5, 12}, {1, 30}, Indexes{0, 1, 8}, 2},
      {"scrollToDate before the minimum shows the minimum and reports nothing", min, today, QDate(2020, 7, 7), {},
       QDate(2001, 3, 3), min, {1, 12}, {1, 31}, {}, 0},
      {"scrollToDate before the minimum in a later month still shows the minimum", QDate(2010, 5, 10), today,
       QDate(2020, 7, 7), {}, QDate(2001, 8, 3), QDate(2010, 5, 10), {5, 12}, {10, 31}, {}, 0},
      {"the same value again reports nothing", min, far, QDate(2024, 1, 15), {{day, 15}, {month, 1}}, {},
       QDate(2024, 1, 15), {1, 12}, {1, 31}, {}, 0},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Picker picker(c.min, c.max, c.initial);
    for (const auto& [part, value] : c.picks) picker.pick(part, value);
    if (c.scrollTo.isValid()) picker.widget.scrollToDate(c.scrollTo);
    EXPECT_EQ(picker.widget.selectedDate(), c.expected);
    EXPECT_EQ(picker.widget.monthRange(), c.monthRange);
    EXPECT_EQ(picker.widget.dayRange(), c.dayRange);
    EXPECT_EQ(picker.reports.size(), c.reports);
    if (c.lastIndexes) {
      ASSERT_FALSE(picker.reports.empty());
      EXPECT_EQ(picker.reports.back().indexes, *c.lastIndexes);
      EXPECT_EQ(picker.reports.back().date, QDateTime(c.expected, QTime(0, 0), Qt::LocalTime));
    }
    // The wheels show the selection.
    const auto& wheels = picker.widget.wheels();
    ASSERT_EQ(wheels.size(), 3);
    EXPECT_EQ(wheels[day]->itemCount(), c.dayRange[1] - c.dayRange[0] + 1);
    EXPECT_EQ(wheels[month]->selectedItem(), c.expected.month() - c.monthRange[0]);
    EXPECT_EQ(wheels[day]->selectedItem(), c.expected.day() - c.dayRange[0]);
    EXPECT_EQ(wheels[year]->selectedItem(), c.expected.year() - c.min.year());
  }
}

TEST(DatePickerWidget, FormatPartsTitlesAndDaysOfMonths) {
  Picker picker(QDate(2010, 1, 1), QDate(2024, 5, 20), QDate(2024, 5, 20));
  EXPECT_EQ(picker.widget.formatParts(),
            (QStringList{QStringLiteral("yyyy年"), QStringLiteral("M月"), QStringLiteral("d日")}));
  EXPECT_EQ(picker.widget.titleWidget()->cancelText(), QStringLiteral("Cancel"));
  EXPECT_EQ(picker.widget.titleWidget()->confirmText(), QStringLiteral("Done"));
  EXPECT_EQ(picker.widget.titleWidget()->height(), 0);
  EXPECT_EQ(DatePickerWidget::calcDayCountOfMonth(2000, 2), 29);
  EXPECT_EQ(DatePickerWidget::calcDayCountOfMonth(1900, 2), 28);
  EXPECT_EQ(DatePickerWidget::calcDayCountOfMonth(2024, 2), 29);
  EXPECT_EQ(DatePickerWidget::calcDayCountOfMonth(2023, 11), 30);
}

TEST(DateTimeFormatter, FormatsOneValueWithItsPart) {
  const struct {
    int value;
    const char* format;
    const char* expected;
  } cases[] = {
      {5, "d日", "5日"}, {5, "dd", "05"},   {2024, "yy", "24"},     {7, "", "7"},          {3, "MMM", "Mar."},
      {2024, "y年", "2024"}, {2024, "yyyy年", "2024年"}, {9, "M月", "9月"}, {3, "MMMM", "March"}, {1, "EEEE", "Monday"},
      {4, "EE", "Thur"},  {7, "HH", "07"},  {8, "x", "8"},          {5, "yy", "5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateTimeFormatter::formatDateTime(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
        << c.value << " " << c.format;
  }
  EXPECT_EQ(DateTimeFormatter::formatDateTime(3, QStringLiteral("MMMM"), core::DateTimePickerLocale::zh_cn),
            QStringLiteral("03"));
}

TEST(DatePickerI18n, LookupFallsBackToEnglishWhereTheLocaleHasNoList) {
  using L = core::DateTimePickerLocale;
  EXPECT_EQ(DatePickerI18n::getLocaleDone(L::zh_cn), QStringLiteral("确定"));
  EXPECT_EQ(DatePickerI18n::getLocaleCancel(L::en_us), QStringLiteral("Cancel"));
  // No short month names in Chinese: the English ones.
  EXPECT_EQ(DatePickerI18n::getLocaleMonths(L::zh_cn, false).at(4), QStringLiteral("May"));
  EXPECT_EQ(DatePickerI18n::getLocaleMonths(L::zh_cn).at(11), QStringLiteral("12"));
  EXPECT_EQ(DatePickerI18n::getLocaleWeeks(L::zh_cn, false).at(6), QStringLiteral("周日"));
  EXPECT_EQ(DatePickerI18n::getLocaleWeeks(L::en_us).at(0), QStringLiteral("Monday"));
}

TEST(DatePickerWidget, WheelsDraggedByHandNeverYieldAnInvalidOrOutOfRangeDate) {
  const QDate min(2010, 1, 15);
  const QDate max(2024, 2, 20);
  Picker picker(min, max, QDate(2020, 1, 31));
  picker.widget.resize(360, 200);
  picker.widget.show();
  QCoreApplication::processEvents();
  QRandomGenerator random(7);
  for (int round = 0; round < 200; ++round) {
    DatePickerWheel* wheel = picker.widget.wheels().at(int(random.bounded(3)));
    const QPoint start(wheel->width() / 2, wheel->height() / 2);
    const int dy = int(random.bounded(-200, 200));
    QTest::mousePress(wheel, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 4; ++step) {
      QMouseEvent move(QEvent::MouseMove, QPointF(start.x(), start.y() + dy * step / 4.0),
                       wheel->mapToGlobal(QPointF(start.x(), start.y() + dy * step / 4.0)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(wheel, &move);
    }
    QTest::mouseRelease(wheel, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, dy));
    const QDate shown = picker.widget.selectedDate();
    ASSERT_TRUE(shown.isValid()) << round;
    ASSERT_GE(shown, min);
    ASSERT_LE(shown, max);
  }
  ASSERT_FALSE(picker.reports.empty());
  for (const Reported& r : picker.reports) {
    ASSERT_TRUE(r.date.date().isValid());
    ASSERT_GE(r.date.date(), min);
    ASSERT_LE(r.date.date(), max);
  }
}

}  // namespace
}  // namespace qorvi::ui
