#include "app/module/quotes/pages/widgets/us_list_cells.h"

#include "app/core/controller/app_controller.h"
#include "app/core/utils/symbol_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/table/table_elements.h"
#include "app_theme/us_list_style.h"
#include "async/spawn.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSvgRenderer>

namespace qorvi::module::quotes {

namespace {

QFont usListFont(int pixelSize, int weight) {
  QFont f;
  f.setPixelSize(std::max(1, pixelSize));
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

QSvgRenderer& watchMark() {
  static QSvgRenderer renderer(USListNameCell::kMarkPath);
  return renderer;
}

}  // namespace

USListNameCell::USListNameCell(QString name, QString symbol) : _name(std::move(name)), _symbol(std::move(symbol)) {}

bool USListNameCell::showsMark() const {
  const auto* membership = table::watchlistMembership();
  return !_symbol.isEmpty() && membership && membership->contains(_symbol);
}

void USListNameCell::paint(QPainter& p, const QRectF& rect, const table::CellPaintState& state) const {
  const theme::USListStyle s = theme::USListStyle::build(*state.palette);
  const QRectF inner = rect.adjusted(s.namePadding, 0, -4, 0);
  const int nameSize = fittedPixelSize(_name, inner.width(), s.namePixelSize, s.nameMinPixelSize, 400);
  const QFont nameFont = usListFont(nameSize, 400);
  p.save();
  p.setFont(nameFont);
  p.setPen(s.text);
  if (_symbol.isEmpty()) {
    p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, _name);
    p.restore();
    return;
  }
  const QFont codeFont = usListFont(s.codePixelSize, s.codeWeight);
  const QSizeF badge = core::SymbolUtils::marketTagSize(_symbol);
  const qreal lineH = std::max<qreal>({badge.height(), qreal(s.codePixelSize), s.markHeight});
  const qreal nameH = QFontMetricsF(nameFont).height();
  const qreal top = inner.top() + (inner.height() - nameH - s.nameToCode - lineH) / 2;
  p.drawText(QRectF(inner.left(), top, inner.width(), nameH), Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetricsF(nameFont).elidedText(_name, Qt::ElideRight, inner.width()));
  const qreal lineTop = top + nameH + s.nameToCode;
  core::SymbolUtils::paintMarketTag(p, QPointF(inner.left(), lineTop + (lineH - badge.height()) / 2), _symbol);
  qreal x = inner.left() + badge.width() + s.badgeToCode;
  const QString code = core::SymbolUtils::code(_symbol);
  p.setFont(codeFont);
  p.setPen(s.grey);
  const QFontMetricsF cm(codeFont);
  p.drawText(QRectF(x, lineTop, cm.horizontalAdvance(code) + 1, lineH), Qt::AlignLeft | Qt::AlignVCenter, code);
  x += cm.horizontalAdvance(code) + s.codeToMark;
  if (showsMark()) {
    const QSizeF natural = watchMark().defaultSize();
    const qreal w = natural.height() > 0 ? s.markHeight * natural.width() / natural.height() : s.markHeight;
    watchMark().render(&p, QRectF(x, lineTop + (lineH - s.markHeight) / 2, w, s.markHeight));
  }
  p.restore();
}

int fittedPixelSize(const QString& text, qreal width, int max, int min, int weight) {
  for (int size = max; size > min; --size) {
    if (QFontMetricsF(usListFont(size, weight)).horizontalAdvance(text) <= width) return size;
  }
  return min;
}

table::GridCell usValueCell(const QString& text, const QColor& color, qreal width, const theme::USListStyle& style) {
  const int size = fittedPixelSize(text, width - style.cellPadding, style.valuePixelSize, style.valueMinPixelSize,
                                   style.valueWeight);
  return table::GridCell::ofText(text, color, size, Qt::AlignRight | Qt::AlignVCenter,
                                 QMarginsF(0, 0, style.cellPadding, 0), style.valueWeight);
}

void USListSortMark::tap(quote::StockSortField on) {
  if (on == field) {
    type = type == quote::StockSortType::desc ? quote::StockSortType::asc : quote::StockSortType::desc;
  } else {
    field = on;
    type = quote::StockSortType::desc;
  }
}

table::GridCell usHeaderCell(const QString& title, std::optional<quote::StockSortType> marked,
                             const theme::USListStyle& style) {
  table::ColumnHeader::Options o;
  o.title = title;
  o.sortable = true;
  o.sortType = !marked ? table::ColumnSortType::NONE
                       : (*marked == quote::StockSortType::desc ? table::ColumnSortType::DESC : table::ColumnSortType::ASC);
  o.alignment = Qt::AlignRight | Qt::AlignVCenter;
  o.padding = QMarginsF(0, 0, style.cellPadding, 0);
  return table::GridCell::ofElement(std::make_shared<table::ColumnHeader>(std::move(o)));
}

table::GridCell usNameHeaderCell(const theme::USListStyle& style) {
  return table::GridCell::ofText(l10n::L10n::text(l10n::Msg::marketTab_name_code), style.grey, style.headerPixelSize,
                                 Qt::AlignLeft | Qt::AlignVCenter, QMarginsF(style.namePadding, 0, style.namePadding, 0));
}

void paintUSListNoMore(QPainter& p, const QRectF& row, const theme::USListStyle& style) {
  p.save();
  p.fillRect(row, style.background);
  p.setFont(usListFont(style.noMorePixelSize, 400));
  p.setPen(style.grey);
  p.drawText(row, Qt::AlignCenter, l10n::L10n::text(l10n::Msg::newsTab_no_more_data));
  p.restore();
}

table::GridSpec usListSpec(const std::vector<qreal>& valueWidths, const QWidget* themed) {
  const theme::USListStyle s = theme::USListStyle::of(themed);
  table::GridSpec spec;
  spec.columns.push_back({table::GridColumn::Sizing::fixed, s.nameWidth});
  for (const qreal w : valueWidths) spec.columns.push_back({table::GridColumn::Sizing::fixed, w});
  spec.pinnedColumns = 1;
  spec.headerHeight = s.headerHeight;
  spec.headerLine = s.line;
  spec.rowHeight = s.rowHeight;
  spec.rowSeparator = s.line;
  spec.headerColor = s.background;
  spec.lineColor = s.divider;
  spec.rowColor = [bg = s.background](int) { return bg; };
  return spec;
}

void openUSListDetail(const QString& symbol, core::AssetTargetType targetType, const QStringList& assetList) {
  auto* app = controller::AppController::instance();
  if (!app || symbol.isEmpty()) return;
  QVariantMap arguments{{QStringLiteral("assetId"), symbol},
                        {QStringLiteral("marketType"), QVariant::fromValue(core::SymbolUtils::market(symbol))},
                        {QStringLiteral("targetType"), QVariant::fromValue(targetType)}};
  if (!assetList.isEmpty()) arguments.insert(QStringLiteral("assetList"), assetList);
  async::spawn(app->push(QStringLiteral("/quotes/asset_detail"), controller::RouteArguments(arguments)));
}

}  // namespace qorvi::module::quotes
