#include "app/widgets/date_picker/i18n/date_picker_i18n.h"

namespace qorvi::ui {

namespace {

struct StringSet {
  QString done;
  QString cancel;
  QStringList months;
  QStringList monthsShort;
  QStringList weeksFull;
  QStringList weeksShort;
};

const StringSet& enUs() {
  static const StringSet set{
      QStringLiteral("Done"),
      QStringLiteral("Cancel"),
      {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"), QStringLiteral("April"),
       QStringLiteral("May"), QStringLiteral("June"), QStringLiteral("July"), QStringLiteral("August"),
       QStringLiteral("September"), QStringLiteral("October"), QStringLiteral("November"),
       QStringLiteral("December")},
      {QStringLiteral("Jan."), QStringLiteral("Feb."), QStringLiteral("Mar."), QStringLiteral("Apr."),
       QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul."), QStringLiteral("Aug."),
       QStringLiteral("Sep."), QStringLiteral("Oct."), QStringLiteral("Nov."), QStringLiteral("Dec.")},
      {QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
       QStringLiteral("Friday"), QStringLiteral("Saturday"), QStringLiteral("Sunday")},
      {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"), QStringLiteral("Thur"),
       QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun")},
  };
  return set;
}

const StringSet& zhCn() {
  static const StringSet set{
      QStringLiteral("确定"),
      QStringLiteral("取消"),
      {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("05"),
       QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("10"),
       QStringLiteral("11"), QStringLiteral("12")},
      {},
      {QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"), QStringLiteral("星期四"),
       QStringLiteral("星期五"), QStringLiteral("星期六"), QStringLiteral("星期日")},
      {QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"), QStringLiteral("周四"),
       QStringLiteral("周五"), QStringLiteral("周六"), QStringLiteral("周日")},
  };
  return set;
}

// The locale's set; English when it has none.
const StringSet& setOf(core::DateTimePickerLocale locale) {
  return locale == core::DateTimePickerLocale::zh_cn ? zhCn() : enUs();
}

}  // namespace

QString DatePickerI18n::getLocaleDone(core::DateTimePickerLocale locale) {
  const QString& done = setOf(locale).done;
  return done.isEmpty() ? enUs().done : done;
}

QString DatePickerI18n::getLocaleCancel(core::DateTimePickerLocale locale) {
  const QString& cancel = setOf(locale).cancel;
  return cancel.isEmpty() ? enUs().cancel : cancel;
}

QStringList DatePickerI18n::getLocaleMonths(core::DateTimePickerLocale locale, bool isFull) {
  const StringSet& set = setOf(locale);
  if (isFull) return set.months.isEmpty() ? enUs().months : set.months;
  return set.monthsShort.size() == 12 ? set.monthsShort : enUs().monthsShort;
}

QStringList DatePickerI18n::getLocaleWeeks(core::DateTimePickerLocale locale, bool isFull) {
  const StringSet& set = setOf(locale);
  if (isFull) return set.weeksFull.isEmpty() ? enUs().weeksFull : set.weeksFull;
  if (!set.weeksShort.isEmpty()) return set.weeksShort;
  if (!set.weeksFull.isEmpty()) {
    QStringList cut;
    for (const QString& name : set.weeksFull) cut.append(name.left(3));
    return cut;
  }
  return enUs().weeksShort;
}

}  // namespace qorvi::ui
