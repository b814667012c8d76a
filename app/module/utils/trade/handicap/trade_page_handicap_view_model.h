// The order-book panel's view model: the symbol, its layout and what the
// user's quote rights allow for its market. Notifies on every change of the
// permission manager. Offers the permitted depth to the level view of the
// trade layout (five rows when the rights give none).
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/core/profile/app_profile.h"
#include "app/module/utils/handicap/trade_depth_source.h"
#include "app/module/utils/trade/handicap/handicap_type_enum.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QString>
#include <optional>

namespace qorvi::providers {
class PermissionManager;
}

namespace qorvi::module::trade {

class TradePageHandicapViewModel final : public view_model::ViewModelNotifier, public handicap::TradeDepthSource {
  Q_OBJECT

public:
  TradePageHandicapViewModel(QString symbol, HandicapType type, providers::PermissionManager* permissions = nullptr,
                             QObject* parent = nullptr);
  ~TradePageHandicapViewModel() override;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  // Another security for the same panel; notifies when it differs.
  void setSymbol(const QString& symbol);
  [[nodiscard]] HandicapType handicapType() const { return _type; }
  // The identity the grey-market book is built with: one per view model.
  [[nodiscard]] quint64 greyKey() const { return _greyKey; }

  [[nodiscard]] core::MarketType marketType() const;
  // The user has real-time quotes in the symbol's market.
  [[nodiscard]] bool isRealtime() const;
  // The depth the rights allow for the symbol; none without live quotes.
  [[nodiscard]] std::optional<profile::Level> permittedLevel() const;
  // The permitted depth, five when the rights give none (always engaged).
  [[nodiscard]] std::optional<profile::Level> permissionLevel() const override;

  void dispose();

private:
  [[nodiscard]] providers::PermissionManager& permissions() const;

  QString _symbol;
  HandicapType _type;
  providers::PermissionManager* _permissions;
  quint64 _greyKey;
  QMetaObject::Connection _permissionConnection;
};

}  // namespace qorvi::module::trade
