#include "app/module/utils/watchlist/models/watchlist_models.h"

#include "app/providers/l10n/l10n_provider.h"

#include <QHash>
#include <functional>

namespace qorvi::module::watchlist {

namespace {

QString& pinnedCountryCode() {
  static QString code;
  return code;
}

void combine(size_t& seed, size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }

[[noreturn]] void fail(const std::string& what) { throw WatchlistDecodeError(what); }

std::optional<QString> optText(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) fail(std::string(key) + " is not a text");
  return json::qstr(*it);
}

template <class T>
std::optional<T> optInt(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return std::nullopt;
  if (!it->is_number_integer()) fail(std::string(key) + " is not an integer");
  return it->get<T>();
}

Json optJson(const std::optional<QString>& text) { return text ? json::str(*text) : Json(nullptr); }

const char* kindText(GroupAssetInfoEnum kind) {
  switch (kind) {
    case GroupAssetInfoEnum::stock: return "STOCK";
    case GroupAssetInfoEnum::fund: return "FUND";
    case GroupAssetInfoEnum::mix: return "MIX";
    case GroupAssetInfoEnum::empty: break;
  }
  return "BLANK";
}

}  // namespace

QStringList upperCased(const QStringList& keys) {
  QStringList out;
  out.reserve(keys.size());
  for (const QString& k : keys) out.append(k.toUpper());
  return out;
}

bool containAssetId(const QStringList& keys, const QString& assetId) {
  for (const QString& k : keys) {
    if (k.compare(assetId, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

Json textListJson(const QStringList& texts) {
  Json out = Json::array();
  for (const QString& t : texts) out.push_back(json::str(t));
  return out;
}

QStringList textListOf(const Json& list) {
  QStringList out;
  if (!list.is_array()) return out;
  for (const Json& e : list) {
    if (e.is_string()) out.append(json::qstr(e));
  }
  return out;
}

void from_json(const Json& json, WatchlistGroup& out) { out = WatchlistGroup::fromJson(json); }
void from_json(const Json& json, WatchlistAsset& out) { out = WatchlistAsset::fromJson(json); }
void from_json(const Json& json, AssetStatus& out) { out = AssetStatus::fromJson(json); }
void from_json(const Json& json, Recommend& out) { out = Recommend::fromJson(json); }

QString normalizedCountryCode(const QString& countryCode) {
  static const QHash<QString, QString> kOld = {
      {QStringLiteral("BU"), QStringLiteral("MM")}, {QStringLiteral("DD"), QStringLiteral("DE")},
      {QStringLiteral("FX"), QStringLiteral("FR")}, {QStringLiteral("TP"), QStringLiteral("TL")},
      {QStringLiteral("YD"), QStringLiteral("YE")}, {QStringLiteral("ZR"), QStringLiteral("CD")}};
  const QString upper = countryCode.toUpper();
  return kOld.value(upper, upper);
}

QString displayCountryCode() {
  if (!pinnedCountryCode().isEmpty()) return pinnedCountryCode();
  return normalizedCountryCode(l10n::L10nProvider::shared().locale().countryCode);
}

void setDisplayCountryCodeForTesting(const QString& countryCode) { pinnedCountryCode() = countryCode; }

QString WatchlistGroup::groupName() const {
  const QString country = displayCountryCode();
  const std::optional<QString>* localised = nullptr;
  if (country == u"HK") {
    localised = &groupNameHant;
  } else if (country == u"CN") {
    localised = &groupNameCn;
  } else if (country == u"US") {
    localised = &groupNameUs;
  }
  if (localised && *localised) return **localised;
  return storedName.value_or(QString());
}

WatchlistGroup WatchlistGroup::copyWith(std::optional<QStringList> newAssets, std::optional<int> newCount,
                                        std::optional<GroupAssetInfoEnum> kind, std::optional<QString> name) const {
  WatchlistGroup out = *this;
  if (newAssets) out.assets = std::move(*newAssets);
  if (newCount) out.count = *newCount;
  if (kind) out.groupAsset = *kind;
  if (name) out.storedName = std::move(*name);
  return out;
}

WatchlistGroup WatchlistGroup::fromJson(const Json& json) {
  if (!json.is_object()) fail("a group is not a map");
  WatchlistGroup g;
  g.count = optInt<int>(json, "count").value_or(0);
  g.groupId = optInt<int>(json, "groupId").value_or(0);
  g.storedName = optText(json, "groupName");
  g.groupNameCn = optText(json, "groupNameCn");
  g.groupNameHant = optText(json, "groupNameHant");
  g.groupNameUs = optText(json, "groupNameUs");
  if (const std::optional<int> type = optInt<int>(json, "groupType")) {
    if (*type == 0) {
      g.groupType = GroupType::system;
    } else if (*type == 1) {
      g.groupType = GroupType::custom;
    } else {
      fail("unknown groupType " + std::to_string(*type));
    }
  }
  if (const std::optional<QString> kind = optText(json, "groupAssetInfoEnum")) {
    if (*kind == u"STOCK") {
      g.groupAsset = GroupAssetInfoEnum::stock;
    } else if (*kind == u"FUND") {
      g.groupAsset = GroupAssetInfoEnum::fund;
    } else if (*kind == u"BLANK") {
      g.groupAsset = GroupAssetInfoEnum::empty;
    } else if (*kind == u"MIX") {
      g.groupAsset = GroupAssetInfoEnum::mix;
    } else {
      fail("unknown groupAssetInfoEnum " + kind->toStdString());
    }
  }
  const auto assets = json.find("assets");
  if (assets != json.end() && !assets->is_null()) {
    if (!assets->is_array()) fail("assets is not a list");
    for (const Json& a : *assets) {
      if (!a.is_string()) fail("an asset is not a text");
      g.assets.append(json::qstr(a));
    }
  }
  return g;
}

Json WatchlistGroup::toJson() const {
  Json assetsJson = Json::array();
  for (const QString& a : assets) assetsJson.push_back(json::str(a));
  return Json{{"count", count},
              {"groupId", groupId},
              {"groupName", json::str(groupName())},
              {"groupNameCn", optJson(groupNameCn)},
              {"groupNameHant", optJson(groupNameHant)},
              {"groupNameUs", optJson(groupNameUs)},
              {"groupType", groupType == GroupType::system ? 0 : 1},
              {"groupAssetInfoEnum", kindText(groupAsset)},
              {"assets", std::move(assetsJson)}};
}

bool operator==(const WatchlistGroup& a, const WatchlistGroup& b) {
  if (a.count != b.count || a.groupId != b.groupId || a.groupType != b.groupType || a.groupAsset != b.groupAsset ||
      a.assets.size() != b.assets.size()) {
    return false;
  }
  for (qsizetype i = 0; i < a.assets.size(); ++i) {
    if (a.assets[i].compare(b.assets[i], Qt::CaseInsensitive) != 0) return false;
  }
  return a.groupName() == b.groupName();
}

size_t WatchlistGroup::hash() const {
  size_t seed = 0;
  combine(seed, std::hash<int>{}(count));
  combine(seed, std::hash<int>{}(groupId));
  combine(seed, qHash(groupName()));
  combine(seed, std::hash<int>{}(static_cast<int>(groupType)));
  combine(seed, std::hash<int>{}(static_cast<int>(groupAsset)));
  size_t assetsSeed = 0;
  for (const QString& a : assets) combine(assetsSeed, qHash(a.toUpper()));
  combine(seed, assetsSeed);
  return seed;
}

QString WatchlistAsset::asset() const {
  const QString id = assetId.value_or(QString());
  if (delistDateStr && !delistDateStr->isEmpty()) return id + QStringLiteral("_tuishi_") + *delistDateStr;
  return id;
}

WatchlistAsset WatchlistAsset::fromJson(const Json& json) {
  if (!json.is_object()) fail("an entry is not a map");
  return WatchlistAsset{optInt<qint64>(json, "id"), optText(json, "assetId"), optInt<int>(json, "groupId"),
                        optText(json, "delistDateStr")};
}

Json WatchlistAsset::toJson() const {
  return Json{{"id", id ? Json(*id) : Json(nullptr)},
              {"assetId", optJson(assetId)},
              {"groupId", groupId ? Json(*groupId) : Json(nullptr)},
              {"delistDateStr", optJson(delistDateStr)}};
}

WatchlistData WatchlistData::defaults() {
  const auto group = [](int id, const QString& name, std::optional<QString> hant, GroupAssetInfoEnum kind) {
    WatchlistGroup g;
    g.groupId = id;
    g.storedName = name;
    g.groupNameHant = std::move(hant);
    g.groupType = GroupType::system;
    g.groupAsset = kind;
    return g;
  };
  WatchlistData d;
  d.isDefault = true;
  d.groups = {group(kAllGroupId, QStringLiteral("全部"), QStringLiteral("全部"), GroupAssetInfoEnum::stock),
              group(kHkGroupId, QStringLiteral("港股"), QStringLiteral("港股"), GroupAssetInfoEnum::stock),
              group(kUsGroupId, QStringLiteral("美股"), QStringLiteral("美股"), GroupAssetInfoEnum::stock),
              group(kAShareGroupId, QStringLiteral("沪深"), QStringLiteral("滬深"), GroupAssetInfoEnum::stock),
              group(kFundGroupId, QStringLiteral("基金"), std::nullopt, GroupAssetInfoEnum::fund)};
  return d;
}

WatchlistData WatchlistData::fromJson(const Json& json) {
  if (!json.is_object()) fail("the watchlist is not a map");
  WatchlistData d;
  const auto groups = json.find("groups");
  if (groups != json.end() && !groups->is_null()) {
    if (!groups->is_array()) fail("groups is not a list");
    for (const Json& g : *groups) d.groups.push_back(WatchlistGroup::fromJson(g));
  }
  return d;
}

Json WatchlistData::toJson() const {
  Json list = Json::array();
  for (const WatchlistGroup& g : groups) list.push_back(g.toJson());
  return Json{{"groups", std::move(list)}};
}

size_t WatchlistData::hash() const {
  size_t seed = std::hash<bool>{}(isDefault);
  size_t groupsSeed = 0;
  for (const WatchlistGroup& g : groups) combine(groupsSeed, g.hash());
  combine(seed, groupsSeed);
  return seed;
}

AssetStatus AssetStatus::fromJson(const Json& json) {
  if (!json.is_object()) fail("a status is not a map");
  return AssetStatus{optText(json, "assetId"), optInt<int>(json, "status")};
}

Recommend Recommend::fromJson(const Json& json) {
  if (!json.is_object()) fail("a recommendation is not a map");
  return Recommend{optText(json, "assetId"), optText(json, "assetName")};
}

}  // namespace qorvi::module::watchlist
