#include "app/module/main/pages/quote/proportion/proportion_columns.h"

#include "app/module/utils/quotes/quote_model_ext.h"

#include <QHash>

namespace qorvi::module::main::proportion_columns {

namespace {

namespace Ext = tables::TableBaseViewModelExtension;
namespace Display = quotes::QuoteModelFieldDisplay;
using tables::BuildContext;
using tables::TableItemData;
using Cell = std::function<TableItemData(BuildContext, int, const quote::QuoteModelPtr&)>;

// A missing number behind a cell sorts and flashes as 0.
double plateFigure(const quote::QuoteModel& q, std::optional<double> quote::SnapshotModel::*member) {
  const auto& s = q.snapshot;
  return s ? tables::formatRawValue(*s.*member) : 0;
}

const QHash<QString, Cell>& proportionCells() {
  static const QHash<QString, Cell> table{
      {QStringLiteral("sortNum"), [](BuildContext, int row, const quote::QuoteModelPtr&) { return Ext::columnSort(row); }},
      {QStringLiteral("symbol"), [](BuildContext, int, const quote::QuoteModelPtr& q) { return Ext::columnSymbol(*q); }},
      {QStringLiteral("name"), [](BuildContext c, int, const quote::QuoteModelPtr& q) { return Ext::columnName(*q, c); }},
      {QStringLiteral("last"), [](BuildContext c, int, const quote::QuoteModelPtr& q) { return Ext::columnPrice(c, *q); }},
      {QStringLiteral("change"), [](BuildContext c, int, const quote::QuoteModelPtr& q) { return Ext::columnChange(c, *q); }},
      {QStringLiteral("changeRate"),
       [](BuildContext c, int, const quote::QuoteModelPtr& q) { return Ext::columnChangeRate(c, *q); }},
      {QStringLiteral("turnoverRate"),
       [](BuildContext, int, const quote::QuoteModelPtr& q) { return Ext::columnTurnoverRate(*q); }},
      {QStringLiteral("preClose"), [](BuildContext, int, const quote::QuoteModelPtr& q) { return Ext::columnPreClose(*q); }},
      {QStringLiteral("amplitude"), [](BuildContext, int, const quote::QuoteModelPtr& q) { return Ext::columnAmplitude(*q); }},
      {QStringLiteral("volume"), [](BuildContext c, int, const quote::QuoteModelPtr& q) { return Ext::columnVolume(c, *q); }},
      {QStringLiteral("amount"), [](BuildContext c, int, const quote::QuoteModelPtr& q) { return Ext::columnAmount(c, *q); }},
      {QStringLiteral("totalMarketValue"),
       [](BuildContext c, int, const quote::QuoteModelPtr& q) { return Ext::columnTotalMarketValue(c, *q); }},
      {QStringLiteral("circulationMarketValue"),
       [](BuildContext, int, const quote::QuoteModelPtr& q) {
         return TableItemData({.content = Display::circulationMarketValueStr(*q),
                               .rawValue = plateFigure(*q, &quote::SnapshotModel::circulationMarketValue)});
       }},
      {QStringLiteral("perLyr"),
       [](BuildContext, int, const quote::QuoteModelPtr& q) { return TableItemData({.content = Display::perLyrStr(*q)}); }},
      {QStringLiteral("perTtm"), [](BuildContext, int, const quote::QuoteModelPtr& q) { return Ext::columnPerTtm(*q); }},
      {QStringLiteral("volumeRate"), [](BuildContext, int, const quote::QuoteModelPtr& q) { return Ext::columnVolumeRate(*q); }},
      {QStringLiteral("bidAskRate"), [](BuildContext, int, const quote::QuoteModelPtr& q) { return Ext::columnBidAskRate(*q); }},
  };
  return table;
}

}  // namespace

Column column(const QString& field, Ext::ColumnOptions options) {
  Cell cell = proportionCells().value(field);
  // A row without a model (never expected) shows an empty cell.
  auto guarded = [cell = std::move(cell)](BuildContext c, int row, const quote::QuoteModelPtr& q) {
    return q && cell ? cell(c, row, q) : TableItemData();
  };
  return Ext::createColumn<quote::QuoteModelPtr>(field, std::move(guarded), std::move(options));
}

}  // namespace qorvi::module::main::proportion_columns
