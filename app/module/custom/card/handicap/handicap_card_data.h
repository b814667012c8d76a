// The order-book cards' data: the security and the depth the user chose
// ({"assetId", "level"}). The depth is "1", "5", "10" or "40"; any other
// stored text reads as "5"; none (null, missing or empty) leaves the depth
// to the user's rights. An empty symbol reads as the house security.
#pragma once

#include "ccview/cc_card_data.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace qorvi::module::custom {

class HandicapCardData final : public ccview::CCCardData {
public:
  HandicapCardData();
  HandicapCardData(QString assetId, std::optional<QString> level)
      : assetId(std::move(assetId)), level(std::move(level)) {}

  // The depths an order book offers, shallowest first.
  [[nodiscard]] static const QStringList& levels();
  // A stored depth text as a depth: one of levels(), "5" for any other
  // text, none for none or the empty text.
  [[nodiscard]] static std::optional<QString> levelOf(const std::optional<QString>& text);

  [[nodiscard]] static std::unique_ptr<HandicapCardData> fromJson(const Json& json);

  [[nodiscard]] std::unique_ptr<ccview::CCCardData> copy() const override;
  [[nodiscard]] Json toJson() const override;
  [[nodiscard]] bool equals(const ccview::CCCardData& other) const override;
  [[nodiscard]] std::size_t hash() const override;

  QString assetId;
  std::optional<QString> level;
};

}  // namespace qorvi::module::custom
