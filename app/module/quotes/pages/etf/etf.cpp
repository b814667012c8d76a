#include "app/module/quotes/pages/etf/etf.h"

#include "app/core/enums/asset_target_type.h"
#include "app/core/enums/market_enums.h"
#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/module/quotes/pages/widgets/list_cells.h"
#include "app/module/quotes/pages/widgets/list_row_detail.h"
#include "app/module/utils/base/page_return_watcher.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/big_table/big_table2.h"
#include "app/widgets/table/table_elements.h"
#include "app_core/view_model/view_model_provider.h"
#include "async/spawn.h"
#include "json/json.h"

#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::quotes::etf_list {

namespace {

using l10n::L10n;
using l10n::Msg;

enum class Cell { price, signedPercent, signedPrice, volume, amount, percent };

struct ColumnSpec {
  const char* key;
  Msg title;
  int width;
  Cell cell;
  bool colourBySign;
};

constexpr ColumnSpec kValueColumns[] = {
    {"price", Msg::marketTab_sort_column1, 100, Cell::price, true},
    {"changeRate", Msg::marketTab_price_limit, 100, Cell::signedPercent, true},
    {"change", Msg::marketTab_rise_and_fall, 100, Cell::signedPrice, true},
    {"volume", Msg::marketTab_turnover, 110, Cell::volume, false},
    {"amount", Msg::marketTab_volume_of_transaction, 100, Cell::amount, false},
    {"amplitude", Msg::marketTab_swing, 100, Cell::percent, false},
    {"totalAsset", Msg::marketTab_asset_size, 100, Cell::amount, false},
    {"bidAskRate", Msg::marketTab_appoint_than, 100, Cell::percent, false},
    {"expenseRate", Msg::marketTab_cost_of, 100, Cell::percent, false},
};

std::optional<double> numberOf(const QVariant& value) {
  const QMetaType type = value.metaType();
  if (type != QMetaType::fromType<double>() && type != QMetaType::fromType<qint64>() &&
      type != QMetaType::fromType<int>()) {
    return std::nullopt;
  }
  const double v = value.toDouble();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

const ColumnSpec* specOf(const QString& key) {
  for (const ColumnSpec& spec : kValueColumns) {
    if (key == QLatin1String(spec.key)) return &spec;
  }
  return nullptr;
}

QVariant toVariant(const Json& value) {
  switch (value.type()) {
    case Json::value_t::boolean: return value.get<bool>();
    case Json::value_t::number_integer: return QVariant::fromValue(value.get<qint64>());
    case Json::value_t::number_unsigned: return QVariant::fromValue(static_cast<qint64>(value.get<quint64>()));
    case Json::value_t::number_float: return value.get<double>();
    case Json::value_t::string: return json::qstr(value);
    default: return {};
  }
}

}  // namespace

QVariantMap etfRow(const Json& row) {
  QVariantMap out;
  if (!row.is_object()) return out;
  for (auto it = row.begin(); it != row.end(); ++it) out.insert(QString::fromStdString(it.key()), toVariant(it.value()));
  return out;
}

QString etfCellText(const QString& key, const QVariantMap& row) {
  const ColumnSpec* spec = specOf(key);
  if (!spec) return QStringLiteral("--");
  const std::optional<double> number = numberOf(row.value(key));
  switch (spec->cell) {
    case Cell::price: return listPriceText(number, false);
    case Cell::signedPrice: return listPriceText(number, true);
    case Cell::signedPercent: return listPercentText(number, true);
    case Cell::percent: return listPercentText(number, false);
    case Cell::amount: return listAmountText(number);
    case Cell::volume:
      if (!number) return QStringLiteral("--");
      if (std::fabs(*number) < 10000) return QString::number(*number, 'g', 15) + L10n::text(Msg::marketTab_shares);
      return listAmountText(number) + L10n::text(Msg::marketTab_shares);
  }
  return QStringLiteral("--");
}

std::vector<big_table::TableColumn> etfColumns() {
  std::vector<big_table::TableColumn> out;
  big_table::TableColumn name;
  name.key = QStringLiteral("name");
  name.title = L10n::text(Msg::marketTab_name_code);
  name.width = 180;
  name.fixed = true;
  name.cellBuilder = [](const QVariant&, const QVariantMap& row, const QString&) {
    const auto textOr = [](const QVariant& v) {
      return v.typeId() == QMetaType::QString && !v.toString().isEmpty() ? v.toString() : QStringLiteral("--");
    };
    return table::GridCell::ofElement(std::make_shared<table::RowHeader>(textOr(row.value(QStringLiteral("name"))),
                                                                         textOr(row.value(QStringLiteral("symbol")))));
  };
  out.push_back(std::move(name));
  for (const ColumnSpec& spec : kValueColumns) {
    big_table::TableColumn c;
    c.key = QString::fromLatin1(spec.key);
    c.title = L10n::text(spec.title);
    c.width = spec.width;
    c.sortable = true;
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    const bool bySign = spec.colourBySign;
    c.cellBuilder = [bySign](const QVariant&, const QVariantMap& row, const QString& key) {
      const double sign = bySign ? numberOf(row.value(QStringLiteral("changeRate"))).value_or(0) : 0;
      return renderCellByData(nullptr, etfCellText(key, row), sign).cell;
    };
    out.push_back(std::move(c));
  }
  return out;
}

EtfContent::EtfContent(ETFViewModel& viewModel, QWidget* parent) : QWidget(parent), _viewModel(viewModel) {
  setObjectName(QStringLiteral("etfContent"));
  _bar = new FilterBar(_viewModel, this);
  connect(&_viewModel, &state::ChangeNotifier::changed, this, &EtfContent::sync);
  QPointer<ETFViewModel> model(&_viewModel);
  new PageReturnWatcher(this, [model] {
    if (model) async::spawn(model->refreshHkStockETF());
  });
  rebuildTable();
  sync();
}

QRect EtfContent::tableArea() const { return QRect(0, _bar->height(), width(), height() - _bar->height()); }

void EtfContent::sync() {
  // One rebuild for the many states an answer writes.
  if (!_rebuildPending) {
    _rebuildPending = true;
    QTimer::singleShot(0, this, [this] {
      _rebuildPending = false;
      rebuildTable();
    });
  }
  const bool open = _viewModel.store().filterActive.value()[3];
  if (open && !_overlay.isOpen()) {
    QPointer<EtfContent> self(this);
    auto* panel = new MoreFilter(
        [self](const etf::FilterParams& chosen) {
          if (!self) return;
          ETFViewModel::FetchArgs args;
          args.pageNum = 1;
          args.moreFilter = chosen;
          async::spawn(self->_viewModel.fetchHkStockETF(false, std::move(args)));
          self->_viewModel.setFilterActive(3, false);
        },
        _viewModel.appliedFilter(), _viewModel.store().areas.value(), _viewModel.store().directions.value(), this);
    _overlay.open(panel, tableArea(), [this] { tapScrim(); });
  } else if (open && moreFilter()) {
    moreFilter()->setOptions(_viewModel.store().areas.value(), _viewModel.store().directions.value());
  } else if (!open && _overlay.isOpen()) {
    _overlay.close();
  }
}

void EtfContent::rebuildTable() {
  const ETFStates& s = _viewModel.store();
  big_table::BigTable2::Options o;
  o.data.reserve(s.list->size());
  for (const Json& row : s.list.value()) o.data.push_back(etfRow(row));
  o.columns = etfColumns();
  for (int i = 0; i < static_cast<int>(o.columns.size()); ++i) {
    if (o.columns[static_cast<std::size_t>(i)].key == s.sortField.value()) o.sortColumn = i;
  }
  o.sortOrder = o.sortColumn < 0 ? core::Order::NONE : (s.sortType.value() != 0 ? core::Order::DESC : core::Order::ASC);
  o.rowHeight = 50;
  o.loading = s.loading.value();
  o.controller = &_viewModel.tableController;
  QPointer<EtfContent> self(this);
  o.onLoadMore = [self]() -> QCoro::Task<std::optional<bool>> {
    if (!self) co_return false;
    QCoro::Task<bool> more = self->_viewModel.fetchMoreHkStockETF();
    co_return co_await std::move(more);
  };
  o.onRefresh = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    QCoro::Task<void> refreshed = self->_viewModel.refreshHkStockETF();
    co_await std::move(refreshed);
  };
  o.onSort = [self](int column, core::Order order) {
    if (self) self->onSort(column, order);
  };
  o.onRowTap = [](const QVariantMap& row, int) { openListRowDetail(row, core::AssetTargetType::etf); };
  o.rowIdentity = [](const QVariantMap& row, int) { return row.value(QStringLiteral("symbol")).toString(); };
  if (_table) {
    _table->setOptions(std::move(o));
  } else {
    _table = new big_table::BigTable2(std::move(o), this);
    _table->setObjectName(QStringLiteral("etfTable"));
    _table->setGeometry(tableArea());
    _table->show();
    placeOverlay();
  }
}

void EtfContent::onSort(int column, core::Order order) {
  const std::vector<big_table::TableColumn> columns = etfColumns();
  if (column < 0 || column >= static_cast<int>(columns.size())) return;
  ETFViewModel::FetchArgs args;
  args.pageNum = 1;
  if (order == core::Order::ASC || order == core::Order::DESC) {
    args.sortField = columns[static_cast<std::size_t>(column)].key;
    args.sortType = order == core::Order::ASC ? 0 : 1;
  } else {
    const ETFStates& s = _viewModel.store();
    args.sortField = QStringLiteral("changeRate");
    args.sortType = s.sortField.value() == u"changeRate" && s.sortType.value() == 1 ? 0 : 1;
  }
  async::spawn(_viewModel.fetchHkStockETF(false, std::move(args)));
}

void EtfContent::tapScrim() { _viewModel.setFilterActive(3, false); }

void EtfContent::placeOverlay() { _overlay.place(tableArea()); }

void EtfContent::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _bar->setGeometry(0, 0, width(), _bar->height());
  if (_table) _table->setGeometry(tableArea());
  placeOverlay();
}

ETFPage::ETFPage(QWidget* parent) : QWidget(parent), _viewModel(std::make_shared<ETFViewModel>()) {
  setObjectName(QStringLiteral("etfPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  ETFViewModel* vm = _viewModel.get();
  auto* provider = new view_model::ViewModelProvider(
      {view_model::owned(_viewModel)},
      [this, vm](QWidget&) {
        _content = new EtfContent(*vm);
        return _content;
      },
      [vm](QWidget&) {
        async::spawn(vm->fetchHkStockETF(false));
        async::spawn(vm->fetchIssuer());
        async::spawn(vm->fetchDirection());
        async::spawn(vm->fetchArea());
      },
      this);
  layout->addWidget(provider);
}

}  // namespace qorvi::module::quotes::etf_list
