// The built-in help documents, shown until the server sent its own and kept
// for the languages an answer leaves empty.
#pragma once

#include "app/providers/dynamic_config/document_config.h"

namespace qorvi::providers::default_document_config {

// "computationInstructionTradeAccount": the trade account's figures.
[[nodiscard]] const SpecifiedDocConfig& computationInstruction();
// "todayProfitInstructionTradeAccount": cost price, sellable quantity, proportion.
[[nodiscard]] const SpecifiedDocConfig& positionInstruction();
// "helpPremiumRate": the price-comparison ratio.
[[nodiscard]] const SpecifiedDocConfig& premiumRateInstruction();
// The grey-market trading tips.
[[nodiscard]] const SpecifiedDocConfig& greyMarketPopTips();

}  // namespace qorvi::providers::default_document_config
