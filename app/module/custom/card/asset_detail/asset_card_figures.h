// What the asset summary card shows of the trading state, as texts: the mask
// that applies (signed out, private, plain), the total and today's profit,
// the detail rows of a cash or margin account and the money sections per
// currency. Pure functions; the card's widgets only paint them.
#pragma once

#include "app/module/utils/trade/assets/currency_block.h"
#include "app/providers/trade_models/trade_assets.h"

#include <QString>
#include <optional>
#include <vector>

class QWidget;

namespace qorvi::l10n {
class L10n;
}

namespace qorvi::module::custom {

enum class AssetMask {
  loggedOut,  // no current account, or it is not signed in for trading
  privateMode,
  plain,
};

[[nodiscard]] AssetMask assetMask(bool loggedIn, bool privateMode);

// 2 decimals kept, thousands grouped, no sign, to nearest; "--" for none.
[[nodiscard]] QString assetCardAmount(std::optional<double> value);
// The same, cut down rather than rounded (the fund value).
[[nodiscard]] QString assetCardAmountDown(std::optional<double> value);

// Empty while signed out (the unlock button stands there).
[[nodiscard]] QString totalAssetText(AssetMask mask, std::optional<double> mainAsset);
// "+" before a gain.
[[nodiscard]] QString todayProfitText(AssetMask mask, std::optional<double> profit);
// The value the profit's colour follows: 0 unless shown plainly.
[[nodiscard]] double todayProfitTint(AssetMask mask, std::optional<double> profit);
// A detail or money value under the mask.
[[nodiscard]] QString maskedAssetValue(AssetMask mask, const QString& amount);

struct AssetDetailRow {
  QString label;
  QString value;

  bool operator==(const AssetDetailRow&) const = default;
};

// Six rows, nine for a margin account; the securities value is the live one
// when the valuation has it, else the broker's.
[[nodiscard]] std::vector<AssetDetailRow> assetDetailRows(const providers::TradeMainAssets& assets,
                                                          std::optional<double> liveSecMktValue, bool margin,
                                                          AssetMask mask, const l10n::L10n& texts);

// One block per currency holding a ledger balance or withdrawable cash, the
// home currencies first: cash, withdrawable cash, frozen cash and interest.
[[nodiscard]] std::vector<trade::CurrencyBlock> assetCardCurrencyBlocks(const std::vector<providers::SubAssets>& subAssets,
                                                                        const QWidget* context = nullptr);

}  // namespace qorvi::module::custom
