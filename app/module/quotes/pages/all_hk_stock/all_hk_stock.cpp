#include "app/module/quotes/pages/all_hk_stock/all_hk_stock.h"

#include "app/core/enums/asset_target_type.h"
#include "app/core/enums/market_enums.h"
#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/module/quotes/pages/widgets/list_row_detail.h"
#include "app/module/utils/base/page_return_watcher.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/data/quote_enums.h"
#include "app/widgets/big_table/big_table2.h"
#include "app/widgets/table/table_elements.h"
#include "app_core/view_model/view_model_provider.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QPainter>
#include <stdexcept>

namespace qorvi::module::quotes {

namespace {

using l10n::L10n;
using l10n::Msg;

enum class Format { price, signedPrice, signedPercent, percent, amount, decimal };
enum class Tint { none, byRow, byOwn };

struct ValueColumn {
  const char* key;
  Msg title;
  qreal width;
  Format format;
  Tint tint;
};

const ValueColumn kValueColumns[] = {
    {"last", Msg::tradePage_rowItem3, 100, Format::price, Tint::byRow},
    {"changeRate", Msg::marketTab_price_limit, 100, Format::signedPercent, Tint::byRow},
    {"change", Msg::marketTab_rise_and_fall, 100, Format::signedPrice, Tint::byRow},
    {"volume", Msg::marketTab_turnover, 100, Format::amount, Tint::none},
    {"amount", Msg::marketTab_volume_of_transaction, 100, Format::amount, Tint::none},
    {"turnoverRate", Msg::marketTab_turnover_rate, 100, Format::percent, Tint::none},
    {"min5ChangeRate", Msg::marketTab_list_limit_five_minute, 110, Format::signedPercent, Tint::byOwn},
    {"yearChangeRate", Msg::marketTab_list_limit_year, 130, Format::signedPercent, Tint::byOwn},
    {"perTtm", Msg::marketTab_pe_ratio, 100, Format::decimal, Tint::none},
    {"amplitude", Msg::marketTab_swing, 100, Format::percent, Tint::none},
    {"totalMarketValue", Msg::marketTab_market_value, 100, Format::amount, Tint::none},
    {"volumeRate", Msg::marketTab_quantity_ratio, 100, Format::decimal, Tint::none},
    {"bidAskRate", Msg::marketTab_quantity_bidAsk_rate, 100, Format::percent, Tint::none},
};

QString formatted(Format format, std::optional<double> value) {
  switch (format) {
    case Format::price:
    case Format::signedPrice: {
      core::DecimalFormatter::Options o;
      o.floatDigits = 3;
      o.notAllowZero = true;
      o.withSymbol = format == Format::signedPrice;
      return core::DecimalFormatter(o).format(value);
    }
    case Format::signedPercent:
    case Format::percent: {
      if (!value) return QStringLiteral("--");
      core::PercentFormatter::PercentOptions o;
      o.mulFactor = false;
      o.withSymbol = format == Format::signedPercent;
      return core::PercentFormatter(o).format(value);
    }
    case Format::amount:
      return core::AmountFormatter().format(value);
    case Format::decimal:
      return core::DecimalFormatter(core::DecimalFormatter::Options{}).format(value);
  }
  return QStringLiteral("--");
}

QString textOr(const QVariant& value) {
  return value.typeId() == QMetaType::QString && !value.toString().isEmpty() ? value.toString() : QStringLiteral("--");
}

bool dynamicHk() { return providers::PermissionManager::shared().isDynamicQuoteEnable(core::MarketType::hk); }

}  // namespace

std::vector<big_table::TableColumn> AllHkStockPageContent::columns() {
  std::vector<big_table::TableColumn> out;
  big_table::TableColumn name;
  name.key = QStringLiteral("name");
  name.title = L10n::text(Msg::marketTab_stock_code);
  name.width = 180;
  name.fixed = true;
  name.cellBuilder = [](const QVariant&, const QVariantMap& row, const QString&) {
    return table::GridCell::ofElement(std::make_shared<table::RowHeader>(
        textOr(row.value(QStringLiteral("name"))), textOr(row.value(QStringLiteral("symbol"))),
        QMarginsF(12, 0, 0, 0)));
  };
  out.push_back(std::move(name));
  for (const ValueColumn& c : kValueColumns) {
    big_table::TableColumn t;
    t.key = QString::fromLatin1(c.key);
    t.title = L10n::text(c.title);
    t.width = c.width;
    t.sortable = true;
    t.alignment = Qt::AlignRight | Qt::AlignVCenter;
    t.cellBuilder = [c](const QVariant& value, const QVariantMap& row, const QString&) {
      const std::optional<double> number = numberOf(value);
      double sign = 0;
      if (c.tint == Tint::byRow) sign = numberOf(row.value(QStringLiteral("changeRate"))).value_or(0);
      if (c.tint == Tint::byOwn) sign = number.value_or(0);
      return renderCellByData(nullptr, formatted(c.format, number), sign).cell;
    };
    out.push_back(std::move(t));
  }
  return out;
}

AllHkStockPageContent::AllHkStockPageContent(AllHkStockViewModel& viewModel, const AllHkStockArguments& arguments,
                                             QWidget* parent)
    : QWidget(parent), _viewModel(viewModel) {
  if (arguments.initialSortField) _sortField = *arguments.initialSortField;
  if (arguments.initialSortType) _sortType = *arguments.initialSortType;
  _dynamic = dynamicHk();
  // One rebuild for the many states an answer writes.
  connect(&_viewModel, &state::ChangeNotifier::changed, this, [this] {
    if (_rebuildPending) return;
    _rebuildPending = true;
    QTimer::singleShot(0, this, [this] {
      _rebuildPending = false;
      rebuild();
    });
  });
  connect(&providers::PermissionManager::shared(), &state::ChangeNotifier::changed, this, [this] {
    if (dynamicHk() != _dynamic) {
      _dynamic = !_dynamic;
      rebuild();
    }
  });
  new PageReturnWatcher(this, [this] { refreshAllPage(); });
  rebuild();
}

void AllHkStockPageContent::rebuild() {
  const AllHkStockStates& s = _viewModel.states();
  big_table::BigTable2::Options o;
  o.data = rowsToVariantMaps(s.list.value());
  o.columns = columns();
  if (!s.sortField->isEmpty()) {
    const QString key = quote::StockSortFieldExtend::value(quote::StockSortFieldExtend::sortFieldByTabId(s.sortField.value()));
    for (int i = 0; i < static_cast<int>(o.columns.size()); ++i) {
      if (o.columns[static_cast<std::size_t>(i)].key == key) o.sortColumn = i;
    }
  }
  o.sortOrder = o.sortColumn < 0 ? core::Order::NONE : (s.sortType.value() != 0 ? core::Order::DESC : core::Order::ASC);
  o.rowHeight = 50;
  o.zebra = false;
  o.loading = s.loading.value();
  o.controller = &_viewModel.tableController;
  QPointer<AllHkStockPageContent> self(this);
  o.onRefresh = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    QCoro::Task<ListResult> refreshed = self->_viewModel.refreshStockList();
    const ListResult result = co_await std::move(refreshed);
    if (result.isFailure()) {
      throw std::runtime_error(result.failure().msg.value_or(QStringLiteral("refresh failed")).toStdString());
    }
  };
  if (_dynamic) {
    o.onLoadMore = [self]() -> QCoro::Task<std::optional<bool>> {
      if (!self) co_return false;
      QCoro::Task<bool> more = self->_viewModel.loadMoreStock();
      co_return co_await std::move(more);
    };
  }
  const bool bmp = !_dynamic;
  o.footerBuilder = [bmp]() -> QWidget* {
    auto* note = new QLabel(bmp ? QString::fromUtf8(kBmpNote) : QString());
    note->setObjectName(QStringLiteral("closingRow"));
    note->setAlignment(Qt::AlignCenter);
    note->setContentsMargins(12, 12, 12, 12);
    QPalette palette = note->palette();
    palette.setColor(QPalette::WindowText, theme::AppTheme::of(nullptr).color().tertiaryText);
    note->setPalette(palette);
    return note;
  };
  o.onSort = [self](int column, core::Order order) {
    if (self) self->onSort(column, order);
  };
  o.onRowTap = [](const QVariantMap& row, int) { openListRowDetail(row, core::AssetTargetType::stock); };
  o.rowIdentity = [](const QVariantMap& row, int) { return row.value(QStringLiteral("symbol")).toString(); };
  if (_table) {
    _table->setOptions(std::move(o));
  } else {
    _table = new big_table::BigTable2(std::move(o), this);
    _table->setObjectName(QStringLiteral("allHkStockTable"));
    _table->setGeometry(0, 1, width(), height() - 1);
    _table->show();
  }
}

void AllHkStockPageContent::onSort(int column, core::Order order) {
  const std::vector<big_table::TableColumn> all = columns();
  if (column < 0 || column >= static_cast<int>(all.size())) return;
  StockListArgs args;
  args.pageNum = 1;
  if (order == core::Order::ASC || order == core::Order::DESC) {
    args.sortField = all[static_cast<std::size_t>(column)].key;
    args.sortType = order == core::Order::ASC ? 0 : 1;
  } else {
    const AllHkStockStates& s = _viewModel.states();
    args.sortField = QStringLiteral("changeRate");
    args.sortType = s.sortField.value() == u"changeRate" && s.sortType.value() == 1 ? 0 : 1;
  }
  _sortField = *args.sortField;
  _sortType = *args.sortType;
  async::spawn(_viewModel.fetchStockList(false, std::move(args)));
}

void AllHkStockPageContent::refreshAllPage() {
  StockListArgs args;
  args.sortField = _sortField;
  args.sortType = _sortType;
  args.pageNum = 1;
  // fetchStockList asks for the permissions first.
  async::spawn(_viewModel.fetchStockList(false, std::move(args)));
}

void AllHkStockPageContent::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_table) _table->setGeometry(0, 1, width(), height() - 1);
}

void AllHkStockPageContent::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRectF(0, 0, width(), 0.5), theme::AppTheme::of(this).color().primaryDivider);
}

AllHkStockPage::AllHkStockPage(AllHkStockArguments arguments, QWidget* parent,
                               AllHkStockViewModel::PermissionRefresh refreshPermissions)
    : QWidget(parent),
      _arguments(std::move(arguments)),
      _viewModel(std::make_shared<AllHkStockViewModel>(std::move(refreshPermissions))) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  AllHkStockViewModel* vm = _viewModel.get();
  auto* provider = new view_model::ViewModelProvider(
      {view_model::owned(_viewModel)},
      [this, vm](QWidget&) {
        _content = new AllHkStockPageContent(*vm, _arguments);
        return _content;
      },
      [this, vm](QWidget&) {
        if (_arguments.initialSortField) vm->states().sortField = *_arguments.initialSortField;
        if (_arguments.initialSortType) vm->states().sortType = *_arguments.initialSortType;
        if (_arguments.initialMarketType) vm->states().marketType = _arguments.initialMarketType;
        async::spawn(vm->fetchStockList(false));
      },
      this);
  layout->addWidget(provider);
}

}  // namespace qorvi::module::quotes
