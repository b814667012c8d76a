#include "app/core/profile/app_profile.h"

#include "app_core/log/qorv_log.h"

#include <stdexcept>

namespace qorvi::profile {

namespace {

struct DecodeFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::optional<bool> flag(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (!it->is_boolean()) throw DecodeFailure(key);
  return it->get<bool>();
}

void putFlag(Json& out, const char* key, const std::optional<bool>& value) {
  out[key] = value ? Json(*value) : Json();
}

std::optional<Level> levelOf(const Json& object, const char* key, QString* error) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  const QString name = it->is_string() ? QString::fromStdString(it->get<std::string>())
                                       : QString::fromStdString(it->dump());
  if (const auto level = utils::enumByName<Level>(name)) return level;
  QStringList names;
  for (const Level l : utils::enumValues<Level>()) {
    names << QString::fromLatin1(utils::enumName(l).data(), static_cast<qsizetype>(utils::enumName(l).size()));
  }
  *error = QLatin1Char('`') + name + QStringLiteral("` is not one of the supported values: ") +
           names.join(QStringLiteral(", "));
  return std::nullopt;
}

Level smaller(Level saved, Level requested) { return depth(requested) < depth(saved) ? requested : saved; }

}  // namespace

int depth(Level level) {
  switch (level) {
    case Level::one: return 1;
    case Level::five: return 5;
    case Level::ten: return 10;
    case Level::fourty: return 40;
  }
  return 1;
}

Json WatchlistSort::toJson() const {
  Json out = Json::object();
  out["direction"] = core::storedText(direction).toStdString();
  out["field"] = field ? Json(core::storedText(*field).toStdString()) : Json();
  return out;
}

WatchlistProfile WatchlistProfile::defaultValue() {
  return WatchlistProfile{false, false, false, false, std::vector<WatchlistSort>{}};
}

WatchlistProfile WatchlistProfile::merge(const WatchlistProfile& other) const {
  WatchlistProfile out = *this;
  if (other.isTimeSharingHidden) out.isTimeSharingHidden = other.isTimeSharingHidden;
  if (other.isChangeBackgroundHidden) out.isChangeBackgroundHidden = other.isChangeBackgroundHidden;
  if (other.isTagHidden) out.isTagHidden = other.isTagHidden;
  if (other.isAutomaticSort) out.isAutomaticSort = other.isAutomaticSort;
  if (other.sort) out.sort = other.sort;
  return out;
}

Json WatchlistProfile::toJson() const {
  Json out = Json::object();
  putFlag(out, "isTimeSharingHidden", isTimeSharingHidden);
  putFlag(out, "isChangeBackgroundHidden", isChangeBackgroundHidden);
  putFlag(out, "isTagHidden", isTagHidden);
  putFlag(out, "isAutomaticSort", isAutomaticSort);
  if (sort) {
    Json list = Json::array();
    for (const WatchlistSort& s : *sort) list.push_back(s.toJson());
    out["sort"] = std::move(list);
  } else {
    out["sort"] = Json();
  }
  return out;
}

WatchlistProfile WatchlistProfile::fromJson(const Json& json) {
  if (!json.is_object()) return {};
  try {
    WatchlistProfile p;
    p.isTimeSharingHidden = flag(json, "isTimeSharingHidden");
    p.isChangeBackgroundHidden = flag(json, "isChangeBackgroundHidden");
    p.isTagHidden = flag(json, "isTagHidden");
    p.isAutomaticSort = flag(json, "isAutomaticSort");
    const auto it = json.find("sort");
    if (it != json.end() && !it->is_null()) {
      if (!it->is_array()) throw DecodeFailure("sort");
      std::vector<WatchlistSort> sorts;
      for (const Json& entry : *it) {
        if (!entry.is_object()) throw DecodeFailure("sort entry");
        WatchlistSort s;
        const auto direction = entry.find("direction");
        if (direction != entry.end() && !direction->is_null()) {
          if (!direction->is_string()) throw DecodeFailure("direction");
          const auto d = utils::enumByName<core::SortDirection>(direction->get<std::string>().c_str());
          if (!d) throw DecodeFailure("direction");
          s.direction = *d;
        }
        const auto field = entry.find("field");
        if (field != entry.end() && !field->is_null()) {
          if (!field->is_string()) throw DecodeFailure("field");
          s.field = utils::enumByName<core::SortField>(field->get<std::string>().c_str());
          if (!s.field) throw DecodeFailure("field");
        }
        sorts.push_back(s);
      }
      p.sort = std::move(sorts);
    }
    return p;
  } catch (const DecodeFailure&) {
    return {};
  }
}

Level AppProfile::getHandicapLevel(core::MarketType market, Level requested) const {
  switch (market) {
    case core::MarketType::hk: return smaller(hkHandicapLevel, requested);
    case core::MarketType::us: return smaller(usHandicapLevel, requested);
    case core::MarketType::sh:
    case core::MarketType::sz: return smaller(aHandicapLevel, requested);
    case core::MarketType::unknown: break;
  }
  return requested;
}

Level AppProfile::getHKBrokenLevel(core::MarketType market, Level requested) const {
  return market == core::MarketType::hk ? smaller(hkBrokerLevel, requested) : requested;
}

Json AppProfile::toJson() const {
  auto name = [](Level l) { return std::string(utils::enumName(l)); };
  Json out = Json::object();
  out["hkHandicapLevel"] = name(hkHandicapLevel);
  out["usHandicapLevel"] = name(usHandicapLevel);
  out["aHandicapLevel"] = name(aHandicapLevel);
  out["hkBrokerLevel"] = name(hkBrokerLevel);
  out["watchlist"] = watchlist.toJson();
  return out;
}

DecodedProfile AppProfile::decode(const Json& json) {
  if (!json.is_object()) return {std::nullopt, QStringLiteral("the stored profile is not a JSON object")};
  AppProfile p;
  QString error;
  const std::pair<const char*, Level*> levels[] = {{"hkHandicapLevel", &p.hkHandicapLevel},
                                                   {"usHandicapLevel", &p.usHandicapLevel},
                                                   {"aHandicapLevel", &p.aHandicapLevel},
                                                   {"hkBrokerLevel", &p.hkBrokerLevel}};
  for (const auto& [key, target] : levels) {
    if (const auto level = levelOf(json, key, &error)) *target = *level;
    if (!error.isEmpty()) return {std::nullopt, error};
  }
  const auto watchlist = json.find("watchlist");
  if (watchlist != json.end() && !watchlist->is_null()) p.watchlist = WatchlistProfile::fromJson(*watchlist);
  return {p, {}};
}

AppProfile AppProfile::fromStoredText(const std::optional<QString>& text) {
  if (!text) return {};
  const auto json = json::parse(text->toUtf8());
  const DecodedProfile decoded = json ? decode(*json) : DecodedProfile{std::nullopt, QStringLiteral("the stored profile is not JSON")};
  if (decoded.profile) return *decoded.profile;
  app_core::QORVLog::warning(QStringLiteral("quote.appProfile unusable, defaults apply: ") + decoded.error);
  return {};
}

}  // namespace qorvi::profile
