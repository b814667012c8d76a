#include "dynamic_config/trade_entry_new.h"

#include "dynamic_config/content_by_locale.h"
#include "safe_convert/map_extensions.h"

namespace qorvi::dynamic_config {

namespace sc = safe_convert;

namespace {

// A text the record leaves out is kept null, so the locale's choice falls back
// to the simplified text; a text sent empty stays an empty text.
QString textOrNull(const Json& json, const char* key) {
  if (!json.contains(key) || json[key].is_null()) return {};
  const QString text = sc::getString(json, key);
  return text.isNull() ? QStringLiteral("") : text;
}

std::optional<QString> present(const QString& text) {
  return text.isNull() ? std::nullopt : std::optional<QString>(text);
}

}  // namespace

Expected<EntryItem, QString> EntryItem::fromJson(const Json& json) {
  if (!json.is_object()) return QStringLiteral("EntryItem is not an object");
  EntryItem e;
  e.routeType = sc::getString(json, "routeType");
  e.routeLink = sc::getString(json, "routeLink");
  e.darkImgUrl = sc::getString(json, "darkImgUrl");
  e.lightImgUrl = sc::getString(json, "lightImgUrl");
  e.titleHans = sc::getString(json, "titleHans");
  e.titleHant = textOrNull(json, "titleHant");
  e.titleUs = textOrNull(json, "titleUs");
  e.descHans = sc::getString(json, "descHans");
  e.descHant = textOrNull(json, "descHant");
  e.descUs = textOrNull(json, "descUs");
  e.darkImgType = sc::getString(json, "darkImgType");
  e.lightImgType = sc::getString(json, "lightImgType");
  if (e.routeType.isEmpty() || e.routeLink.isEmpty() || e.darkImgUrl.isEmpty() || e.lightImgUrl.isEmpty() ||
      e.darkImgType.isEmpty() || e.lightImgType.isEmpty()) {
    return kInvalidText;
  }
  return e;
}

Json EntryItem::toJson() const {
  return Json{{"darkImgType", json::str(darkImgType)}, {"lightImgType", json::str(lightImgType)},
              {"routeType", json::str(routeType)},     {"routeLink", json::str(routeLink)},
              {"darkImgUrl", json::str(darkImgUrl)},   {"lightImgUrl", json::str(lightImgUrl)},
              {"titleHans", json::str(titleHans)},     {"titleHant", json::str(titleHant)},
              {"titleUs", json::str(titleUs)},         {"descHans", json::str(descHans)},
              {"descHant", json::str(descHant)},       {"descUs", json::str(descUs)}};
}

QString EntryItem::title(const QLocale& locale) const { return getContentByLocale(titleHans, present(titleHant), present(titleUs), locale); }
QString EntryItem::desc(const QLocale& locale) const { return getContentByLocale(descHans, present(descHant), present(descUs), locale); }

Expected<TradeEntryNew, QString> TradeEntryNew::fromJson(const Json& json) {
  if (!json.is_object()) return QStringLiteral("TradeEntryNew is not an object");
  TradeEntryNew group;
  group.nameHans = sc::getString(json, "nameHans");
  group.nameHant = textOrNull(json, "nameHant");
  group.nameUs = textOrNull(json, "nameUs");
  const Json list = sc::getList(json, "entryList");
  for (const Json& element : list) {
    Expected<EntryItem, QString> item = EntryItem::fromJson(element);
    if (!item) return item.error();
    group.entryList.push_back(std::move(item).value());
  }
  return group;
}

Json TradeEntryNew::toJson() const {
  Json entries = Json::array();
  for (const EntryItem& e : entryList) entries.push_back(e.toJson());
  return Json{{"nameHans", json::str(nameHans)},
              {"nameHant", json::str(nameHant)},
              {"nameUs", json::str(nameUs)},
              {"entryList", std::move(entries)}};
}

QString TradeEntryNew::name(const QLocale& locale) const {
  return getContentByLocale(nameHans, present(nameHant), present(nameUs), locale);
}

}  // namespace qorvi::dynamic_config
