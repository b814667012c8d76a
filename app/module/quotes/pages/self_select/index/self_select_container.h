// The side bar's "home" page: one SelfSelectViewModel for the page's life,
// offered below as itself and as the right pane's DetailPaneState; the
// page's five hot keys work only while the page shows.
#pragma once

#include "app/widgets/watchers/visibility_builder.h"

#include <QStringList>
#include <memory>

namespace qorvi::hot_keys {
class HotKeyWidget;
}

namespace qorvi::module::quotes {

class SelfSelect;
class SelfSelectViewModel;

class SelfSelectContainer final : public ui::VisibilityBuilder {
  Q_OBJECT

public:
  inline static const QStringList kHotKeys = {QStringLiteral("fullScreenStock"), QStringLiteral("addWatchlist"),
                                              QStringLiteral("removeWatchlist"), QStringLiteral("refreshMarket"),
                                              QStringLiteral("assetDetail")};
  // The company-data window opens on its profile tab.
  static constexpr int kCompanyDataTab = 2;

  explicit SelfSelectContainer(QWidget* parent = nullptr);
  ~SelfSelectContainer() override;

  [[nodiscard]] SelfSelectViewModel& viewModel() const { return *_parts->model; }
  [[nodiscard]] SelfSelect* page() const { return _parts->page; }
  [[nodiscard]] hot_keys::HotKeyWidget* hotKeys() const { return _parts->hotKeys; }

  void onHotKey(const QString& id);
  // Whether "assetDetail" opens the company-data window for the current security.
  [[nodiscard]] static bool opensCompanyData();

private:
  struct Parts {
    std::shared_ptr<SelfSelectViewModel> model;
    SelfSelect* page = nullptr;
    hot_keys::HotKeyWidget* hotKeys = nullptr;
  };
  SelfSelectContainer(std::shared_ptr<Parts> parts, QWidget* parent);

  std::shared_ptr<Parts> _parts;
};

}  // namespace qorvi::module::quotes
