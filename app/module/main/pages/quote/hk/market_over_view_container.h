// The market overview block of a market's overview page: makes the block's
// view model once (its first fetch goes out at once) and keeps the block in
// the refresh group while it is on screen.
#pragma once

#include "app/core/enums/market_enums.h"

#include <QString>
#include <QWidget>

namespace qorvi::ui {
class RefreshContainer;
}

namespace qorvi::module::main {

class HKMarketOverViewPage;
class MarketOverViewViewModel;

class MarketOverViewContainer final : public QWidget {
  Q_OBJECT

public:
  MarketOverViewContainer(core::MarketType market, QString refreshGroup, QWidget* parent = nullptr);

  [[nodiscard]] MarketOverViewViewModel& model() const { return *_model; }
  [[nodiscard]] HKMarketOverViewPage* page() const;
  [[nodiscard]] ui::RefreshContainer* refreshContainer() const { return _refresh; }

private:
  MarketOverViewViewModel* _model = nullptr;
  ui::RefreshContainer* _refresh = nullptr;
};

}  // namespace qorvi::module::main
