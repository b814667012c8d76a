#include "app/module/utils/ticks/statistics/statistics_overview.h"

#include "app/module/utils/ticks/statistics/statistics_details.h"

#include <stdexcept>

namespace qorvi::module::ticks {

StatisticsOverview StatisticsOverview::fromJson(const Json& map) {
  if (!map.is_object()) throw std::invalid_argument("statistics overview is not a map");
  StatisticsOverview o;
  if (const auto s = map.find("symbol"); s != map.end() && s->is_string()) o.symbol = json::qstr(*s);
  if (const auto d = map.find("date"); d != map.end() && d->is_string()) {
    const QDate date = QDate::fromString(json::qstr(*d).left(10), QStringLiteral("yyyy-MM-dd"));
    if (date.isValid()) o.date = date;
  }
  o.avgPrice = statisticsNumberOf(map, "avgPrice");
  o.totalNum = statisticsNumberOf(map, "totalNum");
  o.totalVolume = statisticsNumberOf(map, "totalVolume");
  o.totalBuyVolume = statisticsNumberOf(map, "totalBuyVolume");
  o.totalSellVolume = statisticsNumberOf(map, "totalSellVolume");
  o.totalNeutralVolume = statisticsNumberOf(map, "totalNeutralVolume");
  return o;
}

Json StatisticsOverview::toJson() const {
  return Json{{"symbol", symbol ? Json(symbol->toStdString()) : Json()},
              {"date", date ? Json(statisticsDateText(*date).toStdString()) : Json()},
              {"avgPrice", statisticsNumber(avgPrice)},
              {"totalNum", statisticsNumber(totalNum)},
              {"totalVolume", statisticsNumber(totalVolume)},
              {"totalBuyVolume", statisticsNumber(totalBuyVolume)},
              {"totalSellVolume", statisticsNumber(totalSellVolume)},
              {"totalNeutralVolume", statisticsNumber(totalNeutralVolume)}};
}

StatisticsOverview StatisticsOverview::zeros(const QString& symbol, QDate date) {
  StatisticsOverview o;
  o.symbol = symbol;
  if (date.isValid()) o.date = date;
  o.avgPrice = o.totalNum = o.totalVolume = o.totalBuyVolume = o.totalSellVolume = o.totalNeutralVolume = 0.0;
  return o;
}

}  // namespace qorvi::module::ticks
