#include "app/module/ipo/pages/ipo_center/new_listed_widget.h"

#include "app/module/ipo/pages/ipo_center/ipo_center_actions.h"
#include "app/module/ipo/pages/ipo_center/ipo_center_texts.h"
#include "app/module/ipo/view_model/ipo_center_vm.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/simple_table/simple_table_grid.h"
#include "app/widgets/simple_table/simple_table_slivers.h"
#include "app/widgets/table/grid_view.h"
#include "app_core/utils/string_utils.h"
#include "app_theme/app_theme.h"

#include <QPainter>

namespace qorvi::module::ipo {

using quote::ipo::IpoRankItem;
using table::ColumnSortType;

namespace {

// The notice under the rows with BMP quotes.
class BmpNotice final : public QWidget {
public:
  BmpNotice() {
    setObjectName(QStringLiteral("ipoBmpNotice"));
    const theme::IpoCenterStyle s;
    setFixedHeight(int(s.noticeSize + 2 * s.noticePadding));
    theme::AppTheme::repaintOnChange(this);
    l10n::L10nProvider::shared().listen(this, [this] { update(); });
  }
  [[nodiscard]] static QString text() { return l10n::L10n().marketTab_bmp_view_stocks(); }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::IpoCenterStyle s = centerStyle(this);
    QPainter p(this);
    p.setFont(centerFont(font(), s.noticeSize));
    p.setPen(s.notice);
    p.drawText(rect(), Qt::AlignCenter, text());
  }
};

}  // namespace

const std::vector<NewListedWidget::Column>& NewListedWidget::columns() {
  static const std::vector<Column> kColumns = {
      {"price", 80},          {"firstDayChangeRate", 80}, {"issuePrice", 80},         {"htOneLotProfitFD", 130},
      {"oneLotSuccRate", 90}, {"totalChangeRate", 90},    {"continuousRiseDays", 80}, {"listingDate", 120},
  };
  return kColumns;
}

QString NewListedWidget::columnTitle(const QString& key) {
  // Read each time: the titles follow a change of language.
  const l10n::L10n t;
  if (key == QLatin1String("price")) return t.marketTab_sort_column1();
  if (key == QLatin1String("firstDayChangeRate")) return t.marketTab_sort_column2();
  if (key == QLatin1String("issuePrice")) return t.marketTab_sort_column3();
  if (key == QLatin1String("htOneLotProfitFD")) return t.marketTab_sort_column4();
  if (key == QLatin1String("oneLotSuccRate")) return t.marketTab_sort_column5();
  if (key == QLatin1String("totalChangeRate")) return t.marketTab_sort_column8();
  if (key == QLatin1String("continuousRiseDays")) return t.marketTab_sort_column6();
  if (key == QLatin1String("listingDate")) return t.marketTab_listing_date();
  return QStringLiteral("--");
}

NewListedWidget::NewListedWidget(IPOCenterViewModel& model, QWidget* context, QObject* parent)
    : IpoCenterTab(parent), _model(model), _context(context) {
  makePlaceholder(QStringLiteral("ipoNewListedEmpty"));
  // The table takes its pinned header's height when it is made.
  rebuild();
  _table->bodyView()->setObjectName(QStringLiteral("ipoNewListedRows"));
  _table->headerView()->setObjectName(QStringLiteral("ipoNewListedHeader"));

  connect(_table, &simple_table::SimpleTableSlivers::rowTapped, this, [this](int row, int) { tapRow(row); });
  connect(_table->headerView(), &table::GridView::tapped, this, [this](const table::GridHit& hit) {
    if (hit.area != table::GridHit::Area::header) return;
    tapHeader(simple_table::detail::dataColumnOf(_table->options(), hit.column));
  });
  connect(&_model, &IPOCenterViewModel::rankRowsUpdated, this, &NewListedWidget::rowsUpdated);
  providers::PermissionManager::shared().listen(this, [this] {
    if (_bmp != providers::PermissionManager::shared().isBMP(core::MarketType::hk)) rebuild();
  });
  // Titles and colours are taken as the table is built.
  l10n::L10nProvider::shared().listen(this, [this] { rebuild(); });
  if (_context) {
    _themeWatch = theme::AppTheme::watch(_context, [self = QPointer<NewListedWidget>(this)](theme::AppTheme&) {
      if (self) self->rebuild();
    });
  }
}

NewListedWidget::~NewListedWidget() = default;

std::vector<ui::SliverSection*> NewListedWidget::sections() const {
  if (_symbols.empty()) return {_placeholder};
  return _table->sections();
}

ColumnSortType NewListedWidget::headerSort(int column) const {
  if (column < 0 || column >= int(columns().size())) return ColumnSortType::NONE;
  if (_model.store().sortField.value() != QLatin1String(columns()[std::size_t(column)].key)) return ColumnSortType::NONE;
  return _model.store().sortType.value().value_or(ColumnSortType::NONE);
}

QString NewListedWidget::headerTitle(int column) const {
  if (column < 0 || column >= int(columns().size())) return QStringLiteral("--");
  return columnTitle(QString::fromLatin1(columns()[std::size_t(column)].key));
}

void NewListedWidget::refresh() {
  const auto& rows = _model.store().rankList.value();
  const bool sameSort = _sortField == _model.store().sortField.value() && _sortType == _model.store().sortType.value();
  bool sameRows = rows.size() == _symbols.size();
  for (std::size_t i = 0; sameRows && i < rows.size(); ++i) sameRows = rows[i].symbol == _symbols[i];
  if (!sameSort || !sameRows) {
    rebuild();
    return;
  }
  // The same rows with new values (a reload): each compares its cells on the next frame.
  for (int row = 0; row < int(rows.size()); ++row) _table->bodyView()->updateRow(row + 1);
}

void NewListedWidget::rowsUpdated(const QList<int>& rows) {
  if (!_table) return;
  const int count = int(_symbols.size());
  for (const int row : rows) {
    // Grid row 0 is the table's top inset.
    if (row >= 0 && row < count) _table->bodyView()->updateRow(row + 1);
  }
}

table::GridCell NewListedWidget::headerCell(int column) const {
  const theme::IpoCenterStyle s;
  table::ColumnHeader::Options h;
  h.title = headerTitle(column);
  h.sortable = true;
  h.sortType = headerSort(column);
  h.alignment = Qt::AlignRight | Qt::AlignVCenter;
  h.padding = QMarginsF(0, 0, s.rankCellPadding, 0);
  return table::GridCell::ofElement(std::make_shared<table::ColumnHeader>(h));
}

table::GridCell NewListedWidget::cellAt(int row, int column) const {
  const auto& rows = _model.store().rankList.value();
  if (row < 0 || row >= int(rows.size()) || column < 0 || column >= int(columns().size())) return {};
  const theme::IpoCenterStyle s;
  const theme::CustomColor& palette = theme::AppTheme::of(_context).color();
  const RankCellText cell = rankCellText(rows[std::size_t(row)], QString::fromLatin1(columns()[std::size_t(column)].key));
  const QColor colour = cell.plain ? palette.primaryText : palette.raiseFall(cell.colourBy);
  return table::GridCell::ofText(cell.text, colour, s.rankValueSize, Qt::AlignRight | Qt::AlignVCenter,
                                 QMarginsF(0, 0, s.rankCellPadding, 0), QFont::Medium);
}

void NewListedWidget::rebuild() {
  const auto& rows = _model.store().rankList.value();
  const bool wasEmpty = _symbols.empty();
  _symbols.clear();
  _symbols.reserve(rows.size());
  _names.clear();
  _names.reserve(rows.size());
  const theme::IpoCenterStyle s;
  for (const IpoRankItem& row : rows) {
    _symbols.push_back(row.symbol);
    _names.push_back(std::make_shared<table::RowHeader>(app_core::toSBC(row.name), row.symbol,
                                                        QMarginsF(s.rankCellPadding, 0, 4, 0)));
  }
  _sortField = _model.store().sortField.value();
  _sortType = _model.store().sortType.value();
  _bmp = providers::PermissionManager::shared().isBMP(core::MarketType::hk);

  simple_table::SimpleTable::Options o;
  o.horizontalScroll = true;
  o.rowCount = int(rows.size());
  o.columnCount = int(columns().size());
  o.rowHeaderWidth = s.rankNameColumn;
  o.headerHeight = s.rankHeaderHeight;
  o.rowHeight = [h = s.rankRowHeight](int) { return h; };
  o.columnWidth = [](int column) { return columns()[std::size_t(column)].width; };
  o.rightMask = true;
  o.corner = [context = _context] {
    const theme::IpoCenterStyle style = centerStyle(context);
    return table::GridCell::ofText(l10n::L10n().marketTab_name_code(), style.label, style.rankHeaderSize,
                                   Qt::AlignLeft | Qt::AlignVCenter, QMarginsF(style.rankCellPadding, 0, 0, 0));
  };
  o.headerCellBuilder = [this](int column) { return headerCell(column); };
  o.headerDecoration = [context = _context](QPainter& p, const QRectF& header) {
    const theme::IpoCenterStyle style = centerStyle(context);
    p.fillRect(header, style.background);
    p.fillRect(QRectF(header.left(), header.bottom() - style.rankDivider, header.width(), style.rankDivider),
               style.divider);
  };
  o.rowHeaderBuilder = [this](int row) -> table::GridCell {
    if (row < 0 || row >= int(_names.size())) return {};
    return table::GridCell::ofElement(_names[std::size_t(row)]);
  };
  o.cellBuilder = [this](int column, int row) { return cellAt(row, column); };
  o.rowIdentity = [this](int row) {
    return row >= 0 && row < int(_symbols.size()) ? _symbols[std::size_t(row)] : QString();
  };
  if (_bmp) o.footerBuilder = [] { return new BmpNotice; };
  if (!_table) {
    _table = new simple_table::SimpleTableSlivers(std::move(o), this);
  } else {
    const int offset = _table->horizontalOffset();
    _table->setOptions(std::move(o));
    _table->setHorizontalOffset(offset);
  }
  // Rows under the pointer show their hover ground and the hand; a thin line above each.
  const theme::IpoCenterStyle style = centerStyle(_context);
  const theme::CustomColor& palette = theme::AppTheme::of(_context).color();
  table::GridSpec spec = _table->bodyView()->spec();
  spec.rowCursor = Qt::PointingHandCursor;
  spec.hoverColor = palette.hoverBackground;
  spec.rowSeparator = style.rankDivider;
  spec.separatorColor = style.divider;
  spec.lineColor = style.divider;
  spec.rowColor = [ground = style.background](int) { return ground; };
  _table->bodyView()->setSpec(std::move(spec));
  if (wasEmpty != _symbols.empty()) Q_EMIT sectionsChanged();
}

void NewListedWidget::tapHeader(int column) {
  if (column < 0 || column >= int(columns().size())) return;
  _model.sortNewListedList(QString::fromLatin1(columns()[std::size_t(column)].key), table::next(headerSort(column)));
}

void NewListedWidget::tapRow(int row) {
  if (row < 0 || row >= int(_symbols.size())) return;
  showStockAtHome(_symbols[std::size_t(row)]);
}

}  // namespace qorvi::module::ipo
