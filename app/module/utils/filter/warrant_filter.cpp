#include "app/module/utils/filter/warrant_filter.h"

#include <cmath>

namespace qorvi::module::warrant {

namespace {

void applyBound(std::optional<double>& field, const std::optional<double>& change) {
  if (!change) return;
  field = std::isnan(*change) ? std::nullopt : change;
}

std::optional<QString> textAt(const Json& json, const char* key) {
  if (!json.is_object() || !json.contains(key) || !json[key].is_string()) return std::nullopt;
  return json::qstr(json[key]);
}

}  // namespace

FilterParams FilterParams::copyWith(const FilterChanges& c) const {
  FilterParams p = *this;
  if (c.symbolId) p.symbolId = c.symbolId;
  if (c.types) p.types = *c.types;
  if (c.issuer) p.issuer = *c.issuer;
  if (c.date) p.date = *c.date;
  if (c.priceInOut) p.priceInOut = *c.priceInOut;
  if (c.status) p.status = *c.status;
  if (c.gearingRate) p.gearingRate = *c.gearingRate;
  applyBound(p.minPremium, c.minPremium);
  applyBound(p.maxPremium, c.maxPremium);
  applyBound(p.minRate, c.minRate);
  applyBound(p.maxRate, c.maxRate);
  return p;
}

Issuer Issuer::fromJson(const Json& json) { return Issuer{textAt(json, "symbol"), textAt(json, "name")}; }

Json Issuer::toJson() const {
  Json out = Json::object();
  out["symbol"] = symbol ? Json(symbol->toStdString()) : Json();
  out["name"] = name ? Json(name->toStdString()) : Json();
  return out;
}

}  // namespace qorvi::module::warrant
