#include "app/providers/custom_manager/custom_tab_info.h"

#include "app/providers/l10n/l10n_provider.h"
#include "ccview/cc_convert.h"
#include "safe_convert/map_extensions.h"

#include <QHash>

namespace qorvi::providers::custom {

CustomTabInfo CustomTabInfo::fromJson(const Json& json) {
  CustomTabInfo info;
  info.desc.clear();
  info.descHk.clear();
  info.isSystem = false;
  if (!json.is_object()) return info;
  info.id = safe_convert::asInt(json, "id");
  info.name = ccview::convert::asString(json, "name");
  info.nameHk = ccview::convert::asString(json, "nameHk");
  info.desc = ccview::convert::asString(json, "desc");
  info.descHk = ccview::convert::asString(json, "descHk");
  info.isSystem = ccview::convert::asBool(json, "isSystem");
  info.thumbNail = ccview::convert::asString(json, "thumbNail");
  if (const Json* layout = ccview::convert::asMap(json, "ccLayoutConfig")) {
    info.ccLayoutConfig = ccview::CCLayoutConfig::fromJson(*layout);
  }
  return info;
}

Json CustomTabInfo::toJson() const {
  Json json = Json::object();
  json["id"] = id;
  json["name"] = name.toStdString();
  json["nameHk"] = nameHk.toStdString();
  json["desc"] = desc.toStdString();
  json["descHk"] = descHk.toStdString();
  json["isSystem"] = isSystem;
  json["thumbNail"] = thumbNail.toStdString();
  json["ccLayoutConfig"] = ccLayoutConfig.toJson();
  return json;
}

CustomTabInfo CustomTabInfo::copyWith(qint64 newId, const Changes& c) const {
  CustomTabInfo next = *this;
  next.id = newId;
  if (c.name) next.name = *c.name;
  if (c.nameHk) next.nameHk = *c.nameHk;
  if (c.desc) next.desc = *c.desc;
  if (c.descHk) next.descHk = *c.descHk;
  if (c.isSystem) next.isSystem = *c.isSystem;
  if (c.thumbNail) next.thumbNail = *c.thumbNail;
  next.ccLayoutConfig = (c.ccLayoutConfig ? *c.ccLayoutConfig : ccLayoutConfig).copy();
  return next;
}

bool CustomTabInfo::localeIsHk() {
  return l10n::L10nProvider::shared().locale().countryCode == QLatin1String("HK");
}

QString CustomTabInfo::showName() const { return localeIsHk() && !nameHk.isEmpty() ? nameHk : name; }

QString CustomTabInfo::showDesc() const { return localeIsHk() && !descHk.isEmpty() ? descHk : desc; }

std::size_t CustomTabInfo::hash() const {
  return qHash(id) ^ qHash(name) ^ qHash(nameHk) ^ qHash(desc) ^ qHash(descHk) ^ qHash(isSystem) ^
         qHash(thumbNail) ^ ccLayoutConfig.hash();
}

bool operator==(const CustomTabInfo& a, const CustomTabInfo& b) {
  return a.id == b.id && a.name == b.name && a.nameHk == b.nameHk && a.desc == b.desc && a.descHk == b.descHk &&
         a.isSystem == b.isSystem && a.thumbNail == b.thumbNail && a.ccLayoutConfig == b.ccLayoutConfig;
}

}  // namespace qorvi::providers::custom
