#include "app/core/utils/formatter/date_formatter.h"

#include "app/core/utils/date_time_utils.h"

namespace qorvi::core {

namespace {

bool isFieldLetter(QChar c) {
  switch (c.unicode()) {
    case u'y':
    case u'M':
    case u'd':
    case u'H':
    case u'h':
    case u'm':
    case u's':
    case u'S':
    case u'a': return true;
    default: return false;
  }
}

bool isNumericLetter(QChar c) { return isFieldLetter(c) && c != QLatin1Char('a'); }

QString padded(qint64 value, int width) {
  const QString digits = QString::number(value < 0 ? -value : value);
  return (value < 0 ? QStringLiteral("-") : QString()) + digits.rightJustified(width, QLatin1Char('0'));
}

}  // namespace

DateFormatter::DateFormatter(QString pattern, QString placeholder)
    : _pattern(std::move(pattern)), _placeholder(std::move(placeholder)) {
  // Runs of one field letter, quoted literals ('' is a quote), other characters literal.
  const QString& p = _pattern;
  for (qsizetype i = 0; i < p.size();) {
    const QChar c = p.at(i);
    if (isFieldLetter(c)) {
      qsizetype j = i;
      while (j < p.size() && p.at(j) == c) ++j;
      _tokens.append(Token{c, static_cast<int>(j - i), {}});
      i = j;
    } else if (c == QLatin1Char('\'')) {
      QString literal;
      qsizetype j = i + 1;
      if (j < p.size() && p.at(j) == QLatin1Char('\'')) {
        literal = QStringLiteral("'");
        j += 1;
      } else {
        while (j < p.size()) {
          if (p.at(j) == QLatin1Char('\'')) {
            if (j + 1 < p.size() && p.at(j + 1) == QLatin1Char('\'')) {
              literal += QLatin1Char('\'');
              j += 2;
              continue;
            }
            ++j;
            break;
          }
          literal += p.at(j++);
        }
      }
      _tokens.append(Token{QChar(), 0, literal});
      i = j;
    } else {
      if (!_tokens.isEmpty() && _tokens.last().letter.isNull()) {
        _tokens.last().literal += c;
      } else {
        _tokens.append(Token{QChar(), 0, QString(c)});
      }
      ++i;
    }
  }
}

QString DateFormatter::format(const std::optional<QDateTime>& dateTime) const {
  if (!dateTime || !dateTime->isValid()) return _placeholder;
  const QDate d = dateTime->date();
  const QTime t = dateTime->time();
  QString out;
  for (const Token& token : _tokens) {
    switch (token.letter.unicode()) {
      case 0: out += token.literal; break;
      case u'y':
        out += token.width == 2 ? padded(((d.year() % 100) + 100) % 100, 2) : padded(d.year(), token.width);
        break;
      case u'M': out += padded(d.month(), token.width); break;
      case u'd': out += padded(d.day(), token.width); break;
      case u'H': out += padded(t.hour(), token.width); break;
      case u'h': out += padded(t.hour() % 12 == 0 ? 12 : t.hour() % 12, token.width); break;
      case u'm': out += padded(t.minute(), token.width); break;
      case u's': out += padded(t.second(), token.width); break;
      case u'S': out += padded(t.msec(), 3).left(token.width).leftJustified(token.width, QLatin1Char('0')); break;
      case u'a': out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"); break;
      default: break;
    }
  }
  return out;
}

std::optional<QDateTime> DateFormatter::tryParse(const QString& text) const {
  qint64 year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, ms = 0;
  bool pm = false;
  bool twelveHour = false;
  qsizetype pos = 0;
  for (qsizetype k = 0; k < _tokens.size(); ++k) {
    const Token& token = _tokens.at(k);
    if (token.letter.isNull()) {
      if (text.mid(pos, token.literal.size()) != token.literal) return std::nullopt;
      pos += token.literal.size();
      continue;
    }
    if (token.letter == QLatin1Char('a')) {
      const QString marker = text.mid(pos, 2).toUpper();
      if (marker != QLatin1String("AM") && marker != QLatin1String("PM")) return std::nullopt;
      pm = marker == QLatin1String("PM");
      pos += 2;
      continue;
    }
    // A field followed directly by another numeric field takes exactly its
    // width; otherwise it takes every digit there is.
    const bool adjacent = k + 1 < _tokens.size() && isNumericLetter(_tokens.at(k + 1).letter);
    qsizetype end = pos;
    bool negative = false;
    if (token.letter == QLatin1Char('y') && end < text.size() && text.at(end) == QLatin1Char('-')) {
      negative = true;
      ++end;
    }
    const qsizetype digitsStart = end;
    while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128 &&
           (!adjacent || end - digitsStart < token.width)) {
      ++end;
    }
    if (end == digitsStart) return std::nullopt;
    const QString digits = text.mid(digitsStart, end - digitsStart);
    bool ok = false;
    qint64 value = digits.toLongLong(&ok);
    if (!ok) return std::nullopt;
    if (negative) value = -value;
    pos = end;
    switch (token.letter.unicode()) {
      case u'y': year = value; break;
      case u'M': month = value; break;
      case u'd': day = value; break;
      case u'H': hour = value; break;
      case u'h':
        hour = value;
        twelveHour = true;
        break;
      case u'm': minute = value; break;
      case u's': second = value; break;
      case u'S':
        // Digits of a fraction: "5" is 500 ms, "123456" is 123 ms.
        ms = QString(digits.left(3)).leftJustified(3, QLatin1Char('0')).toLongLong();
        break;
      default: break;
    }
  }
  if (twelveHour) hour = (hour % 12) + (pm ? 12 : 0);
  return normalizedDateTime(year, month, day, hour, minute, second, ms, Qt::LocalTime);
}

QDateTime DateFormatter::parse(const std::optional<QString>& text) const {
  if (!text) return QDateTime::fromMSecsSinceEpoch(0, Qt::LocalTime);
  auto parsed = tryParse(*text);
  if (!parsed) {
    throw FormatException(QStringLiteral("Trying to read %1 from %2").arg(_pattern, *text));
  }
  return *parsed;
}

const DateFormatter& DateFormatter::mm_dd() {
  static const DateFormatter f(QStringLiteral("MM-dd"));
  return f;
}
const DateFormatter& DateFormatter::minutes() {
  static const DateFormatter f(QStringLiteral("HH:mm"));
  return f;
}
const DateFormatter& DateFormatter::time() {
  static const DateFormatter f(QStringLiteral("HH:mm:ss"));
  return f;
}
const DateFormatter& DateFormatter::yyyy_MM_dd() {
  static const DateFormatter f(QStringLiteral("yyyy-MM-dd"));
  return f;
}
const DateFormatter& DateFormatter::yyyyMMdd() {
  static const DateFormatter f(QStringLiteral("yyyy/MM/dd"));
  return f;
}
const DateFormatter& DateFormatter::dateTime() {
  static const DateFormatter f(QStringLiteral("yyyy-MM-dd HH:mm"));
  return f;
}
const DateFormatter& DateFormatter::fullDateTime() {
  static const DateFormatter f(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return f;
}

}  // namespace qorvi::core
