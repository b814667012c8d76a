// The industry and concept sub-tab of a market tab (Hong Kong "quote/hk",
// mainland "quote/hs", US "quote/us"): makes the page's view model once,
// reports one BMP quote use for the market when made, and under the tab's
// refresh group reloads the plates and the constituents together.
#pragma once

#include "app/core/enums/market_enums.h"

#include <QString>
#include <QWidget>

namespace qorvi::module::main {

class ProportionListPage;
class ProportionListPageViewModel;

class ProportionListPageContainer final : public QWidget {
  Q_OBJECT

public:
  ProportionListPageContainer(core::MarketType market, QString refreshGroup, QWidget* parent = nullptr);
  ~ProportionListPageContainer() override;

  [[nodiscard]] core::MarketType market() const { return _market; }
  [[nodiscard]] const QString& refreshGroup() const { return _group; }
  [[nodiscard]] ProportionListPageViewModel& model() const { return *_model; }
  [[nodiscard]] ProportionListPage* page() const;

private:
  core::MarketType _market;
  QString _group;
  ProportionListPageViewModel* _model = nullptr;
};

}  // namespace qorvi::module::main
