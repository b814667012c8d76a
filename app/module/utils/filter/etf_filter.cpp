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
