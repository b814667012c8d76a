#include "app/quote/utils/string_extend.h"

namespace qorvi::quote {

MarketType StringExtend::market(const QString& symbol) {
  const qsizetype dot = symbol.lastIndexOf(u'.');
  return MarketTypeConvert::fromValue(dot < 0 ? QStringView(symbol) : QStringView(symbol).sliced(dot + 1));
}

QString StringExtend::assetCode(const QString& symbol) {
  const qsizetype dot = symbol.lastIndexOf(u'.');
  return dot > 0 ? symbol.left(dot) : symbol;
}

}  // namespace qorvi::quote
