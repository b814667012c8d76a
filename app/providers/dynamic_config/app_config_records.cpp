#include "app/providers/dynamic_config/app_config_records.h"

#include "app/providers/dynamic_config/json_utils.h"

namespace qorvi::providers {

using JsonUtils::optionalInt;
using JsonUtils::optionalObject;
using JsonUtils::optionalText;
using JsonUtils::textOrNull;
using JsonUtils::valueOrNull;

namespace {

QString localisedTitle(const l10n::AppLocale& locale, const std::optional<QString>& cn, const std::optional<QString>& hk,
                       const std::optional<QString>& en, const std::optional<QString>& fallback) {
  const std::optional<QString>* chosen = nullptr;
  if (locale.countryCode == u"HK") {
    chosen = &hk;
  } else if (locale.countryCode == u"CN") {
    chosen = &cn;
  } else if (locale.countryCode == u"US") {
    chosen = &en;
  }
  if (chosen && chosen->has_value()) return **chosen;
  return fallback.value_or(QString());
}

Json trackJson(const std::optional<Json>& track) { return track ? *track : Json(nullptr); }

}  // namespace

QString TabConfig::title(const l10n::AppLocale& locale) const {
  return localisedTitle(locale, titleCn, titleHk, titleUs, defaultTitle);
}

QString TabConfig::title() const { return title(l10n::L10nProvider::shared().locale()); }

TabConfig TabConfig::fromJson(const Json& object) {
  TabConfig tab;
  tab.defaultTitle = optionalText(object, "title");
  tab.titleCn = optionalText(object, "titleCn");
  tab.titleHk = optionalText(object, "titleHk");
  tab.titleUs = optionalText(object, "titleUs");
  tab.tabId = JsonUtils::requiredText(object, "tabId");
  tab.trackInfo = optionalObject(object, "trackInfo");
  return tab;
}

Json TabConfig::toJson() const {
  return Json{{"title", textOrNull(defaultTitle)}, {"titleCn", textOrNull(titleCn)}, {"titleHk", textOrNull(titleHk)},
              {"titleUs", textOrNull(titleUs)},    {"tabId", json::str(tabId)},     {"trackInfo", trackJson(trackInfo)}};
}

QString FastEntrance::title(const l10n::AppLocale& locale) const {
  return localisedTitle(locale, titleCn, titleHk, titleEn, defaultTitle);
}

QString FastEntrance::title() const { return title(l10n::L10nProvider::shared().locale()); }

FastEntrance FastEntrance::fromJson(const Json& object) {
  FastEntrance cell;
  cell.img = optionalText(object, "img");
  cell.route = optionalText(object, "route");
  cell.defaultTitle = optionalText(object, "title");
  cell.titleCn = optionalText(object, "titleCn");
  cell.titleHk = optionalText(object, "titleHk");
  cell.titleEn = optionalText(object, "titleEn");
  cell.action = optionalText(object, "action");
  cell.functionId = optionalText(object, "functionId");
  cell.trackInfo = optionalObject(object, "trackInfo");
  return cell;
}

Json FastEntrance::toJson() const {
  return Json{{"img", textOrNull(img)},
              {"route", textOrNull(route)},
              {"title", textOrNull(defaultTitle)},
              {"titleCn", textOrNull(titleCn)},
              {"titleHk", textOrNull(titleHk)},
              {"titleEn", textOrNull(titleEn)},
              {"action", textOrNull(action)},
              {"functionId", textOrNull(functionId)},
              {"trackInfo", trackJson(trackInfo)}};
}

IpoBannaerItem IpoBannaerItem::fromJson(const Json& object) {
  IpoBannaerItem item;
  item.action = optionalText(object, "action");
  item.img = optionalText(object, "img");
  item.imgDark = optionalText(object, "imgDark");
  item.length = optionalInt(object, "length");
  item.route = optionalText(object, "route");
  item.title = optionalText(object, "title");
  item.width = optionalInt(object, "width");
  return item;
}

Json IpoBannaerItem::toJson() const {
  return Json{{"action", textOrNull(action)}, {"img", textOrNull(img)},     {"imgDark", textOrNull(imgDark)},
              {"length", valueOrNull(length)}, {"route", textOrNull(route)}, {"title", textOrNull(title)},
              {"width", valueOrNull(width)}};
}

ServiceAgreement ServiceAgreement::fromJson(const Json& object) {
  ServiceAgreement agreement;
  agreement.content = optionalText(object, "content");
  (void)optionalText(object, "contentMd");
  return agreement;
}

IpoAgreement IpoAgreement::fromJson(const Json& object) {
  (void)optionalText(object, "content");
  (void)optionalText(object, "contentMd");
  return {};
}

}  // namespace qorvi::providers
