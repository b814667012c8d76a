#include "app/module/utils/trade/handicap/trade_page_handicap_view_model.h"

#include "app/core/utils/symbol_utils.h"
#include "app/providers/permission/permission_manager.h"

#include <atomic>

namespace qorvi::module::trade {

namespace {

quint64 nextGreyKey() {
  static std::atomic<quint64> key{0};
  return ++key;
}

}  // namespace

TradePageHandicapViewModel::TradePageHandicapViewModel(QString symbol, HandicapType type,
                                                       providers::PermissionManager* permissions, QObject* parent)
    : ViewModelNotifier(parent), _symbol(std::move(symbol)), _type(type), _permissions(permissions),
      _greyKey(nextGreyKey()) {
  _permissionConnection = this->permissions().listen(this, [this] { notifyListeners(); });
}

TradePageHandicapViewModel::~TradePageHandicapViewModel() { dispose(); }

void TradePageHandicapViewModel::dispose() {
  QObject::disconnect(_permissionConnection);
  ViewModelNotifier::dispose();
}

void TradePageHandicapViewModel::setSymbol(const QString& symbol) {
  if (symbol == _symbol) return;
  _symbol = symbol;
  notifyListeners();
}

providers::PermissionManager& TradePageHandicapViewModel::permissions() const {
  return _permissions ? *_permissions : providers::PermissionManager::shared();
}

core::MarketType TradePageHandicapViewModel::marketType() const { return core::SymbolUtils::market(_symbol); }

bool TradePageHandicapViewModel::isRealtime() const { return permissions().isDynamicQuoteEnable(marketType()); }

std::optional<profile::Level> TradePageHandicapViewModel::permittedLevel() const {
  return permissions().getHandicapLevel(_symbol);
}

std::optional<profile::Level> TradePageHandicapViewModel::permissionLevel() const {
  return permittedLevel().value_or(profile::Level::five);
}

}  // namespace qorvi::module::trade
