#include "app/module/quotes/pages/us_etf/us_etf_list.h"

#include "app/module/quotes/pages/us_etf/us_etf_tile.h"
#include "app/module/quotes/pages/widgets/us_list_cells.h"
#include "app/module/utils/base/page_return_watcher.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/indicator/refresh_header.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"
#include "app/widgets/table/table_elements.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/us_list_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QVBoxLayout>

namespace qorvi::module::quotes {

using quote::StockSortField;
using quote::StockSortType;

class USEtfList::Model final : public table::GridModel {
public:
  explicit Model(USEtfList& list) : _list(list) {}

  [[nodiscard]] int rowCount() const override { return static_cast<int>(_list._rows.size()); }

  void cell(int row, int column, table::GridCell& out) const override {
    const quote::QuoteModelPtr& model = _list._rows[static_cast<std::size_t>(row)];
    if (!model) return;
    if (column == 0) {
      out = table::GridCell::ofElement(
          std::make_shared<USListNameCell>(QuoteModelExt::getDisplayName(*model, _list._view, false), model->symbol));
      return;
    }
    const theme::AppTheme& theme = theme::AppTheme::of(_list._view);
    const theme::USListStyle s = theme::USListStyle::of(_list._view);
    const USEtfTile::Cell c = USEtfTile::cell(*model, USEtfTile::fields()[static_cast<std::size_t>(column - 1)], theme);
    out = usValueCell(c.text, c.color, s.etfCell, s);
  }

  void headerCell(int column, table::GridCell& out) const override {
    out = _list._header->cell(column, theme::USListStyle::of(_list._view));
  }

  [[nodiscard]] QString rowIdentity(int row) const override {
    const quote::QuoteModelPtr& model = _list._rows[static_cast<std::size_t>(row)];
    return model ? model->symbol : QString();
  }

private:
  USEtfList& _list;
};

std::optional<int> USEtfList::typeCode(const USEtfSwitcher::Values& values) {
  if (values.empty()) return std::nullopt;
  return quote::USETFTypeExtend::code(values.begin()->second);
}

USEtfList::USEtfList(Arguments arguments, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _arguments(std::move(arguments)), _type(_arguments.type) {
  _header = std::make_unique<USEtfHeader>(_sortField, _sortType, [this](StockSortField f, StockSortType t) { sortBy(f, t); });
  _model = std::make_unique<Model>(*this);
  _view = new table::GridView(nullptr, clock);
  _view->setFrameShape(QFrame::NoFrame);
  const std::vector<qreal> widths(USEtfTile::fields().size(), theme::USListStyle().etfCell);
  const auto applySpec = [this, widths] {
    _view->setSpec(usListSpec(widths, this));
    _view->reset();
  };
  applySpec();
  _view->setModel(_model.get());
  theme::AppTheme::watch(this, [applySpec](theme::AppTheme&) { applySpec(); });
  if (auto* membership = table::watchlistMembership()) {
    connect(membership, &table::WatchlistMembership::changed, this, [this] { _view->reset(); });
  }
  connect(_view, &table::GridView::tapped, this, [this](const table::GridHit& hit) {
    if (hit.area == table::GridHit::Area::header && hit.column > 0) {
      _header->tap(USEtfTile::fields()[static_cast<std::size_t>(hit.column - 1)]);
    } else if (hit.isRow()) {
      tapRow(hit.row);
    }
  });

  _refresher = new ui::SmartRefresher(
      _view, new ui::QORVHeader,
      [this] {
        async::spawn([](QPointer<USEtfList> self) -> QCoro::Task<void> {
          const bool ok = co_await self->refresh();
          if (!self) co_return;
          if (ok) {
            self->_refresher->refreshCompleted();
          } else {
            self->_refresher->refreshFailed();
          }
        }(this));
      },
      clock);
  _refresher->setFooter(new ui::QORVFooter, [this] { async::spawn(loadMore()); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (_type) {
    _refresher->setParent(this);
    layout->addWidget(_refresher);
  } else {
    _switcher = new USEtfSwitcher(_refresher, [this](const USEtfSwitcher::Values& values) { setValues(values); }, this);
    layout->addWidget(_switcher);
  }

  _rows = quote::USMarketFetchHandler::getUSETFDetailListFromCache(_sortField, _sortType, _type);
  _view->reset();
  new PageReturnWatcher(this, [this] { async::spawn(refresh()); });
  async::spawn(refresh());
}

USEtfList::~USEtfList() {
  // The view reads the rows until it goes.
  _view->setModel(nullptr);
}

QCoro::Task<std::optional<quote::RankPage>> USEtfList::fetch(int count) {
  const async::Alive alive = async::guard(this);
  QCoro::Task<quote::QuoteResult<quote::RankPage>> task =
      quote::USMarketFetchHandler::getUSETFDetailList(count, _sortField, _sortType, _type);
  quote::QuoteResult<quote::RankPage> answer = co_await std::move(task);
  if (!alive || answer.isFailure()) co_return std::nullopt;
  co_return std::move(answer.success());
}

void USEtfList::apply(const quote::RankPage& page) {
  _rows = page.models;
  _view->reset();
  if (static_cast<qint64>(_rows.size()) >= page.total) {
    _refresher->loadNoData();
  } else {
    _refresher->loadComplete();
  }
}

QCoro::Task<bool> USEtfList::refresh() {
  const async::Alive alive = async::guard(this);
  _refresher->loadReset();
  QCoro::Task<bool> rights = providers::PermissionManager::shared().fetchPermission();
  (void)co_await std::move(rights);
  if (!alive) co_return false;
  const std::optional<quote::RankPage> page = co_await fetch(kPageSize);
  if (!alive || !page) co_return false;
  apply(*page);
  co_return true;
}

QCoro::Task<bool> USEtfList::loadMore() {
  const async::Alive alive = async::guard(this);
  const std::optional<quote::RankPage> page = co_await fetch(static_cast<int>(_rows.size()) + kPageSize);
  if (!alive) co_return false;
  if (!page) {
    _refresher->loadFailed();
    co_return false;
  }
  apply(*page);
  co_return true;
}

void USEtfList::sortBy(StockSortField field, StockSortType type) {
  _sortField = field;
  _sortType = type;
  _view->reset();
  async::spawn(refresh());
}

void USEtfList::setValues(const USEtfSwitcher::Values& values) {
  _type = typeCode(values);
  async::spawn(refresh());
}

void USEtfList::tapRow(int row) {
  if (row < 0 || row >= static_cast<int>(_rows.size()) || !_rows[static_cast<std::size_t>(row)]) return;
  app_core::QORVLog::debug(QStringLiteral("back etf onTap"));
  QStringList symbols;
  for (const quote::QuoteModelPtr& m : _rows) {
    if (m) symbols.push_back(m->symbol);
  }
  openUSListDetail(_rows[static_cast<std::size_t>(row)]->symbol, core::AssetTargetType::etf, symbols);
}

}  // namespace qorvi::module::quotes
