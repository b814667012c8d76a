#include "app/module/quotes/pages/warrants/warrants.h"

#include "app/core/enums/asset_target_type.h"
#include "app/core/enums/market_enums.h"
#include "app/module/quotes/pages/warrants/more_filter.h"
#include "app/module/quotes/pages/warrants/table_columns.h"
#include "app/module/quotes/pages/widgets/list_cells.h"
#include "app/module/quotes/pages/widgets/list_row_detail.h"
#include "app/module/utils/base/page_return_watcher.h"
#include "app/widgets/big_table/big_table2.h"
#include "app_core/view_model/view_model_provider.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

namespace qorvi::module::quotes::warrants {


WarrantsPageContent::WarrantsPageContent(WarrantsViewModel& viewModel, QWidget* parent)
    : QWidget(parent), _viewModel(viewModel) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  _bar = new FilterBar(_viewModel, this);
  layout->addWidget(_bar);
  layout->addStretch(1);
  connect(&_viewModel, &state::ChangeNotifier::changed, this, &WarrantsPageContent::sync);
  new PageReturnWatcher(this, [this] { refresh(); });
  rebuildTable();
}

QRect WarrantsPageContent::tableArea() const { return QRect(0, _bar->height(), width(), height() - _bar->height()); }

void WarrantsPageContent::sync() {
  // One rebuild for the many states an answer writes.
  if (!_rebuildPending) {
    _rebuildPending = true;
    QTimer::singleShot(0, this, [this] {
      _rebuildPending = false;
      rebuildTable();
    });
  }
  const bool open = _viewModel.states().showMoreFilter.value();
  if (open && !_overlay.isOpen()) {
    QPointer<WarrantsPageContent> self(this);
    auto* panel = new MoreFilter(
        [self](const FilterParams& chosen) {
          if (!self) return;
          WarrantListArgs args;
          args.filterParams = chosen;
          args.pageNum = 1;
          async::spawn(self->_viewModel.fetchWarrantList(false, std::move(args)));
          self->_viewModel.states().showMoreFilter = false;
        },
        _viewModel.getCurrentFilterParams(), _viewModel.states().issuers.value(), this);
    _overlay.open(panel, tableArea(), [this] { tapScrim(); });
  } else if (open && moreFilter()) {
    moreFilter()->setIssuers(_viewModel.states().issuers.value());
  } else if (!open && _overlay.isOpen()) {
    _overlay.close();
  }
}

big_table::BigTable2::Options warrantTableOptions(const WarrantsStates& s) {
  const WarrantColumns& set = getColumns(s.types->value(0));
  big_table::BigTable2::Options o;
  o.data = rowsToVariantMaps(s.list.value());
  o.columns = tableColumns(set);
  for (int i = 0; i < static_cast<int>(set.size()); ++i) {
    if (set[static_cast<std::size_t>(i)]->key == s.sortField.value()) o.sortColumn = i;
  }
  o.sortOrder = o.sortColumn < 0 ? core::Order::NONE : (s.sortType.value() != 0 ? core::Order::DESC : core::Order::ASC);
  o.zebra = false;
  o.rowBottomLine = false;
  o.onRowTap = [](const QVariantMap& row, int) { openListRowDetail(row, core::AssetTargetType::warrant); };
  o.rowIdentity = [](const QVariantMap& row, int) { return row.value(QStringLiteral("symbol")).toString(); };
  return o;
}

void WarrantsPageContent::rebuildTable() {
  const WarrantsStates& s = _viewModel.states();
  const QString type = s.types->value(0);
  big_table::BigTable2::Options o = warrantTableOptions(s);
  o.rowHeight = 50;
  o.loading = s.list->empty() && s.loading.value();
  o.controller = &_viewModel.tableController;
  QPointer<WarrantsPageContent> self(this);
  o.onLoadMore = [self]() -> QCoro::Task<std::optional<bool>> {
    if (!self) co_return false;
    QCoro::Task<bool> more = self->_viewModel.fetchMoreWarrant();
    co_return co_await std::move(more);
  };
  o.onRefresh = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    QCoro::Task<ListResult> refreshed = self->_viewModel.refreshWarrant();
    const ListResult result = co_await std::move(refreshed);
    if (result.isFailure()) {
      throw std::runtime_error(result.failure().msg.value_or(QStringLiteral("refresh failed")).toStdString());
    }
  };
  o.onSort = [self](int column, core::Order order) {
    if (self) self->onSort(column, order);
  };

  // A new type is a new table: scroll position and load-more state start over.
  if (_table && _built && type != _builtType) {
    _table->deleteLater();
    _table = nullptr;
  }
  _builtType = type;
  _built = true;
  if (_table) {
    _table->setOptions(std::move(o));
  } else {
    _table = new big_table::BigTable2(std::move(o), this);
    _table->setObjectName(QStringLiteral("warrantTable"));
    _table->setGeometry(tableArea());
    _table->show();
    placeOverlay();
  }
}

std::optional<WarrantListArgs> warrantSortRequest(const WarrantsStates& s, int column, core::Order order) {
  const WarrantColumns& set = getColumns(s.types->value(0));
  if (column < 0 || column >= static_cast<int>(set.size())) return std::nullopt;
  WarrantListArgs args;
  args.pageNum = 1;
  if (order == core::Order::ASC || order == core::Order::DESC) {
    args.sortField = set[static_cast<std::size_t>(column)]->key;
    args.sortType = order == core::Order::ASC ? 0 : 1;
  } else {
    args.sortField = QStringLiteral("changeRate");
    args.sortType = s.sortField.value() == u"changeRate" && s.sortType.value() == 1 ? 0 : 1;
  }
  return args;
}

void WarrantsPageContent::onSort(int column, core::Order order) {
  std::optional<WarrantListArgs> args = warrantSortRequest(_viewModel.states(), column, order);
  if (!args) return;
  _sortField = *args->sortField;
  _sortType = *args->sortType;
  async::spawn(_viewModel.fetchWarrantList(false, std::move(*args)));
}

void WarrantsPageContent::refresh() {
  WarrantListArgs args;
  args.sortField = _sortField;
  args.sortType = _sortType;
  args.pageNum = 1;
  async::spawn(_viewModel.fetchWarrantList(false, std::move(args)));
}

void WarrantsPageContent::tapScrim() { _viewModel.states().showMoreFilter = false; }

void WarrantsPageContent::placeOverlay() { _overlay.place(tableArea()); }

void WarrantsPageContent::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_table) _table->setGeometry(tableArea());
  placeOverlay();
}

WarrantsPage::WarrantsPage(QWidget* parent) : QWidget(parent), _viewModel(std::make_shared<WarrantsViewModel>()) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  WarrantsViewModel* vm = _viewModel.get();
  auto* provider = new view_model::ViewModelProvider(
      {view_model::owned(_viewModel)},
      [this, vm](QWidget&) {
        _content = new WarrantsPageContent(*vm);
        return _content;
      },
      [vm](QWidget&) {
        async::spawn(vm->fetchWarrantList(false));
        async::spawn(vm->fetchIssuer());
      },
      this);
  layout->addWidget(provider);
}

}  // namespace qorvi::module::quotes::warrants
