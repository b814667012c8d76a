#include "app/module/utils/base/formatter.h"

#include "app/module/utils/base/phone_string.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace qorvi::module {

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isAsciiAlnum(QChar c) {
  return isAsciiDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

template <class Pred>
bool all(const QString& text, Pred pred) {
  return std::all_of(text.cbegin(), text.cend(), pred);
}

// The selection of `value` as [start, end], an unset one at the end.
std::pair<int, int> selectionOf(const TextEditingValue& value) {
  const int size = int(value.text.size());
  if (value.selectionBase < 0 || value.selectionExtent < 0) return {size, size};
  const int a = std::clamp(value.selectionBase, 0, size);
  const int b = std::clamp(value.selectionExtent, 0, size);
  return {std::min(a, b), std::max(a, b)};
}

// "123456789" -> "123,456,789".
QString groupThousands(const QString& digits) {
  QString out;
  const int n = int(digits.size());
  out.reserve(n + n / 3);
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out.append(u',');
    out.append(digits[i]);
  }
  return out;
}

TextEditingValue phoneEdit(const TextEditingValue& oldValue, const QString& grouped, int maxDigits) {
  const QString digits = PhoneSplit::pure(grouped);
  if (digits.size() > maxDigits || !all(digits, isAsciiDigit)) return oldValue;
  return TextEditingValue::withCaret(grouped, int(grouped.size()));
}

bool isLineBreak(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

}  // namespace

int perceivedLength(const QString& text) {
  // Below the combining marks every code unit is one character, except CR
  // before LF.
  if (all(text, [](QChar c) { return c.unicode() < 0x300 && c != u'\r'; })) return int(text.size());
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int count = 0;
  while (finder.toNextBoundary() != -1) ++count;
  return count;
}

TextEditingValue DefaultFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                    const TextEditingValue& newValue) const {
  return all(newValue.text, isAsciiAlnum) ? newValue : oldValue;
}

TextEditingValue NumberFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                   const TextEditingValue& newValue) const {
  return all(newValue.text, isAsciiDigit) ? newValue : oldValue;
}

TextEditingValue PasswordFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                     const TextEditingValue& newValue) const {
  return newValue.text.size() <= 15 && all(newValue.text, isAsciiAlnum) ? newValue : oldValue;
}

TextEditingValue VerifyCodeFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                       const TextEditingValue& newValue) const {
  return newValue.text.size() <= 6 && all(newValue.text, isAsciiDigit) ? newValue : oldValue;
}

TextEditingValue LengthFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                   const TextEditingValue& newValue) const {
  if (newValue.text.isEmpty() || perceivedLength(newValue.text) <= _maxLength) return newValue;
  return oldValue;
}

CommonFormatter::CommonFormatter(std::optional<QString> pattern, std::optional<int> maxLength)
    : _maxLength(maxLength) {
  if (pattern) _pattern.emplace(*pattern);
}

TextEditingValue CommonFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                   const TextEditingValue& newValue) const {
  if (_pattern) return _pattern->match(newValue.text).hasMatch() ? newValue : oldValue;
  if (_maxLength) return perceivedLength(newValue.text) <= *_maxLength ? newValue : oldValue;
  return oldValue;
}

bool DoubleFormatter::accepts(const QString& text) const {
  const QString sign = _positiveOnly ? QString() : QStringLiteral("-?");
  // Digits, with one point at the end.
  const QRegularExpression typing(QStringLiteral("^(%1[0-9]*)\\.?$").arg(sign));
  if (typing.match(text).hasMatch()) return true;
  if (!_decimalDigits || *_decimalDigits <= 0) {
    const QRegularExpression decimals(QStringLiteral("^(%1[0-9]*)\\.[0-9]+$").arg(sign));
    return decimals.match(text).hasMatch();
  }
  const QRegularExpression limited(QStringLiteral("^(%1[0-9]*)\\.[0-9]{0,%2}$").arg(sign).arg(*_decimalDigits));
  return limited.match(text).hasMatch();
}

TextEditingValue DoubleFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                   const TextEditingValue& newValue) const {
  return accepts(newValue.text) ? newValue : oldValue;
}

TextEditingValue QuantityFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                     const TextEditingValue& newValue) const {
  const QString& n = newValue.text;
  if (n.isEmpty()) return TextEditingValue::withCaret(QString(), 0);
  QString r = n;
  r.remove(u',');
  const bool digitsOnly = all(r, isAsciiDigit);
  const bool valid = digitsOnly && !r.isEmpty() && r.size() <= 9 && r[0] != u'0';
  const auto [s, e] = selectionOf(oldValue);
  if (!valid) {
    // A leading zero: the previous text stays, selected up to the caret.
    if (digitsOnly && !r.isEmpty() && r[0] == u'0' && s == e) return {oldValue.text, 0, s};
    return oldValue;
  }
  const QString f = groupThousands(r);
  const QString& o = oldValue.text;
  const QStringView b = QStringView(o).left(s);
  const QStringView a = QStringView(o).mid(e);
  const int fromEnd = std::max(0, int(f.size() - a.size()));
  int p = 0;
  if (s == e) {
    p = fromEnd;
    if (b.endsWith(u',') && n.size() < o.size()) p = std::max(0, p - 1);
  } else {
    QStringView i(n);
    if (i.startsWith(b)) i = i.mid(b.size());
    if (i.endsWith(a)) i.chop(a.size());
    if (QStringView(o).mid(s, e - s) == u"," && i.isEmpty()) return TextEditingValue::withCaret(o, int(b.size()));
    p = i.isEmpty() ? int(b.size()) : fromEnd;
  }
  return TextEditingValue::withCaret(f, std::min(p, int(f.size())));
}

TextEditingValue CNPhoneFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                    const TextEditingValue& newValue) const {
  return phoneEdit(oldValue, PhoneSplit::split34(PhoneSplit::pure(newValue.text)), 11);
}

TextEditingValue IntlPhoneFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                      const TextEditingValue& newValue) const {
  return phoneEdit(oldValue, PhoneSplit::split4(PhoneSplit::pure(newValue.text)), _maxDigits);
}

TextEditingValue SingleLineFormatter::formatEditUpdate(const TextEditingValue&,
                                                       const TextEditingValue& newValue) const {
  if (!std::any_of(newValue.text.cbegin(), newValue.text.cend(), isLineBreak)) return newValue;
  // Each offset moves back by the breaks removed before it.
  auto shift = [&](int offset) {
    if (offset < 0) return offset;
    const int end = std::min(offset, int(newValue.text.size()));
    return offset - int(std::count_if(newValue.text.cbegin(), newValue.text.cbegin() + end, isLineBreak));
  };
  TextEditingValue out = newValue;
  out.text.removeIf(isLineBreak);
  out.selectionBase = shift(newValue.selectionBase);
  out.selectionExtent = shift(newValue.selectionExtent);
  out.composingBase = out.composingExtent = -1;
  return out;
}

TextInputFormatters suggestionFormattersByRegion(const std::optional<providers::NationCodeListElement>& region) {
  const QString code = region ? region->code : QString();
  std::shared_ptr<const TextInputFormatter> phone;
  if (code.isEmpty() || code == u"+86") {
    phone = std::make_shared<CNPhoneFormatter>();
  } else if (code == u"+852") {
    phone = std::make_shared<IntlPhoneFormatter>(8);
  } else {
    phone = std::make_shared<IntlPhoneFormatter>();
  }
  return {std::move(phone), std::make_shared<SingleLineFormatter>()};
}

TextInputFormatters suggestionFormattersCaptcha() {
  return {std::make_shared<LengthFormatter>(4), std::make_shared<SingleLineFormatter>()};
}

TextEditingValue applyFormatters(const TextInputFormatters& formatters, const TextEditingValue& oldValue,
                                 TextEditingValue newValue) {
  for (const auto& f : formatters) newValue = f->formatEditUpdate(oldValue, newValue);
  return newValue;
}

ui::InputFormatter asInputFormatter(std::shared_ptr<const TextInputFormatter> formatter) {
  return [formatter = std::move(formatter)](const QString& oldText, const QString& newText) {
    const int oldEnd = int(oldText.size());
    const int newEnd = int(newText.size());
    return formatter->formatEditUpdate({oldText, oldEnd, oldEnd}, {newText, newEnd, newEnd}).text;
  };
}

}  // namespace qorvi::module
