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

QDate addMonthsOverflowing(const QDate& day, int months) {
  const int monthIndex = day.month() - 1 + months;
  const int year = day.year() + (monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12);
  const int month = ((monthIndex % 12) + 12) % 12 + 1;
  return QDate(year, month, 1).addDays(day.day() - 1);
}

void appendFilterBody(Json& body, const FilterParams& filter, const QDate& today) {
  const QString all = QStringLiteral("all");
  const auto dayText = [](const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")).toStdString(); };
  Json types = Json::array();
  if (filter.types.isEmpty() || filter.types.first() != all) {
    for (const QString& type : filter.types) types.push_back(type.toStdString());
  }
  body["types"] = std::move(types);
  if (filter.issuer != all) body["issuers"] = Json::array({filter.issuer.toStdString()});
  if (filter.date != all) {
    const auto plus = [&](int months) { return dayText(addMonthsOverflowing(today, months)); };
    std::string start;
    std::string end;
    if (filter.date == u"3") {
      start = "1900-01-01";
      end = plus(3);
    } else if (filter.date == u"3-6") {
      start = plus(3);
      end = plus(6);
    } else if (filter.date == u"6-12") {
      start = plus(6);
      end = plus(12);
    } else {
      start = plus(12);
      end = "3000-01-01";
    }
    body["maturityStartDate"] = start;
    body["maturityEndDate"] = end;
  }
  if (filter.priceInOut != all) {
    bool ok = false;
    const int moneyness = filter.priceInOut.toInt(&ok);
    if (ok) body["moneyness"] = moneyness;
  }
  if (filter.gearingRate == u"-1") {
    body["gearingRateHigh"] = 1;
  } else if (filter.gearingRate == u"1-5") {
    body["gearingRateLow"] = 1;
    body["gearingRateHigh"] = 5;
  } else if (filter.gearingRate == u"5-10") {
    body["gearingRateLow"] = 5;
    body["gearingRateHigh"] = 10;
  } else if (filter.gearingRate == u"10-") {
    body["gearingRateLow"] = 10;
  }
  body["status"] = filter.status.toStdString();
  if (filter.minPremium) body["premiumLow"] = *filter.minPremium;
  if (filter.maxPremium) body["premiumHigh"] = *filter.maxPremium;
  if (filter.minRate) body["outstandingRateLow"] = *filter.minRate;
  if (filter.maxRate) body["outstandingRateHigh"] = *filter.maxRate;
}

}  // namespace qorvi::module::warrant
