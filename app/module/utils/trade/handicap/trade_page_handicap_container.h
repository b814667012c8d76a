// What a host places to show an order book next to an order-entry panel:
// the trade page, the fast-trade window and the workspace's order-book
// cards. One view model per container; a host may hand the container another
// symbol (setSymbol), and the panel follows it in place: its book drops the
// old security's answers and shows the new one's.
#pragma once

#include "app/module/utils/trade/handicap/handicap_type_enum.h"

#include <QString>
#include <QWidget>

namespace qorvi::providers {
class PermissionManager;
}

namespace qorvi::module::trade {

class TradePageHandicap;
class TradePageHandicapViewModel;

class TradePageHandicapContainer final : public QWidget {
  Q_OBJECT

public:
  // `permissions`: the quote rights to follow (the engine's when null).
  TradePageHandicapContainer(QString symbol, HandicapType type, QWidget* parent = nullptr,
                             providers::PermissionManager* permissions = nullptr);
  ~TradePageHandicapContainer() override;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  void setSymbol(const QString& symbol);
  [[nodiscard]] HandicapType handicapType() const { return _type; }
  [[nodiscard]] TradePageHandicapViewModel* viewModel() const;
  [[nodiscard]] TradePageHandicap* panel() const;

private:
  QString _symbol;
  HandicapType _type;
  QWidget* _builder = nullptr;
};

}  // namespace qorvi::module::trade
