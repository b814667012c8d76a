// The daily capital flows of one security over the last 60 days, the page of
// the route "/asset_detail-fund_flow_details": the profile frame around one
// big table of date, close, change rate, net inflow and the four order-size
// flows. Close, change rate and net inflow sort locally (ascending,
// descending, then back to latest date first); a refresh refetches and keeps
// the chosen sort as stored.
#pragma once

#include "app/core/enums/sort_order.h"
#include "app/widgets/big_table/big_table_column.h"

#include <QCoro/QCoroTask>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>
#include <vector>

namespace qorvi::big_table {
class BigTable2;
}

namespace qorvi::module::quotes {

class ProfileScaffold;

class FundFlowDetails final : public QWidget {
  Q_OBJECT

public:
  explicit FundFlowDetails(QString assetId, QWidget* parent = nullptr);
  ~FundFlowDetails() override;

  // Fetches the 60 days; a failure changes nothing.
  QCoro::Task<void> initCapitalFlow();
  // The table's sort of a header click.
  void onSort(int column, core::Order order);

  // Both absent 0; only a absent −1; only b absent 1; numbers by value;
  // texts in reverse order; anything else 0.
  [[nodiscard]] static int comparer(const QVariant& a, const QVariant& b);
  // The columns at their least widths.
  [[nodiscard]] static std::vector<big_table::TableColumn> columns();

  [[nodiscard]] const QString& assetId() const { return _assetId; }
  [[nodiscard]] const std::vector<QVariantMap>& rows() const { return _rows; }
  [[nodiscard]] int sortColumnIndex() const { return _sortColumnIndex; }
  [[nodiscard]] core::Order sortOrder() const { return _sortOrder; }
  [[nodiscard]] ProfileScaffold* scaffold() const { return _scaffold; }
  [[nodiscard]] big_table::BigTable2* table() const { return _table; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();
  [[nodiscard]] std::vector<big_table::TableColumn> fittedColumns() const;

  QString _assetId;
  std::vector<QVariantMap> _rows;
  int _sortColumnIndex = -1;
  core::Order _sortOrder = core::Order::NONE;
  ProfileScaffold* _scaffold = nullptr;
  big_table::BigTable2* _table = nullptr;
};

}  // namespace qorvi::module::quotes
