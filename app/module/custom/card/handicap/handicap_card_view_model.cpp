#include "app/module/custom/card/handicap/handicap_card_view_model.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/custom/base/refresh_after_rights.h"
#include "app/module/custom/card/card_info_support.h"
#include "app/providers/permission/permission_manager.h"
#include "ccview/cc_card_controller.h"
#include "ccview/cc_layout.h"
#include "ccview/cc_link_manager.h"

#include <algorithm>

namespace qorvi::module::custom {

using profile::Level;

HandicapCardViewModel::HandicapCardViewModel(ccview::CCCardConfig config, core::HandicapType type,
                                             providers::PermissionManager* permissions)
    : BaseCardViewModel(std::move(config)), _type(type), _permissions(permissions) {
  if (data().assetId.isEmpty()) data().assetId = defaultCardSymbol();
  setLevel(getLevel(data().level.value_or(QString())));
}

providers::PermissionManager& HandicapCardViewModel::permissions() const {
  return _permissions ? *_permissions : providers::PermissionManager::shared();
}

void HandicapCardViewModel::setAssetId(const QString& symbol) {
  data().assetId = symbol;
  notifyListeners();
}

void HandicapCardViewModel::setLevel(Level level) {
  _level = level;
  data().level = QString::number(profile::depth(level));
  notifyListeners();
}

Level HandicapCardViewModel::getLevel(const QString& text) const {
  if (text.isEmpty()) return permissionLevel();
  if (text == u"1") return Level::one;
  if (text == u"10") return Level::ten;
  if (text == u"40") return Level::fourty;
  return Level::five;
}

bool HandicapCardViewModel::isRealtime() const {
  return permissions().isDynamicQuoteEnable(core::SymbolUtils::market(assetId()));
}

Level HandicapCardViewModel::permissionLevel() const {
  return permissions().getHandicapLevel(assetId()).value_or(Level::five);
}

Level HandicapCardViewModel::depthLevel() const {
  return _type == core::HandicapType::horizontalCustom ? _level : permissionLevel();
}

void HandicapCardViewModel::changeAssetId(const QString& symbol) {
  if (symbol == assetId()) return;
  setAssetId(symbol);
  _search.changeSearchText(symbol);
  if (_type == core::HandicapType::horizontalCustom) setLevel(permissionLevel());
  updateCardHeight();
}

void HandicapCardViewModel::updateCardHeight() {
  const double minHeight = isRealtime() ? kRealtimeMinHeight : kDelayedMinHeight;
  const double height = std::max(config().height, minHeight);
  mutableConfig() = config().resize({.height = height, .minHeight = minHeight});
  saveData();
}

void HandicapCardViewModel::updateLevel(QWidget* context, Level level) {
  setLevel(level);
  if (const auto controller = ccview::CCLayout::ctr(context)) controller->onConfigChange(config(), true);
}

std::shared_ptr<const ccview::CCLinkStockPriceEvent> HandicapCardViewModel::stockPriceEvent() const {
  return std::make_shared<ccview::CCLinkStockPriceEvent>(_clickedPrice, assetId());
}

std::shared_ptr<const ccview::CCLinkSymbolEvent> HandicapCardViewModel::symbolEvent() const {
  return std::make_shared<ccview::CCLinkSymbolEvent>(assetId());
}

void HandicapCardViewModel::publishClickedPrice(QWidget* context) {
  ccview::CCLinkManager::publishEvent(context, stockPriceEvent());
}

QCoro::Task<void> HandicapCardViewModel::refresh() { return refreshAfterRights(this, permissions()); }

}  // namespace qorvi::module::custom
