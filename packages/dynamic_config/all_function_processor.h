// "pcFunctions": the function centre's groups of entries. A list with one
// bad entry is refused whole.
#pragma once

#include "dynamic_config/config_processor.h"
#include "dynamic_config/trade_entry_new.h"

#include <vector>

namespace qorvi::dynamic_config {

class AllFunctionProcessor final : public ConfigProcessor<std::vector<TradeEntryNew>> {
public:
  using ConfigProcessor::ConfigProcessor;

  [[nodiscard]] int configType() const override { return 3; }
  bool processSuccessConfig(const Json& content) override;
  bool previewConfig(const Json& message) override;

  [[nodiscard]] static Expected<std::vector<TradeEntryNew>, QString> readList(const Json& content);
};

}  // namespace qorvi::dynamic_config
