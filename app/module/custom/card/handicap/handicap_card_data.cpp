#include "app/module/custom/card/handicap/handicap_card_data.h"

#include "app/module/custom/card/card_data_fields.h"
#include "app/module/custom/card/card_info_support.h"
#include "ccview/cc_convert.h"

namespace qorvi::module::custom {

HandicapCardData::HandicapCardData() : assetId(defaultCardSymbol()) {}

const QStringList& HandicapCardData::levels() {
  static const QStringList levels{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("40")};
  return levels;
}

std::optional<QString> HandicapCardData::levelOf(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  if (levels().contains(*text)) return *text;
  return QStringLiteral("5");
}

std::unique_ptr<HandicapCardData> HandicapCardData::fromJson(const Json& json) {
  QString symbol = ccview::convert::asString(json, "assetId");
  if (symbol.isEmpty()) symbol = defaultCardSymbol();
  return std::make_unique<HandicapCardData>(std::move(symbol), levelOf(card_fields::optionalText(json, "level")));
}

std::unique_ptr<ccview::CCCardData> HandicapCardData::copy() const {
  return std::make_unique<HandicapCardData>(assetId, level);
}

Json HandicapCardData::toJson() const {
  Json json = Json::object();
  json["assetId"] = json::str(assetId);
  json["level"] = card_fields::nullable(level);
  return json;
}

bool HandicapCardData::equals(const ccview::CCCardData& other) const {
  const auto* o = dynamic_cast<const HandicapCardData*>(&other);
  return o && o->assetId == assetId && o->level == level;
}

std::size_t HandicapCardData::hash() const { return card_fields::combinedHash(0x686b, assetId, level); }

}  // namespace qorvi::module::custom
