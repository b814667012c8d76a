#include "app/module/utils/formatter.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace qorvi::module {

int perceivedLength(const QString& text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int count = 0;
  while (finder.toNextBoundary() != -1) ++count;
  return count;
}

TextEditingValue LengthFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                   const TextEditingValue& newValue) const {
  if (newValue.text.isEmpty() || perceivedLength(newValue.text) <= _maxLength) return newValue;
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

ui::InputFormatter asInputFormatter(std::shared_ptr<const TextInputFormatter> formatter) {
  return [formatter = std::move(formatter)](const QString& oldText, const QString& newText) {
    const int oldEnd = int(oldText.size());
    const int newEnd = int(newText.size());
    return formatter->formatEditUpdate({oldText, oldEnd, oldEnd}, {newText, newEnd, newEnd}).text;
  };
}

}  // namespace qorvi::module
