// The side bar's "asset" page: the assets page over its view model, with the
// page's hot keys ("addWatchlist", "removeWatchlist", "refreshMarket",
// "assetDetail") listening only while the page is on screen.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/widgets/watchers/visibility_builder.h"

#include <memory>

namespace qorvi::hot_keys {
class HotKeyWidget;
}

namespace qorvi::module::main {

class MineProfile;
class MineProfileViewModel;

class MineProfileContainer final : public ui::VisibilityBuilder {
  Q_OBJECT

public:
  inline static const QStringList kHotKeys{QStringLiteral("addWatchlist"), QStringLiteral("removeWatchlist"),
                                           QStringLiteral("refreshMarket"), QStringLiteral("assetDetail")};

  explicit MineProfileContainer(QWidget* parent = nullptr);
  ~MineProfileContainer() override;

  [[nodiscard]] MineProfileViewModel& viewModel() const { return *_parts->model; }
  [[nodiscard]] MineProfile* page() const { return _parts->page; }
  [[nodiscard]] hot_keys::HotKeyWidget* hotKeys() const { return _parts->hotKeys; }

  // What a hot key does on this page (for the current security).
  void onHotKey(const QString& id);
  // Whether "assetDetail" opens the company data for a security of `kind`.
  [[nodiscard]] static bool opensCompanyData(const QString& symbol, core::AssetTargetType kind);

private:
  // Made before the builder first runs (in the base's constructor).
  struct Parts {
    std::unique_ptr<MineProfileViewModel> model;
    MineProfile* page = nullptr;
    hot_keys::HotKeyWidget* hotKeys = nullptr;
  };
  MineProfileContainer(std::shared_ptr<Parts> parts, QWidget* parent);

  std::shared_ptr<Parts> _parts;
};

}  // namespace qorvi::module::main
