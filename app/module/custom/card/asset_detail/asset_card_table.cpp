#include "app/module/custom/card/asset_detail/asset_card_table.h"

#include "app/widgets/table/grid_view.h"
#include "app/widgets/table/qorv_table.h"
#include "app/module/custom/card/asset_detail/asset_card_style.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace qorvi::module::custom {

namespace {

table::QorvTableConfig configFor(const QWidget* context, const std::vector<AssetDetailRow>& rows, bool bottomBorder,
                                 qreal width) {
  const theme::AssetCardStyle& s = assetCardStyle(context);
  const auto* shown = &rows;
  table::QorvTableOptions o;
  o.rowCount = int(rows.size());
  o.fixedWidth = std::max(width, s.labelColumn + s.valueColumn);
  const qreal valueWidth = *o.fixedWidth - s.labelColumn;
  o.rowHeight = s.rowHeight;
  o.headerHeight = 0;
  o.needBorderBottom = bottomBorder;
  o.needBorderRight = false;
  o.zebraColors = {s.rowBg, s.rowAltBg};
  o.borderColor = s.divider;
  o.mouseCursor = Qt::ArrowCursor;
  table::TableColumnConfig label;
  label.width = s.labelColumn;
  label.cellBuilder = [shown, s](int row) {
    return table::GridCell::ofText(shown->at(std::size_t(row)).label, s.labelFg, s.cellPixelSize,
                                   Qt::AlignLeft | Qt::AlignVCenter, QMarginsF(s.cellInset, 0, 0, 0));
  };
  table::TableColumnConfig value;
  value.width = valueWidth;
  value.cellBuilder = [shown, s](int row) {
    return table::GridCell::ofText(shown->at(std::size_t(row)).value, s.valueFg, s.cellPixelSize,
                                   Qt::AlignRight | Qt::AlignVCenter, QMarginsF(0, 0, s.cellInset, 0));
  };
  o.columns = {std::move(label), std::move(value)};
  return table::QorvTableConfig(std::move(o));
}

}  // namespace

AssetCardTable::AssetCardTable(bool bottomBorder, QWidget* parent)
    : QWidget(parent), _bottomBorder(bottomBorder), _table(new table::QorvTable(configFor(this, {}, bottomBorder, 0))) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_table);
  apply();
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { apply(); });
}

int AssetCardTable::heightFor(const QWidget* context, int rows, bool bottomBorder) {
  return int(rows * assetCardStyle(context).rowBox) + (bottomBorder ? 1 : 0);
}

void AssetCardTable::setRows(std::vector<AssetDetailRow> rows) {
  if (rows == _rows && _table->config().rowCount == int(rows.size())) return;
  _rows = std::move(rows);
  apply();
}

void AssetCardTable::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (event->oldSize().width() != width()) apply();
}

void AssetCardTable::apply() {
  // The builders read the rows through a pointer to this widget's copy.
  _table->setConfig(configFor(this, _rows, _bottomBorder, width()));
  // The alternate rows are a translucent tint: they lie on the card's
  // background, not on the view's own base colour.
  QPalette palette = _table->view()->viewport()->palette();
  palette.setColor(QPalette::Base, assetCardStyle(this).background);
  _table->view()->viewport()->setPalette(palette);
  setFixedHeight(heightFor(this, int(_rows.size()), _bottomBorder));
}

}  // namespace qorvi::module::custom
