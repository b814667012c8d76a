#include "app/module/utils/ticks/tick_key.h"

#include "app/core/utils/symbol_utils.h"

#include <QDateTime>

namespace qorvi::module::ticks {

namespace {

constexpr int kFullTimeLength = 19;  // "yyyy-MM-dd HH:mm:ss"

QDateTime parseTime(const QString& text) {
  QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!t.isValid()) t = QDateTime::fromString(text, Qt::ISODate);
  return t;
}

}  // namespace

bool isAStock(const QString& symbol) {
  const core::MarketType market = core::SymbolUtils::market(symbol);
  return market == core::MarketType::sh || market == core::MarketType::sz;
}

std::optional<QString> tickKey(const quote::TradeModel& tick, bool aStock) {
  if (!aStock) {
    if (!tick.tickerId) return std::nullopt;
    return QString::number(*tick.tickerId);
  }
  if (!tick.time) return std::nullopt;
  // Joined with a separator none of the parts contains.
  return *tick.time + QLatin1Char('|') + (tick.price ? QString::number(*tick.price, 'g', 12) : QString()) +
         QLatin1Char('|') + (tick.volume ? QString::number(*tick.volume) : QString()) + QLatin1Char('|') +
         tick.directionCode.value_or(QString());
}

int compareTickTime(const QString& a, const QString& b) {
  // The fixed form orders as its text: no parsing on the push path.
  if (a.size() == kFullTimeLength && b.size() == kFullTimeLength) {
    const int c = QStringView(a).compare(QStringView(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  const QDateTime ta = parseTime(a);
  const QDateTime tb = parseTime(b);
  return ta < tb ? -1 : (ta > tb ? 1 : 0);
}

}  // namespace qorvi::module::ticks
