#include "app/module/quotes/pages/self_select/capital_flow_page.h"

#include "app/core/utils/formatter/number_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/module/quotes/pages/self_select/capital_flow_view_model.h"
#include "app/module/quotes/pages/self_select/f10_table_item.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/status/status_container.h"
#include "app/widgets/table/grid_view.h"
#include "app/widgets/table/qorv_table.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/styles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::quotes {

namespace {

constexpr qreal kWidths[8] = {104, 88, 88, 88, 104, 104, 104, 104};

// A header title with, for a sortable column, the sort arrows after it.
class SortHeader final : public table::CellElement {
public:
  SortHeader(QString title, Qt::Alignment alignment, std::optional<table::SortDirection> sort, theme::F10Style style)
      : _title(std::move(title)), _alignment(alignment), _sort(sort), _style(std::move(style)) {}

  void paint(QPainter& p, const QRectF& rect, const table::CellPaintState& state) const override {
    const QRectF inner = rect.adjusted(_style.cellPaddingH, 0, -_style.cellPaddingH, 0);
    QFont font = p.font();
    font.setPixelSize(_style.tableTextPixelSize);
    const QFontMetricsF metrics(font);
    const qreal icon = _sort ? state.styles->tableCell.sortIconMargin + state.styles->tableCell.sortIconWidth : 0;
    const qreal total = std::min(inner.width(), metrics.horizontalAdvance(_title) + icon);
    const qreal x = (_alignment & Qt::AlignRight) ? inner.right() - total : inner.left();
    const QRectF title(x, inner.top(), total - icon, inner.height());
    p.save();
    p.setFont(font);
    p.setPen(_style.headerFg);
    p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(_title, Qt::ElideRight, title.width()));
    p.restore();
    if (_sort) {
      table::SortIcon(*_sort).paint(
          p, QRectF(title.right() + state.styles->tableCell.sortIconMargin, inner.top(), state.styles->tableCell.sortIconWidth,
                    inner.height()),
          state);
    }
  }
  [[nodiscard]] int hitPart(const QRectF& rect, QPointF point) const override {
    return _sort && rect.contains(point) ? 0 : -1;
  }
  [[nodiscard]] std::optional<Qt::CursorShape> cursor(int part) const override {
    return part == 0 ? std::optional(Qt::PointingHandCursor) : std::nullopt;
  }

private:
  QString _title;
  Qt::Alignment _alignment;
  std::optional<table::SortDirection> _sort;
  theme::F10Style _style;
};

QStringList headerTitles(const QWidget* context) {
  const l10n::L10n t = l10n::L10n::of(context);
  return {t.quotes_assetDetail_date(),
          t.quotes_assetDetail_closed_price(),
          t.marketTab_price_limit(),
          t.newsTab_net_inflow(),
          t.quotes_assetDetail_especially_big_money_flow(),
          t.quotes_assetDetail_big_money_flow(),
          t.quotes_assetDetail_medium_money_flow(),
          t.quotes_assetDetail_small_money_flow()};
}

QString fundsText(std::optional<double> value) {
  core::FormatNumOptions o;
  o.signPrefix = true;
  o.largeShort = true;
  o.fractionDigits = 2;
  return core::formatNum(value, o);
}

}  // namespace

QColor CapitalFlowPage::raiseFallColor(std::optional<double> value, const theme::CustomColor& palette,
                                       const theme::F10Style& style) {
  if (!value || *value == 0) return style.missingValue;
  return palette.raiseFall(value);
}

table::GridCell CapitalFlowPage::cellOf(const CapitalFlowViewModel& model, int row, int column, const theme::F10Style& style,
                                        const theme::CustomColor& palette) {
  const quote::CapitalFlowModel& r = model.rows()[std::size_t(row)];
  switch (column) {
    case 0:
      return F10TableItem::cell(r.date.value_or(QString()), Qt::AlignLeft, style);
    case 1:
      return F10TableItem::number(r.close ? QString::number(*r.close, 'f', 3) : QStringLiteral("--"),
                                  raiseFallColor(r.changeRate, palette, style), style);
    case 2: {
      static const core::PercentFormatter percent(core::PercentFormatter::PercentOptions{.mulFactor = false, .withSymbol = true});
      return F10TableItem::number(percent.format(r.changeRate), raiseFallColor(r.changeRate, palette, style), style);
    }
    default: {
      const std::optional<double> v = column == 3   ? r.totalFunds
                                      : column == 4 ? r.capitalLargeFunds
                                      : column == 5 ? r.capitalBigFunds
                                      : column == 6 ? r.capitalMidFunds
                                                    : r.capitalSmallFunds;
      return F10TableItem::number(fundsText(v), raiseFallColor(v, palette, style), style);
    }
  }
}

table::QorvTableConfig CapitalFlowPage::tableConfig(const CapitalFlowViewModel& model, const QWidget* context) {
  const theme::F10Style style = theme::F10Style::of(context);
  const theme::CustomColor palette = theme::AppTheme::of(context).color();
  table::QorvTableOptions o = f10TableOptions(style, kRowHeight);
  const QStringList titles = headerTitles(context);
  QPointer<const CapitalFlowViewModel> vm(&model);
  for (int c = 0; c < 8; ++c) {
    std::optional<table::SortDirection> sort;
    if (CapitalFlowViewModel::isSortable(c)) sort = model.sortColumn() == c ? model.direction() : table::SortDirection::none;
    const Qt::Alignment align = c == 0 ? Qt::AlignLeft : Qt::AlignRight;
    auto header = std::make_shared<const SortHeader>(titles[c], align, sort, style);
    o.columns.push_back(f10Column(
        kWidths[c], [header] { return table::GridCell::ofElement(header); },
        [vm, c, style, palette](int row) {
          return vm && row < int(vm->rows().size()) ? cellOf(*vm, row, c, style, palette) : table::GridCell();
        }));
  }
  o.rowCount = static_cast<int>(model.rows().size());
  o.pinColumnCount = 1;
  o.needBorderLeft = true;
  return table::QorvTableConfig(std::move(o));
}

CapitalFlowPage::CapitalFlowPage(CapitalFlowViewModel* model, QWidget* parent) : QWidget(parent), _model(model) {
  const theme::F10Style style = theme::F10Style::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(int(style.contentPadding), int(style.contentPadding), 0, 0);
  column->setSpacing(0);
  auto* divider = new QWidget(this);
  divider->setFixedSize(int(kAreaWidth), int(style.divider));
  divider->setAutoFillBackground(true);
  QPalette pal = divider->palette();
  pal.setColor(QPalette::Window, style.dividerColor);
  divider->setPalette(pal);
  column->addWidget(divider, 0, Qt::AlignLeft);
  ui::StatusContainer::Options options;
  options.controller = model->statusController();
  options.onLoad = [m = QPointer<CapitalFlowViewModel>(model)](QWidget*) { return f10Refresh(m); };
  options.builder = [model](QWidget* p, const ui::StatusExtDataPtr&) -> QWidget* {
    auto* t = f10Table(tableConfig(*model, p), p);
    connect(t->view(), &table::GridView::tapped, t, [model](const table::GridHit& hit) {
      if (hit.area == table::GridHit::Area::header && CapitalFlowViewModel::isSortable(hit.column)) model->sort(hit.column);
    });
    return t;
  };
  const auto blank = [](QWidget* p, const ui::StatusExtDataPtr&) -> QWidget* { return new QWidget(p); };
  options.emptyBuilder = blank;
  options.errorBuilder = blank;
  _status = new ui::StatusContainer(std::move(options), this);
  _status->setFixedWidth(int(kAreaWidth));
  column->addWidget(_status, 1, Qt::AlignLeft);
  model->listen(this, [this] {
    if (table::QorvTable* t = table()) t->setConfig(tableConfig(*_model, this));
  });
}

table::QorvTable* CapitalFlowPage::table() const { return qobject_cast<table::QorvTable*>(_status->view()); }

CapitalFlowContainer::CapitalFlowContainer(quote::QuoteModel quote, QWidget* parent) : QWidget(parent) {
  _model = new CapitalFlowViewModel(std::move(quote), this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _page = new CapitalFlowPage(_model, this);
  column->addWidget(_page);
}

}  // namespace qorvi::module::quotes
