// A switch: on exactly when the text form of the content's "status" is "1".
#pragma once

#include "dynamic_config/config_processor.h"

#include <optional>

namespace qorvi::dynamic_config {

class SwitchProcessor final : public ConfigProcessor<std::optional<bool>> {
public:
  using ConfigProcessor::ConfigProcessor;

  [[nodiscard]] int configType() const override { return 7; }
  bool processSuccessConfig(const Json& content) override;
  bool previewConfig(const Json& message) override;

  // On for a "status" whose text form is "1"; none for content without members.
  [[nodiscard]] static std::optional<bool> readStatus(const Json& content);
};

}  // namespace qorvi::dynamic_config
