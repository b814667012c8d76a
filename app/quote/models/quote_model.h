// The cached quote of one security: the one object per symbol that the quote
// cache hands out, that pushes and HTTP results fill and that every quote page
// reads. Sub-models are shared with whoever set them (a page holding the
// snapshot keeps seeing later pushes); the two lists belong to the model and
// are only changed in place.
#pragma once

#include "app/quote/data/quote_enums.h"
#include "app/quote/models/broker_models.h"
#include "app/quote/models/capital_models.h"
#include "app/quote/models/chart_models.h"
#include "app/quote/models/order_model.h"
#include "app/quote/models/premium_models.h"
#include "app/quote/models/security_static_info.h"
#include "app/quote/models/snapshot_model.h"
#include "app/quote/models/trade_model.h"
#include "json/json.h"
#include "storage/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace qorvi::l10n {
class L10n;
}

namespace qorvi::quote {

class QuoteModel final {
public:
  QString symbol;
  std::optional<QString> name;
  std::shared_ptr<SnapshotModel> snapshot;
  std::shared_ptr<SecurityStaticInfo> staticInfo;
  std::shared_ptr<OrderModel> order;
  std::shared_ptr<BrokerListModel> brokerModel;
  std::shared_ptr<CapitalDistributionModel> capitalDistribution;
  std::vector<TradeModel> tradeList;            // oldest first
  std::vector<CapitalFlowModel> flowModelList;  // oldest first
  std::shared_ptr<MarketPremiumModel> marketPremium;
  std::shared_ptr<ABPremiumModel> abPremium;
  std::shared_ptr<MiniTimeSharingModel> timeSharing;
  std::shared_ptr<BrokerStatistics> brokerStatistics;
  std::optional<double> marginRatio;
  std::optional<QString> nameCn;
  std::optional<QString> nameEn;
  std::shared_ptr<SnapshotModel> preSnapshot;
  std::shared_ptr<SnapshotModel> afterSnapshot;
  std::optional<USTradePhaseType> phaseType;

  // Set by the quote cache while the model waits for its next disk write, so
  // a push need not look its symbol up in the waiting set. Never copied: a
  // copy is another object the cache has not marked.
  struct FlushMark {
    bool set = false;
    FlushMark() = default;
    FlushMark(const FlushMark&) {}
    FlushMark& operator=(const FlushMark&) { return *this; }
  };
  FlushMark awaitingFlush;

  explicit QuoteModel(QString symbol, std::optional<QString> name = std::nullopt,
                      std::optional<QString> nameCn = std::nullopt, std::optional<QString> nameEn = std::nullopt,
                      std::shared_ptr<SnapshotModel> snapshot = nullptr,
                      std::shared_ptr<SecurityStaticInfo> staticInfo = nullptr);

  // The form that crosses windows: "symbol", "name", "nameCn", "nameEn",
  // "snapshot", "staticInfo" in this order, absent values as null.
  [[nodiscard]] Json toJson() const;
  // Fails (nothing) only when "snapshot" or "staticInfo" holds something that
  // is neither null nor an object.
  [[nodiscard]] static std::optional<QuoteModel> fromJson(const Json& map);

  // The snapshot of the session the security is in: for a US symbol the
  // pre-market or after-hours one while `phaseType` says so; may be null.
  [[nodiscard]] std::shared_ptr<SnapshotModel> curSnapshot() const;
  [[nodiscard]] bool isDeListed() const;
};

using QuoteModelPtr = std::shared_ptr<QuoteModel>;

// A value handed to the keyed setter: null, a JSON value (names, margin
// ratio) or one of the model's sub-models.
using QuoteModelValue =
    std::variant<std::monostate, Json, std::shared_ptr<SnapshotModel>, std::shared_ptr<SecurityStaticInfo>,
                 std::shared_ptr<OrderModel>, std::shared_ptr<BrokerListModel>,
                 std::shared_ptr<CapitalDistributionModel>, std::shared_ptr<MarketPremiumModel>,
                 std::shared_ptr<ABPremiumModel>, std::shared_ptr<MiniTimeSharingModel>,
                 std::shared_ptr<BrokerStatistics>, USTradePhaseType>;

namespace QuoteModelInnerUpdater {

// The keyed update of every updater. Without `override` a null value changes
// nothing. Names take the value's text; "marginRatio" converts leniently (a
// value that does not convert empties it); the three snapshots and the static
// info are set only while empty, so holders of the first one keep seeing
// updates; the other sub-models and "phaseType" are replaced by a value of
// their type. The lists and unknown keys change nothing.
void set(QuoteModel& model, std::string_view key, const QuoteModelValue& value, bool override = false);

// "name", "nameCn", "nameEn" in this order, each with the same `override`.
void updateName(QuoteModel& model, const std::optional<QString>& name,
                const std::optional<QString>& nameCn = std::nullopt,
                const std::optional<QString>& nameEn = std::nullopt, bool override = false);

}  // namespace QuoteModelInnerUpdater

// Values the pages derive from a model; a missing static info reads as all
// fields empty, so none of these fails.
namespace QuoteModelCValue {

[[nodiscard]] QString displayName(const QuoteModel& model);
[[nodiscard]] MarketType market(const QuoteModel& model);
[[nodiscard]] QString assetCode(const QuoteModel& model);
[[nodiscard]] AssetTargetType stockType(const QuoteModel& model);
[[nodiscard]] bool isStock(const QuoteModel& model);
[[nodiscard]] bool isEtf(const QuoteModel& model);
[[nodiscard]] bool isWarrant(const QuoteModel& model);
[[nodiscard]] bool isIndex(const QuoteModel& model);
[[nodiscard]] bool isPlate(const QuoteModel& model);
[[nodiscard]] bool isBond(const QuoteModel& model);
[[nodiscard]] bool isETN(const QuoteModel& model);
[[nodiscard]] bool isTrust(const QuoteModel& model);
[[nodiscard]] bool isBStock(const QuoteModel& model);
[[nodiscard]] bool isHKStock(const QuoteModel& model);
[[nodiscard]] bool isUSStock(const QuoteModel& model);
[[nodiscard]] bool isAStock(const QuoteModel& model);
[[nodiscard]] bool isSHBStock(const QuoteModel& model);
[[nodiscard]] MarketStatusType marketStatus(const QuoteModel& model);
[[nodiscard]] SecurityStatusType securityStatus(const QuoteModel& model);
[[nodiscard]] QString stockStatusText(const QuoteModel& model, const l10n::L10n& texts);
[[nodiscard]] QString stockChangeText(const QuoteModel& model, const l10n::L10n& texts);
[[nodiscard]] WarrantSubType warrantType(const QuoteModel& model);
[[nodiscard]] bool isCbbc(const QuoteModel& model);
[[nodiscard]] bool isInline(const QuoteModel& model);
[[nodiscard]] HKMarketCode hkMarket(const QuoteModel& model);
[[nodiscard]] HSBoardCode hsBoard(const QuoteModel& model);
[[nodiscard]] USMarketCode usMarket(const QuoteModel& model);
[[nodiscard]] bool isConnectSh(const QuoteModel& model);
[[nodiscard]] bool isConnectSz(const QuoteModel& model);
[[nodiscard]] bool isConnectHk(const QuoteModel& model);
[[nodiscard]] bool isDualCounter(const QuoteModel& model);
// The symbol of the other counter of a dual-counter security; "" otherwise.
[[nodiscard]] QString connectedDualCounter(const QuoteModel& model);
[[nodiscard]] QString allocatedName(const QuoteModel& model, const l10n::L10n& texts);

}  // namespace QuoteModelCValue

// The disk record (type id 1): the count 8, then symbol, name, snapshot,
// static info, nameCn, nameEn, pre-market and after-hours snapshots (nested
// records, null when absent). The reader takes any order and count, needs
// field 0 as a text and ignores unknown numbers. Order book, ticks, lists,
// premiums, margin ratio and session are not kept.
class QuoteModelAdapter final {
public:
  static constexpr int kTypeId = 1;

  [[nodiscard]] static QByteArray write(const QuoteModel& model);
  [[nodiscard]] static std::optional<QuoteModel> read(QByteArrayView bytes);
  // Registers the adapter for `QuoteModelPtr`, the cache's value type.
  static storage::Status registerAdapter();
};

}  // namespace qorvi::quote
