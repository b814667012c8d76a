// The route target of "/asset_detail" and the wrapper it builds.
//
// AssetDetailLoader hands the asset list and the scene to everything below
// it and builds AssetDetail. A new symbol from its parent, or a switch event
// that names another symbol than its own, discards the page and builds it
// afresh (the page then runs its first load again); a switch naming its own
// symbol changes nothing.
//
// AssetDetail follows the remote list of mainland stock tabs for Shanghai and
// Shenzhen stocks and B shares and hands the page the tab configuration on
// each change of that list.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/core/enums/market_enums.h"
#include "app/module/env_types/asset_detail_scene.h"
#include "app/module/quotes/pages/asset_detail/asset_detail_tabs.h"
#include "app/module/utils/watchlist/models/watchlist_models.h"
#include "app/providers/dynamic_config/app_config_records.h"
#include "clock/clock.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

namespace qorvi::navigator {
class RouteArguments;
}

namespace qorvi::module::quotes {

class DynamicTabAssetDetail;

class AssetDetail final : public QWidget {
  Q_OBJECT

public:
  struct Params {
    QString assetId;
    core::MarketType marketType = core::MarketType::unknown;
    core::AssetTargetType targetType = core::AssetTargetType::stock;
    std::optional<QString> name;
    bool showKLine = true;
  };

  explicit AssetDetail(Params params, QWidget* parent = nullptr, clock::Clock& clock = clock::defaultClock());
  ~AssetDetail() override;

  [[nodiscard]] const Params& params() const { return _params; }
  [[nodiscard]] DynamicTabAssetDetail* page() const { return _page; }
  // The remote tab list this page follows (empty for all but mainland stocks).
  [[nodiscard]] QList<providers::TabConfig> selectedTabs() const;
  // The configuration handed to the page; the remote list is not turned
  // into one, so the page shows its default tabs.
  [[nodiscard]] TabConfigs tabConfigs() const;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void onConfigChanged();

  Params _params;
  QList<providers::TabConfig> _selected;
  DynamicTabAssetDetail* _page = nullptr;
};

class AssetDetailLoader final : public QWidget {
  Q_OBJECT

public:
  struct Arguments {
    QString assetId;
    core::MarketType marketType = core::MarketType::unknown;
    core::AssetTargetType targetType = core::AssetTargetType::stock;
    std::optional<QString> name;
    std::optional<QStringList> assetList;
    std::optional<env_types::AssetDetailScene> scene;
    bool showKLine = true;
    // The watch group the page was opened from.
    std::optional<watchlist::WatchlistGroup> group;
  };

  explicit AssetDetailLoader(Arguments arguments, QWidget* parent = nullptr,
                             clock::Clock& clock = clock::defaultClock());
  ~AssetDetailLoader() override;

  [[nodiscard]] const Arguments& arguments() const { return _arguments; }
  // The parent's rebuild: a new symbol makes a new page.
  void setArguments(Arguments arguments);
  [[nodiscard]] AssetDetail* detail() const { return _detail; }
  // How many pages were built (1, then one per new page key).
  [[nodiscard]] int pages() const { return _pages; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void showPage();

  Arguments _arguments;
  clock::Clock& _clock;
  QPointer<AssetDetail> _detail;
  int _pages = 0;
};

// The loader's arguments from the route's: "assetId" required; "marketType"
// (enumeration or its text) defaulting to the cached quote's market,
// "targetType" (enumeration or name) defaulting to stock, "name",
// "assetList", "scene", "group". Throws RouteArgumentError for a value of the
// wrong kind.
[[nodiscard]] AssetDetailLoader::Arguments assetDetailArguments(const navigator::RouteArguments& arguments);

}  // namespace qorvi::module::quotes
