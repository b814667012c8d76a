// The K-line card's data: the security it shows, its display name and the
// chart settings of this card alone. Stored as {"symbol", "name", "settings"}
// with the settings as their JSON text, not as an object. Copies share the
// settings record (it is immutable; a change stores a new one). An empty
// symbol opens on the house security; settings that are missing, empty or
// unreadable (another build's names) read as the default settings.
#pragma once

#include "app/core/profile/kline_setting_model.h"
#include "ccview/cc_card_data.h"

#include <QString>
#include <memory>
#include <optional>

namespace qorvi::module::custom {

class KlineCardData final : public ccview::CCCardData {
public:
  using Settings = std::shared_ptr<const profile::KLineSettingModel>;

  KlineCardData();
  KlineCardData(QString symbol, QString name, Settings settings = {});

  [[nodiscard]] static std::unique_ptr<KlineCardData> fromJson(const Json& json);
  // Why the stored "settings" cannot be read, or none when it can or is
  // absent or empty (the import marks the key).
  [[nodiscard]] static std::optional<QString> settingsError(const Json& json);

  [[nodiscard]] std::unique_ptr<ccview::CCCardData> copy() const override;
  [[nodiscard]] Json toJson() const override;
  // On symbol and settings; the name follows the symbol.
  [[nodiscard]] bool equals(const ccview::CCCardData& other) const override;
  [[nodiscard]] std::size_t hash() const override;

  QString symbol;
  QString name;
  // Never null.
  Settings settings;
};

}  // namespace qorvi::module::custom
