// The rows, paging and sort of the A/H premium page: pages of 20 of
// "/v3/rank/market/premium", sortable by the premium and by either line's
// change rate.
//
// Requests are numbered: a reload or a new sort makes every answer of an
// earlier one stale (dropped, never appended to the new order). The shown
// rows and sort stay until the new sort's answer arrives, and a failed page
// leaves the page number where it was, so the next load asks for it again.
#pragma once

#include "app/quote/models/premium_models.h"
#include "app/widgets/table/table_elements.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::module::main2::market {

// The value of a row for a column key of the page; null for any other key.
namespace MarketPremiumBeanHelper {
[[nodiscard]] QVariant attribute(const quote::MarketPremiumBean& row, const QString& key);
}

class AHPageModel final : public QObject {
  Q_OBJECT

public:
  using PermissionFetch = std::function<QCoro::Task<void>()>;
  inline static const QString kPath = QStringLiteral("/v3/rank/market/premium");
  inline static const QString kDefaultSortField = QStringLiteral("ahPremiumRate");
  static constexpr int kPageSize = 20;

  // Without `permissions` the shared quote permissions are fetched first.
  explicit AHPageModel(PermissionFetch permissions = {}, QObject* parent = nullptr);

  [[nodiscard]] const std::vector<quote::MarketPremiumBean>& rows() const { return _rows; }
  [[nodiscard]] int pageNum() const { return _pageNum; }
  [[nodiscard]] bool isLastPage() const { return _lastPage; }
  [[nodiscard]] const QString& sortField() const { return _sortField; }
  [[nodiscard]] table::ColumnSortType sortType() const { return _sortType; }
  [[nodiscard]] bool loading() const { return _inFlight > 0; }

  // Load more (no reload, no field): the next page, or true at once after
  // the last one. Otherwise page 1 in the given sort (premium, descending by
  // default). True when the answer was read and applied.
  QCoro::Task<bool> fetchData(bool reload = false, std::optional<QString> sortField = std::nullopt,
                              std::optional<table::ColumnSortType> sortType = std::nullopt);

Q_SIGNALS:
  void changed();
  // A reload or a new sort started: the footer's "no more" no longer holds.
  void pagingReset();

private:
  PermissionFetch _permissions;
  std::vector<quote::MarketPremiumBean> _rows;
  int _pageNum = 1;
  bool _lastPage = false;
  QString _sortField = kDefaultSortField;
  table::ColumnSortType _sortType = table::ColumnSortType::DESC;
  // The current order's number; a reload or a sort takes the next.
  quint64 _order = 0;
  int _inFlight = 0;
};

}  // namespace qorvi::module::main2::market
