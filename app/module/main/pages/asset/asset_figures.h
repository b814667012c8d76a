// What the assets page's figure cards show of the current trading account,
// read once per change of the shared state: the main and securities assets,
// the per-currency money, the live totals and the fund assets. The masks
// and number formats the cards share.
#pragma once

#include "app/core/enums/app_enums.h"
#include "app/core/enums/trade_enums.h"
#include "app/providers/fund_manager/fund_models.h"
#include "app/providers/trade_manager/trade_valuation.h"
#include "app/providers/trade_models/trade_info.h"

#include <QString>
#include <optional>
#include <vector>

namespace qorvi::module::main {

struct AssetFigures {
  // A current trading account is signed in.
  bool signedIn = false;
  bool margin = false;
  core::CurrencyType currency = core::CurrencyType::HKD;
  QString accountNo;
  providers::TradeMainAssets mainAssets;
  providers::TradeSecAssets secAssets;
  std::vector<providers::SubAssets> subAssetsList;
  std::optional<std::vector<providers::AssetInterest>> subAssetsInterstList;
  std::vector<providers::AssetRatio> assetRatioList;
  providers::AssetSnapshot live;
  providers::FundMainAsset fund;

  // From the engine's trading, account and fund state.
  [[nodiscard]] static AssetFigures current();
  [[nodiscard]] providers::TradeInfo moneyInfo() const;
};

// How a card shows its amounts.
enum class FigureMask {
  shown,
  noAccount,  // "— —"
  hidden,     // "* * * *"
};

[[nodiscard]] FigureMask figureMask(bool signedIn, bool hidden);
[[nodiscard]] QString maskedFigure(const QString& text, FigureMask mask);

// Two decimals with grouping; "--" for none.
[[nodiscard]] QString formatAmount(std::optional<double> value, core::NumberOmitMode mode = core::NumberOmitMode::round,
                                   bool withSign = false);

// A fund amount as the broker's text: absent reads 0, a text that is not a
// number none.
[[nodiscard]] std::optional<QString> fundAmountText(const std::optional<QString>& text, bool cutTowardsZero);
// The sign of a fund text (0 for none or not a number).
[[nodiscard]] int fundAmountSign(const std::optional<QString>& text);

}  // namespace qorvi::module::main
