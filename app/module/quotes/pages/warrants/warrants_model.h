// The view model of a warrant list (the warrant and CBBC centre; the search
// result page makes its own): the applied filter, sort, page and underlying,
// the rows, and the issuers the filter panel offers.
//
// Applied values change only when a list request with them succeeded, so a
// failed sort or filter leaves the table as it was and every later request
// repeats what is applied. A stored underlying ("symbol") is sent with every
// later request of the same view model.
#pragma once

#include "app/module/quotes/pages/widgets/list_answer.h"
#include "app/module/utils/filter/warrant_filter.h"
#include "app/widgets/big_table/big_table2.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"
#include "clock/clock.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <optional>

namespace qorvi::module::quotes {

using warrant::FilterParams;
using WarrantIssuer = warrant::Issuer;

class WarrantsStates final : public view_model::Store {
public:
  view_model::ValueState<bool> showMoreFilter = state(false);
  view_model::ValueState<bool> loading = state(false);
  view_model::ValueState<Json> list = state(Json::array());
  view_model::ValueState<std::optional<QString>> symbol = state(std::optional<QString>());
  view_model::ValueState<QStringList> types = state(QStringList{QStringLiteral("all")});
  view_model::ValueState<QString> issuer = state(QStringLiteral("all"));
  view_model::ValueState<QString> date = state(QStringLiteral("all"));
  view_model::ValueState<QString> priceInOut = state(QStringLiteral("all"));
  view_model::ValueState<QString> gearingRate = state(QStringLiteral("all"));
  view_model::ValueState<QString> status = state(QStringLiteral("N"));
  view_model::ValueState<std::optional<double>> minPremium = state(std::optional<double>());
  view_model::ValueState<std::optional<double>> maxPremium = state(std::optional<double>());
  view_model::ValueState<std::optional<double>> minRate = state(std::optional<double>());
  view_model::ValueState<std::optional<double>> maxRate = state(std::optional<double>());
  view_model::ValueState<QString> sortField = state(QStringLiteral("changeRate"));
  view_model::ValueState<int> sortType = state(1);
  view_model::ValueState<bool> hasMore = state(false);
  view_model::ValueState<int> pageNum = state(1);
  view_model::ValueState<std::vector<WarrantIssuer>> issuers = state(std::vector<WarrantIssuer>());
};

// The named arguments of a list request; absent ones come from the store
// (the page size: 20).
struct WarrantListArgs {
  std::optional<FilterParams> filterParams;
  std::optional<int> pageNum;
  std::optional<int> pageSize;
  std::optional<QString> sortField;
  std::optional<int> sortType;
  std::optional<QString> symbol;
};

class WarrantsViewModel final : public view_model::ViewModel<WarrantsStates> {
public:
  static constexpr const char* kListPath = "/v3/warrant/list";
  static constexpr const char* kIssuerPath = "/v3/warrant/issuer";

  explicit WarrantsViewModel(clock::Clock& clock = clock::defaultClock());

  [[nodiscard]] WarrantsStates& states() const { return store(); }
  big_table::TableController tableController;

  QCoro::Task<ListResult> fetchWarrantList(bool loadMore, WarrantListArgs args = {});
  [[nodiscard]] FilterParams getCurrentFilterParams() const;
  // True while the table may offer loading more again.
  QCoro::Task<bool> fetchMoreWarrant();
  // The list's page 1 and the issuers at once; the list's result.
  QCoro::Task<ListResult> refreshWarrant(std::optional<QString> symbol = std::nullopt);
  QCoro::Task<void> fetchIssuer();

  // The request body, keys in the order the server reads them. Maturity
  // windows count calendar months from `today` (the Hong Kong date).
  [[nodiscard]] static Json buildBody(const FilterParams& filter, const QDate& today,
                                      const std::optional<QString>& symbol, const QString& sortField, int sortType,
                                      int pageNum, int pageSize);
  // `months` calendar months after `day` with the same day number; a day
  // past the month's end runs on into the next month (30 Nov + 3 = 2 Mar).
  [[nodiscard]] static QDate addMonthsOverflowing(const QDate& day, int months);

private:
  clock::Clock& _clock;
  async::Generation _listGeneration;
  async::Generation _issuerGeneration;
};

}  // namespace qorvi::module::quotes
