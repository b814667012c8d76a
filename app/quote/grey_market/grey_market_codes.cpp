#include "app/quote/grey_market/grey_market_codes.h"

namespace qorvi::quote {

namespace {
const QString kHkSuffix = QStringLiteral(".hk");
}

QString toGreyMarketStockCode(const QString& code) {
  QStringView rest = code;
  if (rest.endsWith(kHkSuffix, Qt::CaseInsensitive)) {
    rest.chop(kHkSuffix.size());
  }
  qsizetype zeros = 0;
  while (zeros < rest.size() && rest[zeros] == u'0') {
    ++zeros;
  }
  return rest.mid(zeros).toString();
}

QString withHKMarket(const QString& code) {
  return code.endsWith(kHkSuffix, Qt::CaseInsensitive) ? code : code + kHkSuffix;
}

}  // namespace qorvi::quote
