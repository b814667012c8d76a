#include "app/module/utils/filter/etf_filter.h"

#include <cmath>

namespace qorvi::module::etf {

namespace {

// NaN clears a bound, any other number replaces it, absent keeps it.
void applyBound(std::optional<double>& field, const std::optional<double>& change) {
  if (!change) return;
  field = std::isnan(*change) ? std::nullopt : change;
}

bool isIdNameObject(const Json& json) {
  return json.is_object() && json.contains("id") && json["id"].is_number_integer() && json.contains("name") &&
         json["name"].is_string();
}

}  // namespace

void appendFilterBody(Json& body, const FilterParams& filter) {
  const auto all = [](const QString& v) { return v == QLatin1String("all"); };
  const auto one = [](const QString& v) { return Json::array({v.toStdString()}); };
  if (!all(filter.area)) body["areas"] = one(filter.area);
  if (!all(filter.direction)) body["directions"] = one(filter.direction);
  body["expenseRateLow"] = filter.expenseRateLow ? Json(*filter.expenseRateLow) : Json(0);
  body["expenseRateHigh"] = filter.expenseRateHigh ? Json(*filter.expenseRateHigh) : Json(100);
  body["totalAssetLow"] = filter.totalAssetLow ? Json(*filter.totalAssetLow * 1'000'000.0) : Json(0);
  body["totalAssetHigh"] =
      filter.totalAssetHigh ? Json(*filter.totalAssetHigh * 1'000'000.0) : Json(kDefaultTotalAssetHigh);
  if (!all(filter.issuer)) body["issuers"] = one(filter.issuer);
  if (!all(filter.category)) body["etfCategories"] = one(filter.category);
  if (!all(filter.underlying)) {
    bool ok = false;
    const int code = filter.underlying.toInt(&ok);
    if (ok) body["underlyings"] = Json::array({code});
  }
}

FilterParams FilterParams::copyWith(const FilterChanges& c) const {
  FilterParams p = *this;
  if (c.area) p.area = *c.area;
  if (c.direction) p.direction = *c.direction;
  if (c.category) p.category = *c.category;
  if (c.issuer) p.issuer = *c.issuer;
  if (c.underlying) p.underlying = *c.underlying;
  applyBound(p.expenseRateHigh, c.expenseRateHigh);
  applyBound(p.expenseRateLow, c.expenseRateLow);
  applyBound(p.totalAssetHigh, c.totalAssetHigh);
  applyBound(p.totalAssetLow, c.totalAssetLow);
  return p;
}

std::optional<Issuer> Issuer::fromJson(const Json& json) {
  if (!json.is_object() || !json.contains("symbol") || !json["symbol"].is_string() || !json.contains("name") ||
      !json["name"].is_string()) {
    return std::nullopt;
  }
  return Issuer{json::qstr(json["symbol"]), json::qstr(json["name"])};
}

Json Issuer::toJson() const { return Json{{"symbol", symbol.toStdString()}, {"name", name.toStdString()}}; }

std::optional<Area> Area::fromJson(const Json& json) {
  if (!isIdNameObject(json)) return std::nullopt;
  return Area{json["id"].get<qint64>(), json::qstr(json["name"])};
}

Json Area::toJson() const { return Json{{"id", id}, {"name", name.toStdString()}}; }

std::optional<Direction> Direction::fromJson(const Json& json) {
  if (!isIdNameObject(json)) return std::nullopt;
  return Direction{json["id"].get<qint64>(), json::qstr(json["name"])};
}

Json Direction::toJson() const { return Json{{"id", id}, {"name", name.toStdString()}}; }

}  // namespace qorvi::module::etf
