// The tabs of the security detail page: which tabs a security gets, their
// identifiers and titles, and the per-tab paging status the page's load-more
// footer shows.
//
// The tab list comes from the remote tab configuration when it names known
// tabs (in its order), else from the security's kind; ten-level Hong Kong
// quotes add the analysis tab. Paging statuses start absent (read as
// initial) and change only through the paged lists' events on the quote
// event bus.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/module/utils/quotes/utils/models.h"
#include "app/providers/dynamic_config/app_config_records.h"
#include "streams/subscription.h"
#include "utils/enum_support.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qorvi::module::quotes {

// The remote configuration of the page's tabs, keyed by tab identifier, in
// the configuration's order. The page compares two of them by the identity
// of their entries, so a configuration handed down again unchanged keeps the
// chosen tab.
using TabConfigs = std::vector<std::pair<QString, std::shared_ptr<const providers::TabConfig>>>;

namespace AssetDetailTabExtend {

// The tab whose identifier is `value` exactly (case-sensitive).
[[nodiscard]] std::optional<AssetDetailTab> fromValue(const QString& value);
// "handicap", "constituentStocks", …
[[nodiscard]] QString identifier(AssetDetailTab tab);
// The localised default title ("盘口", "成分股", …).
[[nodiscard]] QString name(AssetDetailTab tab);

}  // namespace AssetDetailTabExtend

// What the default tab list depends on besides the kind.
struct TabRights {
  // Real-time quotes for the page's market.
  bool dynamicQuote = false;
  // The cached quote's market is Hong Kong.
  bool hongKong = false;
  // The order-book depth of the symbol is more than one level.
  bool tenLevels = false;
};

// The tabs named by the configuration, in its order; unknown identifiers
// are skipped.
[[nodiscard]] std::vector<AssetDetailTab> tabFromConfig(const TabConfigs& configs);
// The default tabs of a kind; the analysis tab closes every list but an
// index's or a plate's when all rights hold.
[[nodiscard]] std::vector<AssetDetailTab> generateTabs(core::AssetTargetType targetType, const TabRights& rights);
// The configured tabs when there are any, else the defaults.
[[nodiscard]] std::vector<AssetDetailTab> initTabs(const TabConfigs& configs, core::AssetTargetType targetType,
                                                   const TabRights& rights);
// Whether two configurations differ: in size, or in the entry (by identity)
// that one of the new keys names.
[[nodiscard]] bool isTabConfigsChange(const TabConfigs& next, const TabConfigs& previous);
// Where the selection goes when the tab list is rebuilt: the selected tab
// when it is still there, else the first tab.
[[nodiscard]] int keptTabIndex(const std::vector<AssetDetailTab>& previous, int previousIndex,
                               const std::vector<AssetDetailTab>& next);

QORVI_ENUM(LoadMoreStatus, hidden, initial, error, noMoreData);

struct AssetDetailTabInfo {
  LoadMoreStatus status = LoadMoreStatus::initial;
  friend bool operator==(const AssetDetailTabInfo&, const AssetDetailTabInfo&) = default;
};

// The paging status of every tab, kept from the detail events on the quote
// event bus.
class AssetDetailTabCoordinator final {
public:
  using ShouldHandle = std::function<bool()>;
  using OnUpdate =
      std::function<void(AssetDetailTabCoordinator& coordinator, AssetDetailTab tab, const AssetDetailTabInfo& info)>;

  AssetDetailTabCoordinator(ShouldHandle shouldHandle, OnUpdate onUpdate);
  ~AssetDetailTabCoordinator();
  AssetDetailTabCoordinator(const AssetDetailTabCoordinator&) = delete;
  AssetDetailTabCoordinator& operator=(const AssetDetailTabCoordinator&) = delete;

  // The stored info of the tab; initial (not stored) for a tab never seen.
  [[nodiscard]] AssetDetailTabInfo getInfo(AssetDetailTab tab) const;
  // The tabs seen so far, in the order they were first seen.
  [[nodiscard]] std::vector<AssetDetailTab> knownTabs() const;

  // One event as the bus brings it.
  void handle(const AssetDetailEvent& event);
  // Stops listening; later events change nothing.
  void dispose();

private:
  void set(AssetDetailTab tab, LoadMoreStatus status);

  ShouldHandle _shouldHandle;
  OnUpdate _onUpdate;
  std::vector<std::pair<AssetDetailTab, AssetDetailTabInfo>> _infos;
  streams::Subscription _subscription;
};

}  // namespace qorvi::module::quotes
