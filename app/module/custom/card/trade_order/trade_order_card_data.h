// The order cards' data (today and history): the direction, status and date
// filters and the chosen date range, each none until chosen. Stored as
// {"selectDirect", "selectStatus", "selectDate", "startDate", "endDate"},
// null for none; the dates as ISO-8601 text.
#pragma once

#include "ccview/cc_card_data.h"

#include <QString>
#include <memory>
#include <optional>

namespace qorvi::module::custom {

class TradeOrderCardData final : public ccview::CCCardData {
public:
  TradeOrderCardData() = default;

  [[nodiscard]] static std::unique_ptr<TradeOrderCardData> fromJson(const Json& json);

  [[nodiscard]] std::unique_ptr<ccview::CCCardData> copy() const override;
  [[nodiscard]] Json toJson() const override;
  [[nodiscard]] bool equals(const ccview::CCCardData& other) const override;
  [[nodiscard]] std::size_t hash() const override;

  std::optional<int> selectDirect;
  std::optional<int> selectStatus;
  std::optional<int> selectDate;
  std::optional<QString> startDate;
  std::optional<QString> endDate;
};

}  // namespace qorvi::module::custom
