// The Hong Kong ETF list: the applied filters, the sort, the page position,
// the rows and the filters' options, and the requests behind them.
//
// A filter or sort counts as applied only once a list request with it
// succeeded; every later request (sort, next page, refresh) repeats the
// applied ones. Answers can come back out of order: each page-1 load
// supersedes every list load in flight, and a superseded answer changes
// nothing (its caller sees the list as it stands), so old rows never land
// under newer header arrows nor an old page in a newer list.
#pragma once

#include "app/module/utils/filter/etf_filter.h"
#include "app/module/utils/filter/list_pagination_utils.h"
#include "app/quote/http/quote_request.h"
#include "app/widgets/big_table/big_table2.h"
#include "app_core/view_model/store.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <array>
#include <vector>
#include <optional>

namespace qorvi::module::quotes {

class ETFViewModel;

// The page's observable values, in this order.
class ETFStates final : public view_model::Store {
public:
  // 0 type drop-down, 1 issuer drop-down, 2 asset-class drop-down, 3 panel.
  view_model::ValueState<std::array<bool, 4>> filterActive = state(std::array<bool, 4>{});
  view_model::ValueState<bool> loading = state(false);
  view_model::ValueState<std::vector<Json>> list = state(std::vector<Json>{});
  view_model::ValueState<int> pageNum = state(1);
  view_model::ValueState<QString> sortField = state(QStringLiteral("changeRate"));
  view_model::ValueState<int> sortType = state(1);  // 1 descending, 0 ascending
  view_model::ValueState<bool> hasMore = state(false);
  view_model::ValueState<std::vector<etf::Issuer>> issuers = state(std::vector<etf::Issuer>{});
  view_model::ValueState<QString> issuer = state(QStringLiteral("all"));
  view_model::ValueState<QString> category = state(QStringLiteral("all"));
  view_model::ValueState<QString> underlying = state(QStringLiteral("all"));
  view_model::ValueState<std::vector<etf::Area>> areas = state(std::vector<etf::Area>{});
  view_model::ValueState<QString> area = state(QStringLiteral("all"));
  view_model::ValueState<std::vector<etf::Direction>> directions = state(std::vector<etf::Direction>{});
  view_model::ValueState<QString> direction = state(QStringLiteral("all"));
  view_model::ValueState<std::optional<double>> expenseRateHigh = state(std::optional<double>{});
  view_model::ValueState<std::optional<double>> expenseRateLow = state(std::optional<double>{});
  view_model::ValueState<std::optional<double>> totalAssetHigh = state(std::optional<double>{});
  view_model::ValueState<std::optional<double>> totalAssetLow = state(std::optional<double>{});
};

class ETFViewModel final : public view_model::ViewModel<ETFStates> {
  Q_OBJECT

public:
  static constexpr qint64 kDefaultTotalAssetHigh = etf::kDefaultTotalAssetHigh;

  // What one list request may change; absent: the applied value.
  struct FetchArgs {
    std::optional<QString> category;
    std::optional<QString> issuer;
    std::optional<QString> underlying;
    std::optional<QString> sortField;
    std::optional<int> pageNum;
    std::optional<int> pageSize;
    std::optional<int> sortType;
    std::optional<etf::FilterParams> moreFilter;
  };
  // The rows of an answer and whether a next page exists.
  using Page = std::pair<std::vector<Json>, bool>;

  explicit ETFViewModel(QObject* parent = nullptr);
  ~ETFViewModel() override;

  big_table::TableController tableController;

  // The list request; `loadMore` appends a further page.
  QCoro::Task<quote::QuoteResult<Page>> fetchHkStockETF(bool loadMore, FetchArgs args = {});
  // True while the table may offer more (also after a failure).
  QCoro::Task<bool> fetchMoreHkStockETF();
  // Page 1 and the three option lists at once.
  QCoro::Task<void> refreshHkStockETF();
  QCoro::Task<void> fetchIssuer();
  QCoro::Task<void> fetchArea();
  QCoro::Task<void> fetchDirection();
  // Opens or closes one filter control; at most one is open.
  void setFilterActive(int index, bool active);

  // The body of a list request from the store and `args`, keys in the order the server reads them.
  [[nodiscard]] Json listBody(const FetchArgs& args) const;
  // The applied filter as the panel starts from.
  [[nodiscard]] etf::FilterParams appliedFilter() const;

private:
  // Page-1 loads take a new generation; a load of a further page keeps it.
  async::Generation _listGeneration;
};

}  // namespace qorvi::module::quotes
