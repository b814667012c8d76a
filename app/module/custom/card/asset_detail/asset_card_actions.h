// What the asset summary card's links and its unlock button do: the trade
// login (and the unlock click event), then the account settings window or
// the currency exchange of the current account. Tests put their own in place.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::module::custom {

struct AssetCardActions {
  std::function<void(QWidget* context)> unlock;
  std::function<void(QWidget* context)> accountSetting;
  std::function<void(QWidget* context)> currencyExchange;

  // The actions in force: the test's, else the card's own.
  [[nodiscard]] static const AssetCardActions& current();
  static void setForTesting(std::optional<AssetCardActions> actions);
};

}  // namespace qorvi::module::custom
