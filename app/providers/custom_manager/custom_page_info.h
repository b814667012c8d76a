// A workspace tab or template with its cards, and the copies taken at the
// last reset of change tracking (which tell whether a tab has unsaved
// changes). A plain value: every holder has its own copy.
#pragma once

#include "app/providers/custom_manager/custom_tab_info.h"
#include "ccview/cc_card_config.h"
#include "json/json.h"

#include <optional>
#include <vector>

namespace qorvi::ccview {
class CCCardManager;
}

namespace qorvi::providers::custom {

struct CustomPageInfo {
  CustomTabInfo tabInfo;
  std::vector<ccview::CCCardConfig> cardsInfo;
  std::optional<qint64> sourceTemplateId;
  CustomTabInfo originalTabInfo;
  std::vector<ccview::CCCardConfig> originalCardsInfo;

  CustomPageInfo() = default;
  CustomPageInfo(CustomTabInfo tabInfo, std::vector<ccview::CCCardConfig> cards,
                 std::optional<qint64> sourceTemplateId = std::nullopt);

  // Reads a page object: "tabInfo" (missing: every default), the object
  // elements of "tabConfigs" (other kinds skipped; each takes its position
  // among the kept ones as default zIndex), "sourceTemplateId" when an
  // integer. Nothing when `json` is not an object.
  [[nodiscard]] static std::optional<CustomPageInfo> fromJson(const Json& json);
  [[nodiscard]] static std::optional<CustomPageInfo> fromJson(const Json& json, const ccview::CCCardManager& registry);
  // A page of the given cards under a tab read from an empty object.
  [[nodiscard]] static CustomPageInfo cardConfigsWithoutTabInfo(std::vector<ccview::CCCardConfig> cards);
  [[nodiscard]] Json toJson() const;

  [[nodiscard]] qint64 id() const { return tabInfo.id; }

  struct Changes {
    std::optional<qint64> tabId;
    std::optional<QString> tabName;
    std::optional<QString> desc;
    std::optional<QString> descHk;
    std::optional<bool> isSystem;
    // Exactly this value: absent leaves the copy without a source.
    std::optional<qint64> sourceTemplateId;
    std::optional<std::vector<ccview::CCCardConfig>> cardsInfo;
    std::optional<ccview::CCLayoutConfig> ccLayoutConfig;
    std::optional<QString> thumbNailPath;
  };
  // A copy with change tracking reset. Without `tabId` it takes the current
  // millisecond (callers that need an id no page has pass one).
  [[nodiscard]] CustomPageInfo copyWith(const Changes& changes = {}) const;

  void resetConfigChange();
  // A changed tab record (rename, lock, canvas offset) or a card that moved,
  // resized, restacked, relinked or changed its data; size limits ignored.
  [[nodiscard]] bool isConfigChanged() const;
  // Built-in template tabs only: scales the cards to the canvas and takes
  // the result as the unchanged state.
  void resizeWithConfig(qint64 templateId, double width, double height);

  // The fields that tell a changed card, without the size limits.
  [[nodiscard]] static bool isSameToOther(const ccview::CCCardConfig& a, const ccview::CCCardConfig& b);
};

}  // namespace qorvi::providers::custom
