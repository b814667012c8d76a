// The upgrade offer: the data of the "/sys/pcUpgradeCheck" answer, and the
// "upgradeModel" argument of the upgrade window.
#pragma once

#include "json/json.h"

#include <QString>
#include <optional>

namespace qorvi::upgrade {

// force: upgrade or leave; strong: after "remind me later", offered again for
// the same version only on a later calendar day; weak: may be skipped for good.
enum class UpgradeType { force = 0, strong = 1, weak = 2 };

struct AppUpgradeModel {
  std::optional<QString> downloadUrl;
  std::optional<QString> remark;
  std::optional<QString> name;
  std::optional<QString> versionName;
  std::optional<QString> versionNo;
  std::optional<bool> upgrade;
  std::optional<UpgradeType> upgradeWay;

  // Throws std::invalid_argument for a key of the wrong type and for a way
  // other than 0, 1, 2 ("`3` is not one of the supported values: 0, 1, 2").
  [[nodiscard]] static AppUpgradeModel fromJson(const Json& json);
  // All seven keys, nulls included.
  [[nodiscard]] Json toJson() const;

  [[nodiscard]] bool isReminderUpgrade() const {
    return upgradeWay == UpgradeType::strong || upgradeWay == UpgradeType::weak;
  }
  [[nodiscard]] bool offersUpgrade() const { return upgrade.value_or(false); }
  // versionNo as a decimal integer (digits only); none when missing or not one.
  [[nodiscard]] std::optional<qint64> versionNumber() const;

  friend bool operator==(const AppUpgradeModel&, const AppUpgradeModel&) = default;
};

// For Json::get: the same reading as fromJson.
inline void from_json(const Json& json, AppUpgradeModel& model) { model = AppUpgradeModel::fromJson(json); }

// A decimal integer of digits only (an optional leading minus), else none.
[[nodiscard]] std::optional<qint64> parseVersionNumber(const QString& text);

}  // namespace qorvi::upgrade
