// The application's configuration manager (not the house library's manager of
// the same name): the remotely configured lists the main window draws — the
// entrance grids of the Hong Kong market, trade and profile pages, the tab
// lists of the A-share detail page, the Hong Kong ranking page and the
// Stock Connect market page, the IPO-centre banners, the splash list and the
// service agreement. Each list is a configuration instance with a copy in the
// preferences (prefix "dynamic_config_"), so the last answer survives a
// restart; the getters fall back to built-in tables. One request refreshes
// everything: POST "/sys/appConfig".
//
// An answer is read whole before anything changes: a malformed entry applies
// nothing, stores nothing and is reported once as a handled error naming the
// entry. Of overlapping fetches only the latest one's answer applies.
//
// Other windows share it under "dynamic_config" with an empty payload: they
// learn that it changed, not what it holds (their getters give the defaults).
#pragma once

#include "app/core/window/shareable_change_notifier.h"
#include "app/providers/dynamic_config/app_config_records.h"
#include "app/providers/dynamic_config/config_instance.h"
#include "async/generation.h"
#include "state/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qorvi::providers {

using TabConfigInstance = ConfigInstance<TabConfig, 1>;
using FastEntranceInstance = ConfigInstance<FastEntrance, 2>;

[[nodiscard]] TabConfigInstance createTabConfig(QList<TabConfig> defaultValue, QString key);
[[nodiscard]] FastEntranceInstance createFastEntranceConfig(QList<QList<FastEntrance>> defaultValue, QString key);

class DynamicConfigManager final : public window::ShareableChangeNotifierMixin<state::ChangeNotifier> {
public:
  inline static const QString kHandle = QStringLiteral("dynamic_config");
  inline static const QString kPrefix = QStringLiteral("dynamic_config_");
  inline static const QString kPath = QStringLiteral("/sys/appConfig");
  inline static const QString kSplashConfig = QStringLiteral("splashConfig");

  // Where a fetched splash list goes (the splash manager's updateConfig,
  // bound by the composition root; not awaited). Each entry is a JSON
  // object as the server sent it. Unset: the list is only kept here.
  using SplashConfigHandler = std::function<void(const QList<Json>& splashList)>;
  static void setSplashConfigHandler(SplashConfigHandler handler);

  // The engine's manager, made on first use.
  [[nodiscard]] static DynamicConfigManager& shared();
  // Tests make their own; the last made holds the handle.
  DynamicConfigManager();
  ~DynamicConfigManager() override;

  [[nodiscard]] QString handle() const override { return kHandle; }
  [[nodiscard]] Json sharedData() const override { return Json::object(); }
  void onDataShared(const Json&) override {}

  // Every instance takes its stored value (when readable), then listeners
  // are told. Main window, at start-up.
  QCoro::Task<void> initFromSharedPreferences();
  // Asks the server and applies its answer as a whole (see above); a failed
  // request changes nothing (the request client shows its toast).
  QCoro::Task<void> fetchAppConfig();
  // Applies one answer's "configs" as a fetch does (read whole, then applied,
  // stored, handed over and notified once); false, with nothing changed and
  // the error reported, when an entry is malformed.
  bool applyConfigs(const Json& configs);

  // The value of the keyed instance (only "splashConfig" is keyed) when it
  // holds that shape; none otherwise.
  template <class T, int Depth>
  [[nodiscard]] std::optional<ConfigShape<T, Depth>> configWithType(const QString& key) const {
    for (const auto& [name, instance] : _keyed) {
      if (name != key) continue;
      if (const auto* typed = dynamic_cast<const ConfigInstance<T, Depth>*>(instance)) return typed->value();
    }
    return std::nullopt;
  }

  // The remote grid when it has pages, else the Hong Kong market default.
  [[nodiscard]] QList<QList<FastEntrance>> hkStockFastEntrance() const;
  // The remote grid when any page has a cell, else the trade default.
  [[nodiscard]] QList<QList<FastEntrance>> tradeFastEntrance() const;
  // Always the built-in profile grid.
  [[nodiscard]] QList<QList<FastEntrance>> profileFastEntrance() const;
  // A non-empty remote list gives its tabs with a known id, in remote order
  // (possibly none); an empty one gives the default table.
  [[nodiscard]] QList<TabConfig> hsStockDetailTabs() const;
  [[nodiscard]] QList<TabConfig> hkRankListTabs() const;
  [[nodiscard]] QList<TabConfig> hsMarketStockTabs() const;
  [[nodiscard]] QList<IpoBannaerItem> ipoTopBanners() const;
  [[nodiscard]] const ServiceAgreement& serviceAgreement() const { return _serviceAgreement; }

  // True when any page of the grid has a cell.
  [[nodiscard]] static bool isNotEmptyEntrace(const QList<QList<FastEntrance>>& grid);

  // The instances themselves (their raw values, as stored).
  [[nodiscard]] const FastEntranceInstance& hkStockFastEntranceConfig() const { return _hkStockFastEntrance; }
  [[nodiscard]] const FastEntranceInstance& tradeFastEntranceConfig() const { return _tradeFastEntrance; }
  [[nodiscard]] const FastEntranceInstance& profileFastEntranceConfig() const { return _profileFastEntrance; }
  [[nodiscard]] const TabConfigInstance& hsStockDetailTabsConfig() const { return _hsStockDetailTabs; }
  [[nodiscard]] const TabConfigInstance& hkRankListTabsConfig() const { return _hkRankListTabs; }
  [[nodiscard]] const TabConfigInstance& hsMarketStockTabsConfig() const { return _hsMarketStockTabs; }
  [[nodiscard]] const ConfigInstance<IpoBannaerItem, 1>& ipoCenterTopBannaerConfig() const { return _ipoCenterTopBannaer; }
  [[nodiscard]] const ConfigInstance<Json, 1>& splashConfig() const { return _splashConfig; }

  // The allowed tab ids, from the tab enumerations of the screens that own them.
  void initTabEnumValueMap();
  [[nodiscard]] const QSet<QString>& hkRankListTabIds() const { return _hkRankListTabIds; }
  [[nodiscard]] const QSet<QString>& hsMarketStockTabIds() const { return _hsMarketStockTabIds; }
  [[nodiscard]] const QSet<QString>& hsStockDetailTabIds() const { return _hsStockDetailTabIds; }

private:
  struct Plan;
  // Reads every entry of "configs"; throws ConfigFormatError naming the entry.
  [[nodiscard]] Plan readAnswer(const Json& configs);
  void apply(Plan plan);
  [[nodiscard]] QList<TabConfig> allowedTabs(const TabConfigInstance& instance, const QSet<QString>& allowed,
                                             const QList<TabConfig>& fallback) const;

  QSet<QString> _hkRankListTabIds;
  QSet<QString> _hsMarketStockTabIds;
  QSet<QString> _hsStockDetailTabIds;

  FastEntranceInstance _hkStockFastEntrance;
  FastEntranceInstance _tradeFastEntrance;
  TabConfigInstance _hsStockDetailTabs;
  FastEntranceInstance _profileFastEntrance;
  TabConfigInstance _hkRankListTabs;
  TabConfigInstance _hsMarketStockTabs;
  ConfigInstance<IpoBannaerItem, 1> _ipoCenterTopBannaer;
  ConfigInstance<Json, 1> _splashConfig;
  // Instance key -> instance; looked up by configWithType and the fetch's first passes.
  std::vector<std::pair<QString, ConfigInstanceBase*>> _keyed;

  ServiceAgreement _serviceAgreement;
  std::shared_ptr<PrefUtils> _prefs;
  async::Generation _fetches;
};

}  // namespace qorvi::providers
