#include "app/module/custom/card/self_select/self_select_card_view_model.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/providers/recently/recently_manager.h"
#include "app/widgets/stack/tab_controller.h"
#include "ccview/cc_link_manager.h"

#include <QWidget>

namespace qorvi::module::custom {

SelfSelectCardViewModel::SelfSelectCardViewModel(ccview::CCCardConfig config)
    : BaseCardViewModel(std::move(config)) {
  const auto open = [this](QWidget* context, const QString& symbol, bool) { _updateAssetId(context, symbol); };
  _selfStockVm = std::make_unique<watchlist::SelfStockVieModel>(
      [this](QWidget* context, bool hidden) { _changeTimeSharing(context, hidden); }, open,
      [this](int groupId) { _onGroupTabChange(groupId); }, open);
  const SelfSelectCardData& d = data();
  _selfStockVm->setTimeSharingHidden(d.isTimeSharingHidden.value_or(false));
  _selfStockVm->setInitialTopTabIndex(d.currentTabIndex.value_or(0));
  if (d.currentGroupId) {
    // Applied once the group tabs exist; a group that is gone changes nothing.
    _selfStockVm->setPendingGroupId(d.currentGroupId);
    _selfStockVm->switchToGroup(*d.currentGroupId);
  }
}

SelfSelectCardViewModel::~SelfSelectCardViewModel() { QObject::disconnect(_titleTabChanged); }

void SelfSelectCardViewModel::setTitleBarTabController(ui::TabController* controller) {
  QObject::disconnect(_titleTabChanged);
  _titleTabs = controller;
  if (!_titleTabs) return;
  _titleTabs->setIndex(data().currentTabIndex.value_or(0));
  _titleTabChanged = QObject::connect(_titleTabs, &ui::TabController::changed, _titleTabs, [this] {
    if (!_titleTabs) return;
    const int index = _titleTabs->index();
    _selfStockVm->changeTopTab(index);
    _onTopTabChange(index);
  });
}

void SelfSelectCardViewModel::_onTopTabChange(int index) {
  if (data().currentTabIndex.value_or(0) == index) return;
  data().currentTabIndex = index;
  saveData();
}

void SelfSelectCardViewModel::_onGroupTabChange(int groupId) {
  if (data().currentGroupId == groupId) return;
  data().currentGroupId = groupId;
  saveData();
}

void SelfSelectCardViewModel::_changeTimeSharing(QWidget*, bool hidden) {
  if (hidden == _selfStockVm->isTimeSharingHidden()) return;
  _selfStockVm->setTimeSharingHidden(hidden);
  data().isTimeSharingHidden = hidden;
  saveData();
}

void SelfSelectCardViewModel::_updateAssetId(QWidget* context, const QString& symbol) {
  if (symbol == _selectedSymbol) return;
  _selectedSymbol = symbol;
  if (core::SymbolUtils::isStock(symbol)) {
    const QWidget* where = context ? context : _linkContext.data();
    if (where) ccview::CCLinkManager::publishEvent(where, symbolEvent());
  }
  _selfStockVm->setSelectSymbol(symbol);
}

void SelfSelectCardViewModel::changeAssetId(const QString& symbol) {
  if (symbol.isEmpty() || symbol == _selectedSymbol) return;
  _selectedSymbol = symbol;
  _onSelectAssetChange();
}

void SelfSelectCardViewModel::moveTopTab(int index) {
  _selfStockVm->changeTopTab(index);
  if (_titleTabs) _titleTabs->setIndex(index);
}

void SelfSelectCardViewModel::_onSelectAssetChange() {
  const QString symbol = _selectedSymbol;
  const bool isFund = !core::SymbolUtils::isStock(symbol);
  if (watchlist::WatchlistManager::shared().containAsset(symbol)) {
    moveTopTab(0);
    if (isFund) {
      _selfStockVm->switchToFundGroup();
    } else {
      _selfStockVm->switchToAllGroup();
    }
    _selfStockVm->positionToSymbol(symbol, isFund);
  } else {
    moveTopTab(1);
    if (isFund) {
      _selfStockVm->switchRecentlyToFund();
    } else {
      _selfStockVm->switchRecentlyToStock();
    }
  }
  providers::RecentlyManager::shared().add(symbol);
  _selfStockVm->setSelectSymbol(symbol);
}

std::shared_ptr<const ccview::CCLinkSymbolEvent> SelfSelectCardViewModel::symbolEvent() const {
  if (_selectedSymbol.isEmpty() || !core::SymbolUtils::isStock(_selectedSymbol)) return nullptr;
  return std::make_shared<ccview::CCLinkSymbolEvent>(_selectedSymbol);
}

void SelfSelectCardViewModel::dispose() {
  QObject::disconnect(_titleTabChanged);
  BaseCardViewModel::dispose();
}

}  // namespace qorvi::module::custom
