// The price snapshot of one security, as far as any source has delivered it.
//
// One static field table (name, store index, kind) drives the keyed setter, the
// JSON forms and the disk record, so a field is named once. The name is also the
// JSON key of HTTP results and the name of the push field that carries it.
// `symbol` is never absent; every other field is absent until a source gives it,
// and a writer always converts to the field's kind first.
#pragma once

#include "app/core/utils/model_date_time.h"
#include "app/quote/data/quote_enums.h"
#include "json/json.h"

#include <QString>
#include <optional>
#include <span>
#include <string_view>

namespace qorvi::quote {

struct SnapshotModel final : core::ModelDateTime<SnapshotModel> {
  QString symbol;
  std::optional<QString> name;
  std::optional<QString> time;
  std::optional<double> preClose;
  std::optional<double> open;
  std::optional<double> high;
  std::optional<double> low;
  std::optional<double> close;
  std::optional<double> last;
  std::optional<qint64> volume;
  std::optional<double> amount;
  std::optional<double> shortShares;
  std::optional<double> shortTurnover;
  std::optional<double> exchangeRate;
  std::optional<double> change;
  std::optional<double> changeRate;
  std::optional<double> amplitude;
  std::optional<double> avgPrice;
  std::optional<qint64> totalShares;
  std::optional<double> totalMarketValue;
  std::optional<qint64> circulationShares;
  std::optional<double> circulationMarketValue;
  std::optional<double> epsLyr;
  std::optional<double> epsTtm;
  std::optional<double> nav;
  std::optional<double> totalAsset;
  std::optional<double> totalLiabilities;
  std::optional<double> dpsLyr;
  std::optional<double> dpsTtm;
  std::optional<double> dividendRateLyr;
  std::optional<double> dividendRateTtm;
  std::optional<double> perLyr;
  std::optional<double> perTtm;
  std::optional<double> perForecast;
  std::optional<double> turnoverRate;
  std::optional<double> bidAskRate;
  std::optional<double> bidAskDiff;
  std::optional<double> volumeRate;
  std::optional<double> week52High;
  std::optional<double> week52Low;
  std::optional<double> historyHigh;
  std::optional<double> historyLow;
  std::optional<double> netProfit;
  std::optional<double> pbr;
  std::optional<double> peg;
  std::optional<double> roe;
  std::optional<double> grossProfitRate;
  std::optional<double> profitMargin;
  std::optional<qint64> rise;
  std::optional<qint64> fall;
  std::optional<qint64> flat;
  std::optional<double> callLevel;
  std::optional<double> delta;
  std::optional<double> effectiveGearing;
  std::optional<double> entRatio;
  std::optional<double> gearingRate;
  std::optional<QString> issuer;
  std::optional<double> iv;
  std::optional<double> lowerStrikes;
  std::optional<QString> maturityDate;
  std::optional<double> moneyness;
  std::optional<double> outstanding;
  std::optional<double> outstandingRate;
  std::optional<double> premium;
  std::optional<double> spotCallLevel;
  std::optional<QString> status;
  std::optional<double> strike;
  std::optional<double> upperStrikes;
  std::optional<double> actualGearing;
  std::optional<double> breakeven;
  std::optional<double> entPrice;
  std::optional<QString> lastTradingDate;
  std::optional<double> entRate;
  std::optional<double> ffEpsReported;
  std::optional<QString> underlying;
  std::optional<QString> tradingCurrency;
  std::optional<double> limitUp;
  std::optional<double> limitDown;
  std::optional<double> ask;
  std::optional<double> bid;
  std::optional<qint64> sessionId;
  std::optional<QString> topStockName;
  std::optional<QString> topStockSymbol;
  std::optional<double> topStockChange;
  std::optional<double> topStockChangeRate;
  std::optional<double> min5Change;
  std::optional<double> min5ChangeRate;
  std::optional<qint64> min5Volume;
  std::optional<double> min5Amount;
  std::optional<double> min5Amplitude;
  std::optional<double> yearChangeRate;
  std::optional<qint64> isInline;
  SnapshotModel() = default;
  explicit SnapshotModel(QString symbol) : symbol(std::move(symbol)) {}

  // Every field under its own key, read leniently; never fails on content.
  [[nodiscard]] static SnapshotModel fromJson(const Json& map);
  // All 92 keys, absent fields as null.
  [[nodiscard]] Json toJson() const;
  // An independent copy with the same values.
  [[nodiscard]] SnapshotModel clone() const { return *this; }

  // The keyed setter of every updater. Without `override` a null value changes
  // nothing; otherwise the value is converted leniently to the field's kind and
  // one that does not convert empties the field. "price" stands for `last`;
  // `symbol` and unknown keys change nothing.
  void set(std::string_view key, const Json& value, bool override = false);

  // The US session of the snapshot by `sessionId` (absent: none).
  [[nodiscard]] USTradePhaseType tradePhase() const;

  friend bool operator==(const SnapshotModel& a, const SnapshotModel& b);
};

enum class SnapshotFieldKind { text, real, integer };

// One row of the field table: the field's name, its number in the disk record,
// its kind and where it lives. Exactly the pointer of its kind is set.
struct SnapshotField final {
  std::string_view name;
  int storeIndex = 0;
  SnapshotFieldKind kind = SnapshotFieldKind::text;
  std::optional<QString> SnapshotModel::*text = nullptr;
  std::optional<double> SnapshotModel::*real = nullptr;
  std::optional<qint64> SnapshotModel::*integer = nullptr;

  [[nodiscard]] bool isPresent(const SnapshotModel& model) const;
  void clear(SnapshotModel& model) const;
  // The value converted leniently to the field's kind; absent when it does not convert.
  void assign(SnapshotModel& model, const Json& value) const;
  [[nodiscard]] Json toJson(const SnapshotModel& model) const;
};

namespace SnapshotFields {
// Every field but `symbol`, in ascending store index.
[[nodiscard]] std::span<const SnapshotField> all();
// The field of that exact name (no alias); nullptr for `symbol` and unknown names.
[[nodiscard]] const SnapshotField* byName(std::string_view name);
// The field stored under that index; nullptr for 0 and for unused indexes.
[[nodiscard]] const SnapshotField* byStoreIndex(int index);
// Number of JSON keys and disk fields, `symbol` included.
inline constexpr int kCount = 92;
inline constexpr int kMaxStoreIndex = 100;
}  // namespace SnapshotFields

}  // namespace qorvi::quote
