// "pcContactUsInfo": one titled markdown text.
#pragma once

#include "dynamic_config/config_processor.h"
#include "dynamic_config/markdown_model.h"

#include <optional>

namespace qorvi::dynamic_config {

class MarkDownProcessor final : public ConfigProcessor<std::optional<MarkDownModel>> {
public:
  using ConfigProcessor::ConfigProcessor;

  [[nodiscard]] int configType() const override { return 13; }
  bool processSuccessConfig(const Json& content) override;
  bool previewConfig(const Json& message) override;
};

}  // namespace qorvi::dynamic_config
