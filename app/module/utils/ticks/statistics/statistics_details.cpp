#include "app/module/utils/ticks/statistics/statistics_details.h"

#include <cmath>
#include <stdexcept>

namespace qorvi::module::ticks {

QString statisticsDateText(QDate date) {
  return QStringLiteral("%1-%2-%3")
      .arg(date.year(), 4, 10, QLatin1Char('0'))
      .arg(date.month(), 2, 10, QLatin1Char('0'))
      .arg(date.day(), 2, 10, QLatin1Char('0'));
}

Json statisticsNumber(const std::optional<double>& value) {
  if (!value) return Json();
  const double v = *value;
  // Volumes and counts come whole; they go back whole.
  if (std::isfinite(v) && std::floor(v) == v && std::fabs(v) < 9.0e15) return static_cast<std::int64_t>(v);
  return v;
}

std::optional<double> statisticsNumberOf(const Json& map, const char* key) {
  const auto it = map.find(key);
  if (it == map.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

StatisticsDetails StatisticsDetails::fromJson(const Json& map) {
  if (!map.is_object()) throw std::invalid_argument("statistics level is not a map");
  const auto dateIt = map.find("date");
  if (dateIt == map.end() || !dateIt->is_string()) throw std::invalid_argument("statistics level without a date");
  const QDate date = QDate::fromString(json::qstr(*dateIt).left(10), QStringLiteral("yyyy-MM-dd"));
  if (!date.isValid()) throw std::invalid_argument("statistics level with a bad date");
  StatisticsDetails d;
  if (const auto s = map.find("symbol"); s != map.end() && s->is_string()) d.symbol = json::qstr(*s);
  d.date = date;
  d.price = statisticsNumberOf(map, "price");
  d.buyVolume = statisticsNumberOf(map, "buyVolume");
  d.sellVolume = statisticsNumberOf(map, "sellVolume");
  d.neutralVolume = statisticsNumberOf(map, "neutralVolume");
  d.volume = statisticsNumberOf(map, "volume");
  d.buyPercent = statisticsNumberOf(map, "buyPercent");
  d.sellPercent = statisticsNumberOf(map, "sellPercent");
  d.neutralPercent = statisticsNumberOf(map, "neutralPercent");
  d.totalPercent = statisticsNumberOf(map, "totalPercent");
  return d;
}

Json StatisticsDetails::toJson() const {
  return Json{{"symbol", symbol ? Json(symbol->toStdString()) : Json()},
              {"date", statisticsDateText(date).toStdString()},
              {"price", statisticsNumber(price)},
              {"buyVolume", statisticsNumber(buyVolume)},
              {"sellVolume", statisticsNumber(sellVolume)},
              {"neutralVolume", statisticsNumber(neutralVolume)},
              {"volume", statisticsNumber(volume)},
              {"buyPercent", statisticsNumber(buyPercent)},
              {"sellPercent", statisticsNumber(sellPercent)},
              {"neutralPercent", statisticsNumber(neutralPercent)},
              {"totalPercent", statisticsNumber(totalPercent)}};
}

}  // namespace qorvi::module::ticks
