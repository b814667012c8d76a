#include "app/module/utils/watchlist/left_list/self_stock_view_model.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/widgets/stack/tab_controller.h"
#include "state/provider_scope.h"

#include <QWidget>

namespace qorvi::module::watchlist {

SelfStockController::~SelfStockController() { QObject::disconnect(_groupTabChanged); }

std::vector<WatchlistGroup> SelfStockController::shownGroups() { return WatchlistManager::shared().visibleGroups(); }

void SelfStockController::changeTopTab(int index) {
  if (_topTab) _topTab->setIndex(index);
}

void SelfStockController::setTopTabController(ui::TabController* controller) {
  _topTab = controller;
  if (_topTab) _topTab->setIndex(_initialTopTabIndex);
}

void SelfStockController::setInitialTopTabIndex(int index) {
  _initialTopTabIndex = index;
  if (_topTab) _topTab->setIndex(index);
}

void SelfStockController::setGroupTabController(ui::TabController* controller) {
  QObject::disconnect(_groupTabChanged);
  _groupTab = controller;
  if (!_groupTab) return;
  if (_pendingGroupId) switchToGroup(*_pendingGroupId);
  _groupTabChanged =
      QObject::connect(_groupTab, &ui::TabController::changed, _groupTab, [this] { onGroupTabChange(); });
}

std::optional<int> SelfStockController::getCurrentGroupId() const {
  if (!_groupTab) return std::nullopt;
  const auto groups = shownGroups();
  const int index = _groupTab->index();
  if (index < 0 || index >= static_cast<int>(groups.size())) return std::nullopt;
  return groups[static_cast<std::size_t>(index)].groupId;
}

void SelfStockController::switchToGroup(int groupId) {
  if (!_groupTab) return;
  const auto groups = shownGroups();
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].groupId != groupId) continue;
    if (static_cast<int>(i) < _groupTab->length()) _groupTab->setIndex(static_cast<int>(i));
    return;
  }
}

void SelfStockController::setRecentlyTabController(ui::TabController* controller) {
  _recentlyTab = controller;
  if (!_recentlyTab || !_pendingRecentlyIndex) return;
  const int index = *std::exchange(_pendingRecentlyIndex, std::nullopt);
  if (index >= 0 && index < _recentlyTab->length()) _recentlyTab->setIndex(index);
}

void SelfStockController::changeRecentlyTab(int index) {
  if (!_recentlyTab) {
    _pendingRecentlyIndex = index;
    return;
  }
  if (index >= 0 && index < _recentlyTab->length()) _recentlyTab->setIndex(index);
}

void SelfStockController::positionToSymbol(const QString& symbol, bool isFund) {
  if (PositionSymbol* page = boundPage(isFund ? kFundGroupId : kAllGroupId)) page->scrollToAsset(symbol);
}

void SelfStockController::unBindPositionSymbol(int groupId, PositionSymbol* page) {
  // A page that was replaced by a newer one for the group leaves that one bound.
  const auto it = _positionMap.find(groupId);
  if (it != _positionMap.end() && it->second == page) _positionMap.erase(it);
}

PositionSymbol* SelfStockController::boundPage(int groupId) const {
  const auto it = _positionMap.find(groupId);
  return it == _positionMap.end() ? nullptr : it->second;
}

SelfStockVieModel::SelfStockVieModel(TimeSharingHandler timeSharing, TapHandler stockTap,
                                     std::function<void(int)> changeGroupTab, TapHandler stockDoubleTap,
                                     QObject* parent)
    : view_model::ViewModelNotifier(parent),
      _timeSharing(std::move(timeSharing)),
      _stockTap(std::move(stockTap)),
      _changeGroupTab(std::move(changeGroupTab)),
      _stockDoubleTap(std::move(stockDoubleTap)) {}

SelfStockVieModel::~SelfStockVieModel() = default;

void SelfStockVieModel::setSelectSymbol(const QString& symbol) {
  if (symbol == _selectSymbol) return;
  _selectSymbol = symbol;
  notifyListeners();
}

void SelfStockVieModel::setTimeSharingHidden(bool hidden) {
  if (hidden == _timeSharingHidden) return;
  _timeSharingHidden = hidden;
  notifyListeners();
}

void SelfStockVieModel::toggleTimeSharingHidden(QWidget* context) {
  const bool hide = !_timeSharingHidden;
  if (_timeSharing) _timeSharing(context, hide);
  (void)config::statistic::SelfSelectTabEvent::toggleMiniKline(!hide).report();
}

void SelfStockVieModel::onStockTap(QWidget* context, const QString& symbol, bool addToRecentlyViewed) {
  if (_stockTap) _stockTap(context, symbol, addToRecentlyViewed);
}

void SelfStockVieModel::onStockDoubleTap(QWidget* context, const QString& symbol, bool addToRecentlyViewed) {
  if (_stockDoubleTap) _stockDoubleTap(context, symbol, addToRecentlyViewed);
}

void SelfStockVieModel::onGroupTabChange() {
  const auto id = getCurrentGroupId();
  if (id && _changeGroupTab) _changeGroupTab(*id);
}

SelfStockVieModel* SelfStockVieModel::of(const QWidget* widget) {
  return widget ? state::maybeRead<SelfStockVieModel>(widget) : nullptr;
}

void SelfStockVieModel::offer(QWidget* host, SelfStockVieModel* model) {
  state::ProviderScope::of(host).provide<SelfStockVieModel>(model);
}

}  // namespace qorvi::module::watchlist
