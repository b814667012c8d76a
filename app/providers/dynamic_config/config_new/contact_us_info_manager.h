// "pcContactUsInfo": the contact-us page's titled markdown, mirrored in every
// window as {"data": the model's JSON text, or "null"}.
#pragma once

#include "app/core/window/shareable_change_notifier.h"
#include "dynamic_config/markdown_model.h"
#include "state/change_notifier.h"

#include <optional>

namespace qorvi::dynamic_config {
class DynamicConfigManager;
}

namespace qorvi::providers {

class ContactUsInfoManager final : public window::ShareableChangeNotifierMixin<state::ChangeNotifier> {
public:
  inline static const QString kHandle = QStringLiteral("contact_us_info");

  [[nodiscard]] static ContactUsInfoManager& shared();

  // A null manager: the library's shared one.
  explicit ContactUsInfoManager(dynamic_config::DynamicConfigManager* manager = nullptr);

  [[nodiscard]] QString handle() const override { return kHandle; }
  [[nodiscard]] const std::optional<dynamic_config::MarkDownModel>& data() const { return _data; }
  [[nodiscard]] Json sharedData() const override;
  // A text that decodes to a valid model replaces the value; anything else is ignored.
  void onDataShared(const Json& data) override;

private:
  std::optional<dynamic_config::MarkDownModel> _data;
};

}  // namespace qorvi::providers
