#include "app/module/utils/handicap/handicap_level_item.h"

#include "app/core/utils/formatter/kilo_formatter.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/quote/cache/cache_manager.h"

namespace qorvi::module::handicap {

HandicapLevelItem HandicapLevelItem::of(const quote::OrderListElement* entry, bool separateBorders) {
  HandicapLevelItem item;
  item.separateBorders = separateBorders;
  if (!entry) return item;
  item.price = entry->price;
  item.volume = entry->volume;
  item.count = entry->number;
  return item;
}

int HandicapLevelItem::priceDigits(const QString& symbol) {
  const auto cached = quote::CacheManager::shared().getQuoteModel(symbol);
  return quotes::getPriceFloatByCode(symbol, cached.get());
}

QString HandicapLevelItem::priceText(int digits, std::optional<double> price) {
  if (!price || !std::isfinite(*price)) return QStringLiteral("--");
  return QString::number(*price, 'f', digits);
}

QString HandicapLevelItem::volumeText(std::optional<qint64> volume) {
  static const core::KiloFormatter formatter(core::KiloFormatter::Options{2, false, false});
  if (!volume) return QStringLiteral("--");
  return formatter.format(static_cast<double>(*volume));
}

QString HandicapLevelItem::countText(std::optional<qint64> count) {
  const QString inner = count ? QString::number(*count) : QStringLiteral("--");
  return QLatin1Char('(') + inner.rightJustified(3, QLatin1Char(' ')) + QLatin1Char(')');
}

namespace OrderHandicapLevelItemAdapter {

bool separateBorders(bool previous, bool hongKong, const quote::OrderListElement* old,
                     const quote::OrderListElement* fresh) {
  if (!hongKong) return true;
  const auto volumeOf = [](const quote::OrderListElement* e) { return e ? e->volume.value_or(0) : 0; };
  const auto countOf = [](const quote::OrderListElement* e) { return e ? e->number.value_or(0) : 0; };
  const qint64 a = volumeOf(fresh) - volumeOf(old);
  const qint64 c = countOf(fresh) - countOf(old);
  if (a == 0 && c == 0) return previous;
  if (a == 0 || c == 0) return true;
  return (a > 0) != (c > 0);
}

}  // namespace OrderHandicapLevelItemAdapter

}  // namespace qorvi::module::handicap
