// The warrants and callable bull/bear contracts issued on one security, as
// a server-sorted table of 50-row pages (turnover descending at first, no
// row numbers) with a type filter. Each row pairs the server's record with
// the cached quote of its symbol; a symbol the cache does not know gets an
// empty quote there first, and the page's live quotes are asked in one
// batch. A failed page keeps the rows shown.
#pragma once

#include "app/module/utils/filter/warrant_filter.h"
#include "app/module/utils/tables/table/table_base_view_model.h"
#include "app/quote/models/quote_model.h"
#include "json/json.h"

#include <QList>
#include <QPair>
#include <functional>
#include <optional>

namespace qorvi::module::quotes {

struct WarrantListRow {
  Json record;
  quote::QuoteModelPtr quote;
};

class WarrantListViewModel final : public tables::TableBaseViewModel<WarrantListRow> {
  Q_OBJECT

public:
  static constexpr int kPageSize = 50;
  static constexpr const char* kListPath = "/v3/warrant/list";
  using LabelBuilder = std::function<QString(const QWidget* context)>;
  // Type key → label, in the filter row's order.
  using TypeFilter = QList<QPair<QString, LabelBuilder>>;

  // Asks for the first page at once (all types).
  explicit WarrantListViewModel(QString symbol, QObject* parent = nullptr);
  ~WarrantListViewModel() override;

  // The type filter and the columns, then listeners told.
  void init();
  void _initFilterData();
  static void _setMapWithKeyValues(TypeFilter& map, const QStringList& keys, const QList<LabelBuilder>& values);

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] int selectedTypeIndex() const { return _selectedTypeIndex; }
  [[nodiscard]] const TypeFilter& typeFilter() const { return _typeFilter; }
  [[nodiscard]] QStringList typeLabels(const QWidget* context) const;
  // The filter row's choice: the first page again for that type.
  void selectType(int index);
  // Made on first use with the warrant centre's defaults; never changed here.
  [[nodiscard]] const warrant::FilterParams& filterParams();

  // The body of one page request.
  [[nodiscard]] Json requestBody(const PageRequest& request);
  [[nodiscard]] QString getItemSymbol(int row) const override;

  // The quote centre's warrant centre for the same underlying.
  void sendJumpMessage(const QWidget* context);

  // The rows of an answered page: each record with its symbol's cached quote
  // (made empty when the cache has none); records without a symbol are left out.
  [[nodiscard]] static Page pageOf(const Json& records, bool hasNextPage);
  // A page in place: behind the rows held (append) or instead of them.
  void applyPage(Page page, bool append);

  [[nodiscard]] static std::vector<Column> getColumns();
  // Cells of the record's own columns (8–25), by key.
  [[nodiscard]] static tables::TableItemData recordCell(const QString& key, const Json& record,
                                                        tables::BuildContext context);

protected:
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;

private:
  QString _symbol;
  int _selectedTypeIndex = 0;
  TypeFilter _typeFilter;
  std::optional<warrant::FilterParams> _filterParams;
};

}  // namespace qorvi::module::quotes
