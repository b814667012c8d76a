#include "app/module/quotes/pages/asset_detail/asset_detail_tab_host.h"

#include "app/module/quotes/pages/asset_detail/asset_detail_page_parts.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "app/widgets/sliver/sliver_sections.h"

#include <algorithm>

namespace qorvi::module::quotes {

AssetDetailTabHost::AssetDetailTabHost(QWidget* page, ui::SliverScrollView* scroll, QWidget* tabBarBox,
                                       MakeTab makeTab, OnChange onSelect)
    : _page(page), _scroll(scroll), _tabBarBox(tabBarBox), _makeTab(std::move(makeTab)),
      _onSelect(std::move(onSelect)) {}

AssetDetailTabHost::~AssetDetailTabHost() {
  if (!_controller) return;
  QObject::disconnect(_controller, &ui::TabController::changed, _page, nullptr);
  _controller->deleteLater();
}

bool AssetDetailTabHost::setTabs(std::vector<AssetDetailTab> next, bool keepSelection, const TabConfigs& configs) {
  if (keepSelection && _controller && next == _tabs) return false;
  const int index = _controller ? keptTabIndex(_tabs, _controller->index(), next) : 0;
  _tabs = std::move(next);
  place();
  makeController(keepSelection ? index : 0, configs);
  return true;
}

void AssetDetailTabHost::place() {
  // A new list makes new contents; the old group leaves the scroll view whole.
  auto* group = new ui::SliverGroup;
  std::vector<Slot> made;
  for (AssetDetailTab tab : _tabs) {
    Slot slot = _makeTab(tab);
    group->addSection(slot.section);
    made.push_back(std::move(slot));
  }
  _slots = std::move(made);
  if (_area) {
    const auto& sections = _scroll->sections();
    const int index = int(std::find(sections.begin(), sections.end(), _area) - sections.begin());
    _scroll->takeSection(_area);
    _area->deleteLater();
    _scroll->insertSection(index, group);
  } else {
    _scroll->addSection(group);
  }
  _area = group;
}

void AssetDetailTabHost::makeController(int index, const TabConfigs& configs) {
  if (_controller) _controller->deleteLater();
  const int last = std::max(0, int(_tabs.size()) - 1);
  _controller = new ui::TabController(int(_tabs.size()), std::clamp(index, 0, last), _page, _page);
  ++_builds;
  // At once when the bar moves (not when its underline settles).
  QObject::connect(_controller, &ui::TabController::changed, _page, [this, controller = _controller.data()] {
    if (controller != _controller) return;
    showSelected();
    if (_onSelect) _onSelect();
  });
  showSelected();
  AssetDetailPageParts::setTabs(_tabBarBox, _controller, _tabs, configs);
}

void AssetDetailTabHost::showSelected() {
  const int selected = _controller ? _controller->index() : 0;
  for (std::size_t i = 0; i < _slots.size(); ++i) _area->setShown(int(i), int(i) == selected);
}

AssetDetailTab AssetDetailTabHost::currentTab() const {
  if (_tabs.empty()) return AssetDetailTab::handicap;
  const int index = _controller ? _controller->index() : 0;
  return _tabs.at(std::size_t(std::clamp(index, 0, int(_tabs.size()) - 1)));
}

std::optional<base::LoadableKey> AssetDetailTabHost::currentKey() const {
  if (_tabs.empty()) return std::nullopt;
  const AssetDetailTab tab = currentTab();
  for (const Slot& slot : _slots) {
    if (slot.tab == tab) return slot.key;
  }
  return std::nullopt;
}

ui::SliverSection* AssetDetailTabHost::content(AssetDetailTab tab) const {
  for (const Slot& slot : _slots) {
    if (slot.tab == tab) return slot.section;
  }
  return nullptr;
}

}  // namespace qorvi::module::quotes
