// The tab area of a detail page (the security page and the grey-market
// page): the tab list with its controller, and the tab contents kept side by
// side in one group of the page's scroll view with only the selected one
// shown. The bar in the page's tab-bar box follows the list.
//
// A list that comes out the same does not rebuild (the permission manager
// notifies after every fetch), and a new controller keeps the selected tab
// when the new list still holds it, else takes the first.
#pragma once

#include "app/core/base/loadable_mixin.h"
#include "app/module/quotes/pages/asset_detail/asset_detail_tabs.h"
#include "app/widgets/stack/tab_controller.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::ui {
class SliverGroup;
class SliverScrollView;
class SliverSection;
}  // namespace qorvi::ui

namespace qorvi::module::quotes {

class AssetDetailTabHost final {
public:
  struct Slot {
    AssetDetailTab tab;
    ui::SliverSection* section = nullptr;
    std::optional<base::LoadableKey> key;
  };
  // The content of one tab, made for each new list.
  using MakeTab = std::function<Slot(AssetDetailTab tab)>;
  // The selection moved.
  using OnChange = std::function<void()>;

  // `page` owns the controllers; the tab area goes after the scroll view's
  // sections present now.
  AssetDetailTabHost(QWidget* page, ui::SliverScrollView* scroll, QWidget* tabBarBox, MakeTab makeTab,
                     OnChange onSelect);
  ~AssetDetailTabHost();
  AssetDetailTabHost(const AssetDetailTabHost&) = delete;
  AssetDetailTabHost& operator=(const AssetDetailTabHost&) = delete;

  // Places `next` with a new controller, unless `keepSelection` and the list
  // is the one shown; answers whether it did. Without `keepSelection` the
  // first tab is selected.
  bool setTabs(std::vector<AssetDetailTab> next, bool keepSelection, const TabConfigs& configs = {});

  [[nodiscard]] const std::vector<AssetDetailTab>& tabs() const { return _tabs; }
  [[nodiscard]] ui::TabController* controller() const { return _controller; }
  // How many times the list (and its controller) was made.
  [[nodiscard]] int builds() const { return _builds; }
  // The selected tab (handicap while there is none).
  [[nodiscard]] AssetDetailTab currentTab() const;
  [[nodiscard]] std::optional<base::LoadableKey> currentKey() const;
  [[nodiscard]] ui::SliverSection* content(AssetDetailTab tab) const;

private:
  void place();
  void makeController(int index, const TabConfigs& configs);
  void showSelected();

  QWidget* _page;
  ui::SliverScrollView* _scroll;
  QWidget* _tabBarBox;
  MakeTab _makeTab;
  OnChange _onSelect;
  std::vector<AssetDetailTab> _tabs;
  std::vector<Slot> _slots;
  ui::SliverGroup* _area = nullptr;
  QPointer<ui::TabController> _controller;
  int _builds = 0;
};

}  // namespace qorvi::module::quotes
