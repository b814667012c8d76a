// The view model of the hot sectors page: the sectors (industries or
// concepts) ranked by change rate, the sort direction and the page.
#pragma once

#include "app/module/quotes/pages/widgets/list_answer.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace qorvi::module::quotes {

class PlateStates final : public view_model::Store {
public:
  view_model::ValueState<Json> list = state(Json::array());
  view_model::ValueState<int> sortType = state(1);
  view_model::ValueState<bool> hasMore = state(false);
  view_model::ValueState<int> pageNum = state(1);
};

class PlateViewModel final : public view_model::ViewModel<PlateStates> {
public:
  static constexpr const char* kPath = "/v3/rank/industry";

  [[nodiscard]] PlateStates& states() const { return store(); }

  // `type` 0: industries, any other: concepts.
  QCoro::Task<ListResult> fetchStockList(bool loadMore, int type, std::optional<int> pageNum = std::nullopt,
                                         std::optional<int> pageSize = std::nullopt,
                                         std::optional<int> sortType = std::nullopt);
  // The next page; none when the last answer said there is none.
  QCoro::Task<std::optional<ListResult>> fetchMore(int type);

  [[nodiscard]] static Json buildBody(int type, int pageNum, int pageSize, int sortType);

private:
  async::Generation _generation;
};

}  // namespace qorvi::module::quotes
