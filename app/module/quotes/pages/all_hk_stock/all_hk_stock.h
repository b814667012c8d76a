// The all-Hong-Kong-stocks page ("/all-hk-stock"): one server-sorted, paged
// table of Hong Kong equities. The market tab opens it with its own first
// sort and board.
#pragma once

#include "app/module/quotes/pages/all_hk_stock/stock_model.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace qorvi::big_table {
class BigTable2;
struct TableColumn;
}  // namespace qorvi::big_table

namespace qorvi::module::quotes {

struct AllHkStockArguments {
  std::optional<QString> initialSortField;
  std::optional<QString> initialMarketType;
  std::optional<QString> title;
  std::optional<int> initialSortType;
};

class AllHkStockPageContent final : public QWidget {
  Q_OBJECT

public:
  static constexpr const char* kBmpNote = "BMP行情仅支持查看20只股票";

  AllHkStockPageContent(AllHkStockViewModel& viewModel, const AllHkStockArguments& arguments,
                        QWidget* parent = nullptr);

  [[nodiscard]] big_table::BigTable2* table() const { return _table; }
  [[nodiscard]] const QString& sortField() const { return _sortField; }
  [[nodiscard]] int sortType() const { return _sortType; }
  void onSort(int column, core::Order order);
  // The whole page again: permissions first, then page 1 with the kept sort.
  void refreshAllPage();

  // The 14 columns, titled in the current language.
  [[nodiscard]] static std::vector<big_table::TableColumn> columns();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void rebuild();

  AllHkStockViewModel& _viewModel;
  QPointer<big_table::BigTable2> _table;
  QString _sortField = QStringLiteral("changeRate");
  int _sortType = 1;
  bool _dynamic = false;
  bool _rebuildPending = false;
};

class AllHkStockPage final : public QWidget {
  Q_OBJECT

public:
  explicit AllHkStockPage(AllHkStockArguments arguments, QWidget* parent = nullptr,
                          AllHkStockViewModel::PermissionRefresh refreshPermissions = {});
  [[nodiscard]] AllHkStockViewModel& viewModel() const { return *_viewModel; }
  [[nodiscard]] AllHkStockPageContent* content() const { return _content; }

private:
  AllHkStockArguments _arguments;
  std::shared_ptr<AllHkStockViewModel> _viewModel;
  AllHkStockPageContent* _content = nullptr;
};

}  // namespace qorvi::module::quotes
