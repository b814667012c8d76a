// The self-select card's data: the tab, the time-sharing switch and the
// watchlist group the user chose last, each none until chosen. Stored as
// {"currentTabIndex", "isTimeSharingHidden", "currentGroupId"}, null for none.
#pragma once

#include "ccview/cc_card_data.h"

#include <memory>
#include <optional>

namespace qorvi::module::custom {

class SelfSelectCardData final : public ccview::CCCardData {
public:
  SelfSelectCardData() = default;
  SelfSelectCardData(std::optional<int> currentTabIndex, std::optional<bool> isTimeSharingHidden,
                     std::optional<int> currentGroupId)
      : currentTabIndex(currentTabIndex), isTimeSharingHidden(isTimeSharingHidden), currentGroupId(currentGroupId) {}

  [[nodiscard]] static std::unique_ptr<SelfSelectCardData> fromJson(const Json& json);

  [[nodiscard]] std::unique_ptr<ccview::CCCardData> copy() const override;
  [[nodiscard]] Json toJson() const override;
  [[nodiscard]] bool equals(const ccview::CCCardData& other) const override;
  [[nodiscard]] std::size_t hash() const override;

  std::optional<int> currentTabIndex;
  std::optional<bool> isTimeSharingHidden;
  std::optional<int> currentGroupId;
};

}  // namespace qorvi::module::custom
