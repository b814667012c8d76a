#include "app/providers/fund_manager/fund_number_extensions.h"

#include "decimal/decimal.h"

#include <QRegularExpression>

namespace qorvi::providers {

int NumExtension::checkDecimal(const QString& text) {
  static const QRegularExpression decimalNumber(QStringLiteral("\\d+\\.\\d+"));
  if (!decimalNumber.match(text).hasMatch()) return 0;
  const qsizetype point = text.indexOf(u'.');
  const qsizetype next = text.indexOf(u'.', point + 1);
  return int((next < 0 ? text.size() : next) - point - 1);
}

double DoubleExtension::truncatedDecimal(double value, int decimalCount) {
  const std::optional<Decimal> exact = Decimal::fromDouble(value);
  if (!exact) return value;
  return exact->truncate(decimalCount).toDouble();
}

}  // namespace qorvi::providers
