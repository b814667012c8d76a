// The view model of the all-Hong-Kong-stocks list: the applied sort, page
// and board, the range filters a caller may set, and the rows.
#pragma once

#include "app/module/quotes/pages/widgets/list_answer.h"
#include "app/widgets/big_table/big_table2.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <optional>

namespace qorvi::module::quotes {

class AllHkStockStates final : public view_model::Store {
public:
  view_model::ValueState<Json> list = state(Json::array());
  // True until the first answer.
  view_model::ValueState<bool> loading = state(true);
  view_model::ValueState<int> sortType = state(1);
  view_model::ValueState<bool> hasMore = state(false);
  view_model::ValueState<int> pageNum = state(1);
  view_model::ValueState<QString> sortField = state(QStringLiteral("changeRate"));
  view_model::ValueState<std::optional<QString>> marketType = state(std::optional<QString>());
  // Range ids: price "-1", "1-10", "10-100", "100-"; market value (hundreds
  // of millions) "-10", "10-100", "100-1000", "1000-"; P/E "-10", "10-"; "all".
  view_model::ValueState<QString> priceId = state(QStringLiteral("all"));
  view_model::ValueState<QString> marketValueId = state(QStringLiteral("all"));
  view_model::ValueState<QString> perTtmId = state(QStringLiteral("all"));
};

struct StockListArgs {
  std::optional<int> pageNum;
  std::optional<int> pageSize;
  std::optional<int> sortType;
  std::optional<QString> sortField;
};

class AllHkStockViewModel final : public view_model::ViewModel<AllHkStockStates> {
public:
  static constexpr const char* kPath = "/v3/rank/stock";
  // Asks the server for the user's quote rights again and waits for it.
  using PermissionRefresh = std::function<QCoro::Task<void>()>;

  explicit AllHkStockViewModel(PermissionRefresh refreshPermissions = {});

  [[nodiscard]] AllHkStockStates& states() const { return store(); }
  big_table::TableController tableController;

  QCoro::Task<ListResult> fetchStockList(bool loadMore, StockListArgs args = {});
  QCoro::Task<ListResult> refreshStockList();
  // True while the table may offer loading more again.
  QCoro::Task<bool> loadMoreStock();
  QCoro::Task<void> refreshPermissions();

  [[nodiscard]] static Json buildBody(int pageNum, int pageSize, const QString& sortField, int sortType,
                                      const QString& priceId, const std::optional<QString>& marketType,
                                      const QString& marketValueId, const QString& perTtmId);

private:
  PermissionRefresh _refreshPermissions;
  async::Generation _generation;
};

}  // namespace qorvi::module::quotes
