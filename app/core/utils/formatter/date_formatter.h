// Date-times as text by a fixed pattern (yyyy year, MM month, dd day, HH hour
// 00-23, mm minute, ss second, SSS milliseconds; text in single quotes is
// literal), with "--" for a missing value.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <stdexcept>

namespace qorvi::core {

// A text that does not fit the formatter's pattern.
class FormatException final : public std::runtime_error {
public:
  explicit FormatException(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class DateFormatter final {
public:
  explicit DateFormatter(QString pattern, QString placeholder = QStringLiteral("--"));

  [[nodiscard]] const QString& pattern() const { return _pattern; }
  [[nodiscard]] const QString& placeholder() const { return _placeholder; }

  // The date-time's own fields (in its own zone) by the pattern; the
  // placeholder for nothing or an invalid date-time.
  [[nodiscard]] QString format(const std::optional<QDateTime>& dateTime) const;

  // The text read by the pattern as a local date-time, leniently: field values
  // that run over roll into the next unit and text after the last field is
  // ignored. Nothing gives the epoch instant (as local time). Throws
  // FormatException when the text does not fit the pattern.
  [[nodiscard]] QDateTime parse(const std::optional<QString>& text) const;
  // parse() without the exception: nothing when the text does not fit.
  [[nodiscard]] std::optional<QDateTime> tryParse(const QString& text) const;

  // Shared instances, created at first use.
  static const DateFormatter& mm_dd();         // "MM-dd"
  static const DateFormatter& minutes();       // "HH:mm"
  static const DateFormatter& time();          // "HH:mm:ss"
  static const DateFormatter& yyyy_MM_dd();    // "yyyy-MM-dd"
  static const DateFormatter& yyyyMMdd();      // "yyyy/MM/dd"
  static const DateFormatter& dateTime();      // "yyyy-MM-dd HH:mm"
  static const DateFormatter& fullDateTime();  // "yyyy-MM-dd HH:mm:ss"

private:
  struct Token {
    QChar letter;  // null for a literal
    int width = 0;
    QString literal;
  };

  QString _pattern;
  QString _placeholder;
  QList<Token> _tokens;
};

}  // namespace qorvi::core
