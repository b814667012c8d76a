// What the two switch managers share: a boolean item of the configuration
// library mirrored in every window. In the main window the value follows the
// item's processor; elsewhere it arrives as {"data": …} and is read leniently
// ("1"/"true"/"0"/"false" in any case, numbers, booleans).
#pragma once

#include "app/core/window/shareable_change_notifier.h"
#include "state/change_notifier.h"

#include <QString>
#include <optional>

namespace qorvi::dynamic_config {
class DynamicConfigManager;
}

namespace qorvi::providers {

class SwitchManagerBase : public window::ShareableChangeNotifierMixin<state::ChangeNotifier> {
public:
  [[nodiscard]] const QString& configCode() const { return _configCode; }
  // None until the item or a share gives a value; none counts as off to readers.
  [[nodiscard]] std::optional<bool> data() const { return _data; }
  [[nodiscard]] bool isOn() const { return _data.value_or(false); }

  [[nodiscard]] Json sharedData() const override;
  // A "data" that reads as a boolean replaces the value; anything else is ignored.
  void onDataShared(const Json& data) override;

protected:
  // Registers the handle and attaches to the item's processor when the
  // library holds one (the main window). A null manager: the shared one.
  SwitchManagerBase(QString configCode, dynamic_config::DynamicConfigManager* manager);

private:
  QString _configCode;
  std::optional<bool> _data;
};

}  // namespace qorvi::providers
