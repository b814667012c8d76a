#include "app/widgets/date_picker/date_time_formatter.h"

#include "app/widgets/date_picker/i18n/date_picker_i18n.h"

#include <QRegularExpression>

namespace qorvi::ui {

namespace {

// A number with its letter: "XX" padded to two digits, else "X" bare; none
// when the text holds neither.
std::optional<QString> formatLetterNumber(int value, QString text, QChar letter) {
  const QString twice = QString(2, letter);
  if (text.contains(twice)) return text.replace(twice, QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')));
  if (text.contains(letter)) return text.replace(letter, QString::number(value));
  return std::nullopt;
}

// The value's entry of a 1-based name list, or its number when out of range.
QString pickerNameAt(const QStringList& names, int value) {
  return value >= 1 && value <= names.size() ? names.at(value - 1) : QString::number(value);
}

}  // namespace

QString DateTimeFormatter::formatDateTime(int value, const QString& format, core::DateTimePickerLocale locale) {
  if (format.isEmpty()) return QString::number(value);
  QString text = format;
  if (text.contains(QLatin1Char('y'))) {
    if (text.contains(QStringLiteral("yyyy"))) {
      text.replace(QStringLiteral("yyyy"), QString::number(value));
    } else if (text.contains(QStringLiteral("yy"))) {
      const QString digits = QString::number(value);
      text.replace(QStringLiteral("yy"), digits.size() <= 2 ? digits : digits.right(2));
    } else {
      return QString::number(value);
    }
  }
  if (text.contains(QLatin1Char('M'))) {
    if (text.contains(QStringLiteral("MMMM"))) {
      text.replace(QStringLiteral("MMMM"), pickerNameAt(DatePickerI18n::getLocaleMonths(locale), value));
    } else if (text.contains(QStringLiteral("MMM"))) {
      text.replace(QStringLiteral("MMM"), pickerNameAt(DatePickerI18n::getLocaleMonths(locale, false), value));
    } else if (std::optional<QString> n = formatLetterNumber(value, text, QLatin1Char('M'))) {
      text = *n;
    } else {
      return QString::number(value);
    }
  }
  for (QChar letter : {QLatin1Char('d'), QLatin1Char('E'), QLatin1Char('H'), QLatin1Char('m'), QLatin1Char('s')}) {
    if (!text.contains(letter)) continue;
    if (letter == QLatin1Char('E')) {
      if (text.contains(QStringLiteral("EEEE"))) {
        text.replace(QStringLiteral("EEEE"), pickerNameAt(DatePickerI18n::getLocaleWeeks(locale), value));
      } else {
        static const QRegularExpression runOfE(QStringLiteral("E+"));
        text.replace(runOfE, pickerNameAt(DatePickerI18n::getLocaleWeeks(locale, false), value));
      }
      continue;
    }
    std::optional<QString> n = formatLetterNumber(value, text, letter);
    if (!n) return QString::number(value);
    text = *n;
  }
  return text == format ? QString::number(value) : text;
}

QStringList DateTimeFormatter::splitDateFormat(const QString& format) {
  static const QRegularExpression separators(QStringLiteral("[|,\\-./_: ]+"));
  return format.split(separators, Qt::SkipEmptyParts);
}

}  // namespace qorvi::ui
