// Reads the cards of an imported template against this build: the keys a
// card must carry and may carry, the keys of its type's data, and the limits
// a card from outside must keep to (finite geometry within ±100,000, sizes
// up to 100,000, a 32-bit "zIndex", "data" an object, "id" and "type" of
// at most 64 characters). A card that fails is unusable; a key that differs
// is marked. A size left out or not above 0 reads as the card's minimum (the
// latter marked).
#pragma once

#include "app/module/custom/template/custom_import_result.h"
#include "ccview/cc_card_info.h"
#include "json/json.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace qorvi::ccview {
class CCCardManager;
}

namespace qorvi::module::custom {

class CustomCardImportUtil final {
public:
  CustomCardImportUtil() = delete;

  static constexpr double kMaxCoordinate = 100000;
  static constexpr int kMaxIdLength = 64;

  // Reads one card of a file of `buildNumber`: the card keys, then its
  // "data" with the type's reader against `dataKeys`.
  [[nodiscard]] static CardImportResultPtr importCard(const ccview::CCCardInfo::DataBuilder& reader, int buildNumber,
                                                     const Json& card, const QStringList& dataKeys);
  // The keys of one object: a missing required key makes it unusable,
  // every key neither required nor normal is marked; `read` makes the record.
  using Reader = std::function<std::shared_ptr<CardDataEnableResult>(const Json& object)>;
  [[nodiscard]] static CardImportResultPtr _importMapData(const std::optional<QStringList>& required,
                                                          const QStringList& normal, const Json& object, bool newer,
                                                          const Reader& read);
  // The importer of a registered type: its own, else the generic one with the
  // keys its new cards' data carry.
  [[nodiscard]] static ccview::CCCardInfo::ImportCard importerOf(const ccview::CCCardInfo& info);
  // A card's unusable value, if any ("x", "zIndex", …).
  [[nodiscard]] static std::optional<QString> unusableKey(const Json& card);
};

// Reads one template's cards; usable when at least one card is.
[[nodiscard]] TemplateImportResultPtr checkImportTemplateConfig(int buildNumber, const Json& cards,
                                                                const ccview::CCCardManager& registry);

}  // namespace qorvi::module::custom
