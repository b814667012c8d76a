// What the server-paged quote centre lists have in common over the table
// base: load-more only when the list was made with it, the page's quotes
// refreshed in the background once its rows are in place, and, for the lists
// that say so, listeners told of a failed page too. The table base keeps the
// one generation of the list: a fresh load (refresh, sort) supersedes every
// load in flight, whose answers then change nothing.
#pragma once

#include "app/module/main/pages/quote/components/list_quote_steps.h"
#include "app/module/main/pages/quote/components/live_sort.h"
#include "app/module/utils/tables/table/table_base_view_model.h"
#include "app/module/utils/tables/table/table_base_view_model_extension.h"

#include "clock/clock.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>

namespace qorvi::module::main {

class PageSizeRule final {
public:
  // The page size a request carries: 20 while the user's Hong Kong quotes
  // are BMP, else the list's own.
  [[nodiscard]] static int hkRequestPageSize(int listPageSize);
  // 1 for descending, 0 for ascending and unsorted.
  [[nodiscard]] static int wireSortType(const tables::RankSortInfo& sort);
};

template <class T>
using RankCell = std::function<tables::TableItemData(tables::BuildContext, int, const T&)>;

// A factory cell fed with the quote model `quoteOf` reads from the row.
template <class T, class QuoteOf>
[[nodiscard]] RankCell<T> quoteCell(tables::TableItemData (*cell)(const quote::QuoteModel&), QuoteOf quoteOf) {
  return [cell, quoteOf](tables::BuildContext, int, const T& row) { return cell(quoteOf(row)); };
}
template <class T, class QuoteOf>
[[nodiscard]] RankCell<T> quoteCell(tables::TableItemData (*cell)(tables::BuildContext, const quote::QuoteModel&),
                                    QuoteOf quoteOf) {
  return [cell, quoteOf](tables::BuildContext context, int, const T& row) { return cell(context, quoteOf(row)); };
}
template <class T>
[[nodiscard]] RankCell<T> rowNumberCell() {
  return [](tables::BuildContext, int index, const T&) { return tables::TableBaseViewModelExtension::columnSort(index); };
}

struct RankListSettings {
  tables::TableBaseOptions table;
  bool supportLoadMore = true;
  // The rows' quotes are fetched once a page is in place.
  bool refreshQuotes = true;
  // Listeners hear a failed page as well.
  bool notifyOnFailure = false;
};

// A list whose rows carry live quotes keeps the order its sort mark shows:
// after a push the loaded rows are put back in order, at most once a period.
template <class T>
class RankListViewModel : public tables::TableBaseViewModel<T> {
public:
  using Base = tables::TableBaseViewModel<T>;
  using typename Base::ApplyPage;
  using typename Base::PageRequest;

  static constexpr std::chrono::milliseconds kResortPeriod{1000};

  RankListViewModel(tables::RankSortInfo sort, RankListSettings settings, QObject* parent = nullptr)
      : Base(std::move(sort), settings.table, parent), _settings(settings) {}

  [[nodiscard]] bool supportLoadMore() const { return _settings.supportLoadMore; }
  void loadMore() override {
    if (_settings.supportLoadMore) Base::loadMore();
  }

  void onRowQuoteChanged(int row) override {
    Base::onRowQuoteChanged(row);
    if (!_resort.active()) _resort = clock::defaultClock().singleShot(kResortPeriod, [this] { resortByLiveQuotes(); });
  }

  // The loaded rows in the order of the sort mark by their live quotes; the
  // server's order stays while a row's value is unknown.
  void resortByLiveQuotes() {
    const tables::RankSortInfo& sort = this->sortInfo();
    const std::vector<T>& rows = this->rows();
    std::vector<std::optional<double>> values;
    values.reserve(rows.size());
    for (const T& row : rows) {
      const quote::QuoteModel* q = liveQuoteOf(row);
      values.push_back(q ? liveSortValue(*q, sort.sortField) : std::nullopt);
    }
    const std::optional<std::vector<std::size_t>> order = liveOrder(values, sort);
    if (!order) return;
    std::vector<T> sorted;
    sorted.reserve(rows.size());
    for (std::size_t i : *order) sorted.push_back(rows[i]);
    this->setRows(std::move(sorted));
  }

protected:
  // The live quote of a row; lists whose rows hold none keep the server's order.
  [[nodiscard]] virtual const quote::QuoteModel* liveQuoteOf(const T& row) const {
    (void)row;
    return nullptr;
  }

  // The symbols whose quotes a page's rows need.
  [[nodiscard]] virtual QStringList quoteSymbolsOf(const T& row) const = 0;
  // Starts the quote refresh of a page's symbols; lists that fetch more than
  // quotes override it.
  virtual void refreshPageQuotes(QStringList symbols) { refreshQuotesInBackground(std::move(symbols), this); }

  QCoro::Task<ApplyPage> loadPage(PageRequest request) override {
    QPointer<tables::TableBaseViewModelBase> self(this);
    QCoro::Task<ApplyPage> loading = Base::loadPage(request);
    ApplyPage apply = co_await std::move(loading);
    // The list may have gone while the page was out.
    if (!self) co_return ApplyPage();
    if (!apply) {
      if (_settings.notifyOnFailure) this->notifyListeners();
      co_return ApplyPage();
    }
    co_return [this, apply = std::move(apply), append = request.isAppend] {
      const int first = append ? this->rowCount() : 0;
      apply();
      if (!_settings.refreshQuotes) return;
      QStringList symbols;
      for (int row = first; row < this->rowCount(); ++row) {
        symbols << quoteSymbolsOf(this->rows()[static_cast<std::size_t>(row)]);
      }
      refreshPageQuotes(std::move(symbols));
    };
  }

private:
  RankListSettings _settings;
  clock::Timer _resort;
};

}  // namespace qorvi::module::main
