#include "app/module/quotes/pages/asset_detail/asset_detail_tabs.h"

#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/module/quotes/pages/asset_detail/header/asset_detail_tab_bar.h"

#include <algorithm>

namespace qorvi::module::quotes {

using core::AssetTargetType;

namespace AssetDetailTabExtend {

std::optional<AssetDetailTab> fromValue(const QString& value) { return assetDetailTabFromValue(value); }
QString identifier(AssetDetailTab tab) { return assetDetailTabId(tab); }
QString name(AssetDetailTab tab) { return assetDetailTabName(tab); }

}  // namespace AssetDetailTabExtend

std::vector<AssetDetailTab> tabFromConfig(const TabConfigs& configs) {
  std::vector<AssetDetailTab> tabs;
  for (const auto& [key, config] : configs) {
    if (!config) continue;
    if (const auto tab = AssetDetailTabExtend::fromValue(config->tabId)) tabs.push_back(*tab);
  }
  return tabs;
}

std::vector<AssetDetailTab> generateTabs(AssetTargetType targetType, const TabRights& rights) {
  using T = AssetDetailTab;
  std::vector<T> tabs;
  switch (targetType) {
    case AssetTargetType::stock:
    case AssetTargetType::bStock:
    case AssetTargetType::trust: tabs = {T::handicap, T::finance, T::profiles}; break;
    case AssetTargetType::INDEX:
    case AssetTargetType::plate: return {T::constituentStocks};
    case AssetTargetType::warrant:
    case AssetTargetType::etf:
    case AssetTargetType::bond: tabs = {T::handicap, T::profiles}; break;
    case AssetTargetType::etn:
    case AssetTargetType::unknown: tabs = {T::handicap}; break;
  }
  if (rights.dynamicQuote && rights.hongKong && rights.tenLevels) tabs.push_back(T::analysis);
  return tabs;
}

std::vector<AssetDetailTab> initTabs(const TabConfigs& configs, AssetTargetType targetType, const TabRights& rights) {
  std::vector<AssetDetailTab> tabs = tabFromConfig(configs);
  if (tabs.empty()) tabs = generateTabs(targetType, rights);
  return tabs;
}

bool isTabConfigsChange(const TabConfigs& next, const TabConfigs& previous) {
  if (next.size() != previous.size()) return true;
  for (const auto& [key, config] : next) {
    const auto old = std::find_if(previous.begin(), previous.end(), [&](const auto& entry) { return entry.first == key; });
    if (old == previous.end() || old->second != config) return true;
  }
  return false;
}

int keptTabIndex(const std::vector<AssetDetailTab>& previous, int previousIndex,
                 const std::vector<AssetDetailTab>& next) {
  if (previousIndex < 0 || previousIndex >= int(previous.size())) return 0;
  const auto kept = std::find(next.begin(), next.end(), previous[std::size_t(previousIndex)]);
  return kept == next.end() ? 0 : int(kept - next.begin());
}

// ---- coordinator -----------------------------------------------------------

AssetDetailTabCoordinator::AssetDetailTabCoordinator(ShouldHandle shouldHandle, OnUpdate onUpdate)
    : _shouldHandle(std::move(shouldHandle)), _onUpdate(std::move(onUpdate)) {
  _subscription = QuoteUtils::instance().eventBus().on<AssetDetailEvent>(
      [this](const AssetDetailEvent& event) { handle(event); });
}

AssetDetailTabCoordinator::~AssetDetailTabCoordinator() { dispose(); }

void AssetDetailTabCoordinator::dispose() { _subscription.cancel(); }

AssetDetailTabInfo AssetDetailTabCoordinator::getInfo(AssetDetailTab tab) const {
  const auto found = std::find_if(_infos.begin(), _infos.end(), [tab](const auto& entry) { return entry.first == tab; });
  return found == _infos.end() ? AssetDetailTabInfo{} : found->second;
}

std::vector<AssetDetailTab> AssetDetailTabCoordinator::knownTabs() const {
  std::vector<AssetDetailTab> tabs;
  tabs.reserve(_infos.size());
  for (const auto& entry : _infos) tabs.push_back(entry.first);
  return tabs;
}

void AssetDetailTabCoordinator::handle(const AssetDetailEvent& event) {
  if (_shouldHandle && !_shouldHandle()) return;
  if (const auto* end = dynamic_cast<const AssetDetailLoadMoreEnd*>(&event)) {
    set(end->tab, LoadMoreStatus::initial);
  } else if (const auto* noData = dynamic_cast<const AssetDetailLoadMoreNoData*>(&event)) {
    set(noData->tab, LoadMoreStatus::noMoreData);
  } else if (dynamic_cast<const AssetDetailLoadMoreInitial*>(&event)) {
    set(AssetDetailTab::constituentStocks, LoadMoreStatus::initial);
  } else if (const auto* error = dynamic_cast<const AssetDetailLoadMoreError*>(&event)) {
    set(error->tab, LoadMoreStatus::error);
  } else if (const auto* hidden = dynamic_cast<const AssetDetailLoadMoreHidden*>(&event)) {
    set(hidden->tab, LoadMoreStatus::hidden);
  } else {
    // A new page is asked for or the page moves to another security: every
    // tab's list may page again.
    for (AssetDetailTab tab : knownTabs()) set(tab, LoadMoreStatus::initial);
  }
}

void AssetDetailTabCoordinator::set(AssetDetailTab tab, LoadMoreStatus status) {
  const AssetDetailTabInfo info{status};
  const auto found = std::find_if(_infos.begin(), _infos.end(), [tab](const auto& entry) { return entry.first == tab; });
  if (found == _infos.end()) {
    _infos.emplace_back(tab, info);
  } else {
    found->second = info;
  }
  if (_onUpdate) _onUpdate(*this, tab, info);
}

}  // namespace qorvi::module::quotes
