#include "app/providers/custom_manager/custom_page_info.h"

#include "app/providers/custom_manager/system_template.h"
#include "ccview/cc_card_manager.h"
#include "clock/clock.h"
#include "safe_convert/element_converters.h"

namespace qorvi::providers::custom {

CustomPageInfo::CustomPageInfo(CustomTabInfo tabInfo, std::vector<ccview::CCCardConfig> cards,
                               std::optional<qint64> sourceTemplateId)
    : tabInfo(std::move(tabInfo)), cardsInfo(std::move(cards)), sourceTemplateId(sourceTemplateId) {
  resetConfigChange();
}

std::optional<CustomPageInfo> CustomPageInfo::fromJson(const Json& json) {
  return fromJson(json, ccview::CCCardManager::shared());
}

std::optional<CustomPageInfo> CustomPageInfo::fromJson(const Json& json, const ccview::CCCardManager& registry) {
  if (!json.is_object()) return std::nullopt;
  CustomPageInfo page;
  if (const auto it = json.find("tabInfo"); it != json.end()) page.tabInfo = CustomTabInfo::fromJson(*it);
  else page.tabInfo = CustomTabInfo::fromJson(Json::object());
  if (const auto it = json.find("tabConfigs"); it != json.end() && it->is_array()) {
    int position = 0;
    for (const Json& element : *it) {
      if (!element.is_object()) continue;
      if (auto card = ccview::CCCardConfig::fromJson(element, position, ccview::CCReadMode::store, registry)) {
        page.cardsInfo.push_back(std::move(*card));
      }
      ++position;
    }
  }
  if (const auto it = json.find("sourceTemplateId"); it != json.end() && !it->is_null()) {
    if (const auto id = safe_convert::jsonInteger(*it)) page.sourceTemplateId = *id;
  }
  page.resetConfigChange();
  return page;
}

CustomPageInfo CustomPageInfo::cardConfigsWithoutTabInfo(std::vector<ccview::CCCardConfig> cards) {
  return CustomPageInfo(CustomTabInfo::fromJson(Json::object()), std::move(cards));
}

Json CustomPageInfo::toJson() const {
  Json json = Json::object();
  json["tabInfo"] = tabInfo.toJson();
  Json cards = Json::array();
  for (const auto& card : cardsInfo) cards.push_back(card.toJson());
  json["tabConfigs"] = std::move(cards);
  if (sourceTemplateId) json["sourceTemplateId"] = *sourceTemplateId;
  return json;
}

CustomPageInfo CustomPageInfo::copyWith(const Changes& c) const {
  CustomTabInfo::Changes tab;
  if (c.tabName) {
    tab.name = *c.tabName;
    tab.nameHk = *c.tabName;
  }
  tab.desc = c.desc;
  tab.descHk = c.descHk;
  tab.isSystem = c.isSystem;
  tab.thumbNail = c.thumbNailPath;
  tab.ccLayoutConfig = c.ccLayoutConfig;
  const qint64 id = c.tabId ? *c.tabId : clock::defaultClock().msSinceEpoch();
  CustomPageInfo next;
  next.tabInfo = tabInfo.copyWith(id, tab);
  next.cardsInfo = c.cardsInfo ? *c.cardsInfo : cardsInfo;
  next.sourceTemplateId = c.sourceTemplateId;
  next.resetConfigChange();
  return next;
}

void CustomPageInfo::resetConfigChange() {
  originalTabInfo = tabInfo.copyWith(tabInfo.id);
  originalCardsInfo = cardsInfo;
}

bool CustomPageInfo::isSameToOther(const ccview::CCCardConfig& a, const ccview::CCCardConfig& b) {
  if (&a == &b) return true;
  return a.id == b.id && a.x == b.x && a.y == b.y && a.zIndex == b.zIndex && a.width == b.width &&
         a.height == b.height && a.type == b.type && a.data == b.data && a.groupId == b.groupId;
}

bool CustomPageInfo::isConfigChanged() const {
  if (!(originalTabInfo == tabInfo)) return true;
  if (originalCardsInfo.size() != cardsInfo.size()) return true;
  for (std::size_t i = 0; i < cardsInfo.size(); ++i) {
    if (!isSameToOther(originalCardsInfo[i], cardsInfo[i])) return true;
  }
  return false;
}

void CustomPageInfo::resizeWithConfig(qint64 templateId, double width, double height) {
  if (!tabInfo.isSystem) return;
  cardsInfo = SystemTemplateUtil::resizeTemplate(templateId, cardsInfo, width, height);
  originalCardsInfo = cardsInfo;
}

}  // namespace qorvi::providers::custom
