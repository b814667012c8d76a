// The base of the self-select tab's two tables: the rows are one watchlist
// group's assets as shared cached models (quotes or funds), never pages of an
// answer. It holds the group id, every row in the group's order and the
// listeners on the watchlist; a load fetches the group's assets into the cache
// and re-sorts by the group's own sort state (the watchlist's, shared with its
// pages); a header click steps that state; no load asks the server for rows,
// and reaching the end of the rows loads the quotes again.
#pragma once

#include "app/module/main/pages/quote/self_select/self_list_support.h"
#include "app/module/utils/tables/table/table_base_view_model.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/models/watch_stocks_sort_info.h"
#include "app_core/log/qorv_log.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <optional>
#include <vector>

namespace qorvi::module::main {

template <class Row>
class SelfListViewModel : public tables::TableBaseViewModel<Row> {
  using Base = tables::TableBaseViewModel<Row>;

public:
  using SortInfo = std::optional<watchlist::WatchStocksSortInfo>;
  inline static const QString kDefaultSortField = QStringLiteral("mktValueRatio");

  [[nodiscard]] int groupId() const { return _groupId; }
  [[nodiscard]] const std::vector<Row>& allItems() const { return _allItems; }
  [[nodiscard]] bool isListening() const { return _listeners.active(); }
  [[nodiscard]] SortInfo currentSortInfo() const {
    return watchlist::WatchlistManager::shared().getGroupSortInfo(_groupId);
  }

  // The rows from the group as the watchlist holds it now, from the cache.
  void _updateList() {
    if (this->isDisposed()) return;
    const QStringList ids = getGroupAssets();
    groupChanged(ids);
    _allItems = cachedRows(ids);
    updateSortData(currentSortInfo());
  }
  void updateSortData(const SortInfo& sortInfo) { this->setRows(sorted(sortInfo)); }
  // The quotes of the group's assets, then the group's sort.
  QCoro::Task<void> updateQuote() {
    QCoro::Task<void> fetch = this->fetchList(false);
    co_await std::move(fetch);
  }
  virtual QStringList getGroupAssets() = 0;
  virtual QCoro::Task<void> refresh() = 0;

  QCoro::Task<void> sort(QString field) override {
    if (const auto next = stepGroupSort(_groupId, field)) updateSortData(next);
    co_return;
  }
  [[nodiscard]] std::optional<tables::RankSortInfo> getSortInfoByField(const QString& field) const override {
    return groupSortMark(_groupId, field);
  }

  // Releases the listeners; the table shows what it has.
  void dispose() {
    _listeners.cancel();
    view_model::ViewModelNotifier::dispose();
  }

protected:
  using typename Base::ApplyPage;
  using typename Base::Page;
  using typename Base::PageRequest;

  SelfListViewModel(int groupId, QObject* parent)
      : Base(tables::RankSortInfo{kDefaultSortField, tables::RankSortType::NONE}, {}, parent), _groupId(groupId) {}

  // The most-derived constructor's last step: the listeners, the rows from
  // the cache at once, then the first load.
  void begin() {
    _listeners.listen(this, {
        .onManagerChange = [this] { _updateList(); },
        .onGroupUpdate =
            [this] {
              app_core::QORVLog::info(
                  QStringLiteral("quote centre: self-select group %1 reloads on the update event").arg(_groupId));
              async::spawn(refresh());
            },
        .onAssetsAdded =
            [this](const QStringList& ids) {
              async::spawn([](QPointer<SelfListViewModel> self, QStringList added) -> QCoro::Task<void> {
                QCoro::Task<void> fetch = self->fetchAssets(std::move(added));
                co_await std::move(fetch);
                if (self) self->_updateList();
              }(this, ids));
            },
    });
    _updateList();
    this->start();
  }

  // The ids a load asks for (the stock table leaves delisted ones out).
  [[nodiscard]] virtual QStringList assetsToFetch() { return getGroupAssets(); }
  // Fills the cache for `ids`; nothing for none.
  virtual QCoro::Task<void> fetchAssets(QStringList ids) = 0;
  [[nodiscard]] virtual std::vector<Row> cachedRows(const QStringList& ids) const = 0;
  virtual void sortRows(std::vector<Row>& rows, const SortInfo& sortInfo) const = 0;
  // The group's ids before its rows are rebuilt.
  virtual void groupChanged(const QStringList& ids) { (void)ids; }

  QCoro::Task<ApplyPage> loadPage(PageRequest) override {
    const async::Alive alive = async::guard(this);
    QCoro::Task<void> fetch = fetchAssets(assetsToFetch());
    co_await std::move(fetch);
    if (!alive) co_return ApplyPage();
    // A failed request left the cache as it was: the rows are still re-sorted.
    co_return [this] {
      // Never paged: scrolling to the end of the rows reloads the quotes.
      this->setHasMore(true);
      this->mutableRows() = sorted(currentSortInfo());
    };
  }
  QCoro::Task<std::optional<Page>> requestPage(PageRequest) override {
    co_return std::nullopt;  // loadPage does the work
  }

private:
  [[nodiscard]] std::vector<Row> sorted(const SortInfo& sortInfo) const {
    std::vector<Row> rows = _allItems;
    sortRows(rows, sortInfo);
    return rows;
  }

  int _groupId;
  std::vector<Row> _allItems;
  SelfListListeners _listeners;
};

}  // namespace qorvi::module::main
