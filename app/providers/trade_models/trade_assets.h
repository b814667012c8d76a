// Asset records of a trading account as the broker's account APIs send them:
// account totals, per-currency figures, asset-class shares, accrued interest.
// The written form is what crosses windows; reading it back gives the same values.
#pragma once

#include "json/json.h"

#include <QString>
#include <optional>

namespace qorvi::providers {

namespace trade_json {
class Writer;
}

// Figures the main and securities assets share; a new record is all 0.0.
struct TradeBaseAssets {
  double mktValue = 0.0;
  double availableBalance = 0.0;
  double todayProfit = 0.0;
  double accountProfit = 0.0;
  double purchasingPower = 0.0;
  double todayProfitRatio = 0.0;
  double cashOnHold = 0.0;
  double cashOnFlow = 0.0;
  double openBalance = 0.0;
  double t1Balance = 0.0;
  double marginableValue = 0.0;
  double creditLimit = 0.0;
  double marginableRatio = 0.0;
  double maxExposure = 0.0;
  double todayBS = 0.0;
  double ledgerBalance = 0.0;
  // Margin usage in percent; read leniently, the broker sends it as text too.
  // None when the broker leaves it out: a missing usage is not a zero one.
  std::optional<double> marginRisk;

  [[nodiscard]] static TradeBaseAssets fromJson(const Json& json);
  // Appends the seventeen keys to `out`.
  void writeJson(trade_json::Writer& w) const;
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const TradeBaseAssets&, const TradeBaseAssets&) = default;
};

struct TradeMainAssets : TradeBaseAssets {
  double mainAsset = 0.0;
  double secMktValue = 0.0;
  double fundMktValue = 0.0;

  [[nodiscard]] static TradeMainAssets fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const TradeMainAssets&, const TradeMainAssets&) = default;
};

struct TradeSecAssets : TradeBaseAssets {
  double secMainAsset = 0.0;

  [[nodiscard]] static TradeSecAssets fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const TradeSecAssets&, const TradeSecAssets&) = default;
};

// The figures of one currency of the account.
struct SubAssets {
  std::optional<double> accruedInterest;
  std::optional<double> cashOnFlow;
  std::optional<double> cashOnHold;
  std::optional<QString> currency;
  std::optional<double> exRate;
  std::optional<double> ledgerBalance;
  std::optional<double> mktValue;
  std::optional<double> openBalance;
  std::optional<double> openBalanceHK;
  std::optional<double> ratio;
  std::optional<double> todayBS;
  std::optional<double> todayBuy;
  std::optional<double> todaySell;

  [[nodiscard]] static SubAssets fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const SubAssets&, const SubAssets&) = default;
};

// Share of one asset class.
struct AssetRatio {
  std::optional<double> assetAmount;
  std::optional<QString> assetCode;
  std::optional<double> mainAsset;
  std::optional<double> ratio;

  [[nodiscard]] static AssetRatio fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const AssetRatio&, const AssetRatio&) = default;
};

// Accrued interest in one currency.
struct AssetInterest {
  double accruedInterest = 0.0;
  QString ccy;

  [[nodiscard]] static AssetInterest fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const AssetInterest&, const AssetInterest&) = default;
};

}  // namespace qorvi::providers
