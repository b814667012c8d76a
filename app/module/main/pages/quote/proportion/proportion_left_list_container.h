// One plate table of the industry and concept page: makes its view model
// (the first page goes out at once), and after the first frame sets the
// columns and joins the page: every plate it selects goes to the page, and
// when the page's tab turns to this table's kind its selected plate goes
// again. Refreshed with the group "quote/hk/proportion" (every market).
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/quote/data/quote_enums.h"
#include "streams/subscription.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::module::tables {
class RankList;
}

namespace qorvi::module::main {

class ProportionLeftListViewModel;

class ProportionLeftListContainer final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kRefreshGroup = QStringLiteral("quote/hk/proportion");

  ProportionLeftListContainer(core::MarketType market, quote::MarketPlateType plateType, QWidget* parent = nullptr);
  ~ProportionLeftListContainer() override;

  [[nodiscard]] ProportionLeftListViewModel& model() const { return *_model; }
  [[nodiscard]] tables::RankList* table() const { return _table; }

private:
  void join();

  ProportionLeftListViewModel* _model = nullptr;
  QPointer<tables::RankList> _table;
  streams::SubscriptionBag _links;
};

}  // namespace qorvi::module::main
