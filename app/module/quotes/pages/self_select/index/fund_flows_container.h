// The fund-flows tab of the self-select centre: makes the panel's view model
// for the security, loads it at once and starts its minute reloads; the
// reloads stop when the tab goes.
#pragma once

#include "app/core/enums/market_enums.h"

#include "clock/clock.h"

#include <QString>
#include <QWidget>

namespace qorvi::module::quotes {

class FundFlowsPage;
class FundFlowsViewModel;

class FundFlowsContainer final : public QWidget {
  Q_OBJECT

public:
  FundFlowsContainer(QString symbol, core::MarketType market, QWidget* parent = nullptr,
                     clock::Clock& clock = clock::defaultClock());
  ~FundFlowsContainer() override;

  [[nodiscard]] FundFlowsViewModel& model() const { return *_model; }
  [[nodiscard]] FundFlowsPage* page() const;

private:
  FundFlowsViewModel* _model = nullptr;
};

}  // namespace qorvi::module::quotes
