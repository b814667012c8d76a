// The data of a card that shows one security and keeps nothing else: stored
// as {"assetId"}; an empty or missing symbol reads as the house security.
// Each such card type derives its own class, so the data of two types never
// compare equal.
#pragma once

#include "app/module/custom/card/card_info_support.h"
#include "ccview/cc_card_data.h"
#include "ccview/cc_convert.h"

#include <QHashFunctions>
#include <QString>
#include <memory>

namespace qorvi::module::custom {

template <class Self>
class AssetIdCardData : public ccview::CCCardData {
public:
  AssetIdCardData() : assetId(defaultCardSymbol()) {}
  explicit AssetIdCardData(QString assetId) : assetId(std::move(assetId)) {}

  [[nodiscard]] static std::unique_ptr<Self> fromJson(const Json& json) {
    QString symbol = ccview::convert::asString(json, "assetId");
    if (symbol.isEmpty()) return std::make_unique<Self>();
    return std::make_unique<Self>(std::move(symbol));
  }

  [[nodiscard]] std::unique_ptr<ccview::CCCardData> copy() const override { return std::make_unique<Self>(assetId); }
  [[nodiscard]] Json toJson() const override {
    Json json = Json::object();
    json["assetId"] = json::str(assetId);
    return json;
  }
  [[nodiscard]] bool equals(const ccview::CCCardData& other) const override {
    const auto* o = dynamic_cast<const Self*>(&other);
    return o && o->assetId == assetId;
  }
  [[nodiscard]] std::size_t hash() const override { return qHash(assetId, 0x61737365U); }

  QString assetId;
};

}  // namespace qorvi::module::custom
