#include "app/module/quotes/pages/asset_detail/fund_flow/fund_flow_details.h"

#include "app/core/utils/formatter/number_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/module/quotes/pages/self_select/capital_flow_view_model.h"
#include "app/module/quotes/pages/widgets/list_answer.h"
#include "app/module/quotes/widgets/profile_scaffold.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/http/fetcher/capital_fetch_handler.h"
#include "app/widgets/big_table/big_table2.h"
#include "app_theme/app_theme.h"
#include "app_theme/asset_detail_parts_style.h"
#include "app_theme/custom_color.h"
#include "app_theme/styles.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qorvi::module::quotes {

namespace {

// Rise above 0, fall below, flat for 0 and for nothing.
QColor signColor(std::optional<double> value) { return theme::AppTheme::instance().color().raiseFall(value); }

theme::FundFlowHistoryStyle historyStyle() {
  return theme::AssetDetailPartsStyles::build(theme::AppTheme::instance().color()).fundFlowHistory;
}

table::GridCell numberCell(QString text, QColor color) {
  const theme::FundFlowHistoryStyle s = historyStyle();
  return table::GridCell::ofNumber(std::move(text), std::move(color), s.textPixelSize, QMarginsF(0, 0, s.padding, 0));
}

table::GridCell fundsCell(const QVariant& value, const QVariantMap&, const QString&) {
  core::FormatNumOptions o;
  o.signPrefix = true;
  o.largeShort = true;
  o.fractionDigits = 2;
  const std::optional<double> v = numberOf(value);
  return numberCell(core::formatNum(v, o), signColor(v));
}

big_table::TableColumn column(const char* key, QString title, qreal width, bool sortable) {
  big_table::TableColumn c;
  c.key = QString::fromLatin1(key);
  c.title = std::move(title);
  c.width = width;
  c.sortable = sortable;
  c.alignment = Qt::AlignRight | Qt::AlignVCenter;
  c.cellBuilder = fundsCell;
  return c;
}

// A row's value as the shared comparer reads it.
CapitalFlowViewModel::Value valueOf(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return std::monostate{};
  if (v.typeId() == QMetaType::QString) return v.toString();
  if (const auto d = numberOf(v)) return *d;
  return std::monostate{};
}

}  // namespace

FundFlowDetails::FundFlowDetails(QString assetId, QWidget* parent) : QWidget(parent), _assetId(std::move(assetId)) {
  big_table::BigTable2::Options table;
  table.columns = columns();
  _table = new big_table::BigTable2(std::move(table));
  _table->setObjectName(QStringLiteral("fundFlowDetailsTable"));
  ProfileScaffold::Options o;
  o.symbol = _assetId;
  o.title = l10n::L10n::text(l10n::Msg::quotes_assetDetail_history_money_flow);
  o.body = _table;
  o.refreshable = true;
  const QPointer<FundFlowDetails> self(this);
  o.refresh = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    QCoro::Task<void> loading = self->initCapitalFlow();
    co_await std::move(loading);
  };
  _scaffold = new ProfileScaffold(std::move(o), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_scaffold);
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { rebuild(); });
  rebuild();
  async::spawn(initCapitalFlow());
}

FundFlowDetails::~FundFlowDetails() = default;

std::vector<big_table::TableColumn> FundFlowDetails::columns() {
  using l10n::L10n;
  using l10n::Msg;
  big_table::TableColumn date;
  date.key = QStringLiteral("date");
  date.title = L10n::text(Msg::quotes_assetDetail_date);
  date.width = 98.4;
  date.fixed = true;
  date.cellBuilder = [](const QVariant& value, const QVariantMap&, const QString&) {
    const theme::FundFlowHistoryStyle s = historyStyle();
    return table::GridCell::ofText(value.toString(), s.textFg, s.textPixelSize, Qt::AlignLeft | Qt::AlignVCenter,
                                   QMarginsF(s.padding, 0, 0, 0));
  };
  big_table::TableColumn close = column("close", L10n::text(Msg::quotes_assetDetail_closed_price), 65.6, true);
  close.cellBuilder = [](const QVariant& value, const QVariantMap& row, const QString&) {
    const std::optional<double> v = numberOf(value);
    return numberCell(v ? QString::number(*v, 'f', 3) : QStringLiteral("--"),
                      signColor(numberOf(row.value(QStringLiteral("changeRate")))));
  };
  big_table::TableColumn rate = column("changeRate", L10n::text(Msg::marketTab_price_limit), 65.6, true);
  rate.cellBuilder = [](const QVariant& value, const QVariantMap&, const QString&) {
    // The server sends the rate in percent already.
    static const core::PercentFormatter percent(core::PercentFormatter::PercentOptions{.mulFactor = false, .withSymbol = true});
    const std::optional<double> v = numberOf(value);
    return numberCell(percent.format(v), signColor(v));
  };
  return {std::move(date),
          std::move(close),
          std::move(rate),
          column("totalFunds", L10n::text(Msg::newsTab_net_inflow), 98.4, true),
          column("capitalLargeFunds", L10n::text(Msg::quotes_assetDetail_especially_big_money_flow), 150, false),
          column("capitalBigFunds", L10n::text(Msg::quotes_assetDetail_big_money_flow), 120, false),
          column("capitalMidFunds", L10n::text(Msg::quotes_assetDetail_medium_money_flow), 120, false),
          column("capitalSmallFunds", L10n::text(Msg::quotes_assetDetail_small_money_flow), 120, false)};
}

int FundFlowDetails::comparer(const QVariant& a, const QVariant& b) {
  return CapitalFlowViewModel::comparer(valueOf(a), valueOf(b));
}

QCoro::Task<void> FundFlowDetails::initCapitalFlow() {
  const async::Alive alive = async::guard(this);
  QCoro::Task<quote::QuoteResult<std::vector<quote::CapitalFlowModel>>> fetching =
      quote::CapitalFetchHandler::getCapitalFlowSixty(_assetId);
  const quote::QuoteResult<std::vector<quote::CapitalFlowModel>> answer = co_await std::move(fetching);
  if (!alive.isAlive() || answer.isFailure()) co_return;
  Json list = Json::array();
  for (const quote::CapitalFlowModel& model : answer.success()) list.push_back(model.toJson());
  // The server's order; the stored sort stays as it was.
  _rows = rowsToVariantMaps(list, true);
  rebuild();
}

void FundFlowDetails::onSort(int column, core::Order order) {
  const std::vector<big_table::TableColumn> cols = columns();
  if (column < 0 || column >= static_cast<int>(cols.size())) return;
  const auto by = [this](const QString& key, bool reversed) {
    std::stable_sort(_rows.begin(), _rows.end(), [&key, reversed](const QVariantMap& a, const QVariantMap& b) {
      const int order = comparer(a.value(key), b.value(key));
      return reversed ? order > 0 : order < 0;
    });
  };
  if (order == core::Order::ASC) {
    by(cols[std::size_t(column)].key, false);
    _sortColumnIndex = column;
  } else if (order == core::Order::DESC) {
    by(cols[std::size_t(column)].key, true);
    _sortColumnIndex = column;
  } else {
    // Texts compare in reverse: the latest date first.
    by(cols.front().key, false);
    _sortColumnIndex = 0;
  }
  _sortOrder = order;
  rebuild();
}

std::vector<big_table::TableColumn> FundFlowDetails::fittedColumns() const {
  // The given widths are the least: a column widens to its title and its
  // values, so a price or a date is never cut.
  std::vector<big_table::TableColumn> cols = columns();
  const theme::FundFlowHistoryStyle s = historyStyle();
  const theme::BigTableStyle& header = theme::AppTheme::instance().styles().bigTable;
  QFont body = font();
  body.setPixelSize(s.textPixelSize);
  QFont title = font();
  title.setPixelSize(header.headerTextPixelSize);
  const QFontMetricsF bodyMetrics(body);
  const QFontMetricsF titleMetrics(title);
  for (big_table::TableColumn& c : cols) {
    qreal need = titleMetrics.horizontalAdvance(c.title) + 2 * header.headerPaddingH +
                 (c.sortable ? header.sortGlyphLeft + header.sortGlyphPixelSize * 2 : 0);
    for (const QVariantMap& row : _rows) {
      const table::GridCell cell = c.cellBuilder(row.value(c.key), row, c.key);
      need = std::max(need, bodyMetrics.horizontalAdvance(cell.text) + s.padding * 2);
    }
    c.width = std::max(c.width, std::ceil(need));
  }
  return cols;
}

void FundFlowDetails::rebuild() {
  big_table::BigTable2::Options o = _table->options();
  o.data = _rows;
  o.columns = fittedColumns();
  o.rowHeight = historyStyle().rowHeight;
  o.rowDecoration = historyStyle().cellBackground;
  o.rowBottomLine = true;
  // The table pulls by itself: a pull past its top refetches.
  o.onRefresh = [self = QPointer<FundFlowDetails>(this)]() -> QCoro::Task<void> {
    if (!self) co_return;
    QCoro::Task<void> loading = self->initCapitalFlow();
    co_await std::move(loading);
  };
  o.sortColumn = _sortColumnIndex;
  o.sortOrder = _sortOrder;
  o.onSort = [self = QPointer<FundFlowDetails>(this)](int column, core::Order order) {
    if (self) self->onSort(column, order);
  };
    _table->setOptions(std::move(o));
}

void FundFlowDetails::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }

}  // namespace qorvi::module::quotes
