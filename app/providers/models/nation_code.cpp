#include "app/providers/models/nation_code.h"

#include "app/core/utils/safe_convert.h"

#include <stdexcept>

namespace qorvi::providers {

NationCodeListElement NationCodeListElement::fromJson(const Json& json) {
  NationCodeListElement e;
  e.code = core::asString(json, "code", QString());
  e.nation = core::asString(json, "nation", QString());
  e.pinyin = core::asString(json, "pinyin", QString());
  return e;
}

Json NationCodeListElement::toJson() const {
  Json out = Json::object();
  out["code"] = json::str(code);
  out["nation"] = json::str(nation);
  out["pinyin"] = json::str(pinyin);
  return out;
}

NationCodeListElement NationCodeListElement::defaultRegion() {
  return NationCodeListElement{QStringLiteral("+86"), QStringLiteral("中国内地"), QStringLiteral("zhong guo nei di"),
                               std::nullopt, false};
}

namespace {

QList<NationCodeListElement> regionsOf(const Json& list, const QString& tag) {
  QList<NationCodeListElement> out;
  if (list.is_null()) return out;
  if (!list.is_array()) throw std::runtime_error("area: a region list is not a list");
  for (const Json& item : list) {
    if (!item.is_object()) throw std::runtime_error("area: a region is not a map");
    NationCodeListElement e = NationCodeListElement::fromJson(item);
    e.tag = tag;
    out.append(std::move(e));
  }
  return out;
}

}  // namespace

Area Area::fromJson(const Json& json) {
  if (!json.is_object()) throw std::runtime_error("area: not a map");
  Area a;
  a.usualList = regionsOf(json.value("usualList", Json(nullptr)), QStringLiteral("*"));
  const Json map = json.value("nationCodeMap", Json(nullptr));
  if (!map.is_null()) {
    if (!map.is_object()) throw std::runtime_error("area: nationCodeMap is not a map");
    for (auto it = map.begin(); it != map.end(); ++it) {
      const QString key = QString::fromStdString(it.key());
      a.nationCodeMap.append({key, regionsOf(it.value(), key)});
    }
  }
  return a;
}

Json Area::toJson() const {
  Json map = Json::object();
  for (const auto& [key, regions] : nationCodeMap) {
    Json list = Json::array();
    for (const NationCodeListElement& e : regions) list.push_back(e.toJson());
    map[key.toStdString()] = std::move(list);
  }
  Json usual = Json::array();
  for (const NationCodeListElement& e : usualList) usual.push_back(e.toJson());
  Json out = Json::object();
  out["nationCodeMap"] = std::move(map);
  out["usualList"] = std::move(usual);
  return out;
}

}  // namespace qorvi::providers
