// The column factory of the desktop data tables: a column definition from a
// field key (header text, width, sortability, alignment and row colours the
// key implies), and the cell builders that turn a quote or a plain value into
// the text, sort value and sign colour of a cell. The quote centre, the quote
// list pages, the market tab and the position and deal tables declare their
// columns with it.
#pragma once

#include "app/module/utils/tables/table/dt_column_item.h"
#include "app/quote/models/quote_model.h"
#include "json/json.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace qorvi::module::tables {

// 0 for nothing or what is not a number, else the number.
[[nodiscard]] double formatRawValue(const Json& value);
[[nodiscard]] double formatRawValue(std::optional<double> value);

namespace TableBaseViewModelExtension {

// Named arguments of createColumn; each one not given follows from the key.
struct ColumnOptions {
  std::optional<DTItemAlign> align;
  std::function<QString(BuildContext)> buildHeader;
  std::optional<int> flex;
  std::optional<bool> sortEnable;
  std::optional<double> width;
};

// The localised header of a field key; empty for a key without one.
[[nodiscard]] QString headerText(const QString& field);
[[nodiscard]] double columnWidth(const QString& field);
[[nodiscard]] bool defaultSortEnable(const QString& field);
[[nodiscard]] DTItemAlign defaultAlign(const QString& field);
// The row colours of the volume and amount columns; none for other keys.
[[nodiscard]] std::optional<std::pair<QColor, QColor>> columnBackground(BuildContext context, const QString& field);

template <class T>
[[nodiscard]] DTColumnItemNew<T> createColumn(QString field,
                                              std::function<TableItemData(BuildContext, int, const T&)> cellBuilder,
                                              ColumnOptions options = {}) {
  DTColumnItemNew<T> c;
  c.field = std::move(field);
  if (options.buildHeader) {
    c.titleBuilder = std::move(options.buildHeader);
  } else {
    // Looked up at every build, so the header follows the language.
    c.titleBuilder = [key = c.field](BuildContext) { return headerText(key); };
  }
  c.width = options.width.value_or(columnWidth(c.field));
  c.sortEnable = options.sortEnable.value_or(defaultSortEnable(c.field));
  c.align = options.align.value_or(defaultAlign(c.field));
  c.flex = options.flex;
  c.bgColorBuilder = &columnBackground;
  c.cellBuilder = std::move(cellBuilder);
  return c;
}

using quote::QuoteModel;

[[nodiscard]] TableItemData columnSort(int index);
[[nodiscard]] TableItemData columnSymbol(const QuoteModel& quote);
[[nodiscard]] TableItemData columnName(const QuoteModel& quote, BuildContext context);
[[nodiscard]] TableItemData columnPrice(BuildContext context, const QuoteModel& quote);
[[nodiscard]] TableItemData columnChange(BuildContext context, const QuoteModel& quote);
[[nodiscard]] TableItemData columnChangeRate(BuildContext context, const QuoteModel& quote);
[[nodiscard]] TableItemData columnVolume(BuildContext context, const QuoteModel& quote);
[[nodiscard]] TableItemData columnAmount(BuildContext context, const QuoteModel& quote);
[[nodiscard]] TableItemData columnTotalMarketValue(BuildContext context, const QuoteModel& quote);
[[nodiscard]] TableItemData columnTurnoverRate(const QuoteModel& quote, const Json& defaultValue = 0);
[[nodiscard]] TableItemData columnAmplitude(const QuoteModel& quote);
[[nodiscard]] TableItemData columnBidAskRate(const QuoteModel& quote);
[[nodiscard]] TableItemData columnVolumeRate(const QuoteModel& quote);
[[nodiscard]] TableItemData columnPerTtm(const QuoteModel& quote);
[[nodiscard]] TableItemData columnYearChangeRate(BuildContext context, const QuoteModel& quote,
                                                 const Json& defaultValue = 0);
[[nodiscard]] TableItemData columnMin5ChangeRate(BuildContext context, const QuoteModel& quote,
                                                 const Json& defaultValue = 0);
[[nodiscard]] TableItemData columnPreClose(const QuoteModel& quote);
[[nodiscard]] TableItemData columnExpenseRate(const Json& value);
[[nodiscard]] TableItemData columnTotalAsset(const Json& value, BuildContext context = nullptr);
[[nodiscard]] TableItemData columnListingDate(const QString& date);
[[nodiscard]] TableItemData columnContinuousRiseDays(std::optional<qint64> days);
[[nodiscard]] TableItemData columnTotalChangeRate(BuildContext context, std::optional<double> value);
[[nodiscard]] TableItemData columnOneLotSuccRate(std::optional<double> value);
[[nodiscard]] TableItemData columnHtOneLotProfitFD(BuildContext context, std::optional<double> value);
[[nodiscard]] TableItemData columnIssuePrice(std::optional<double> value);
[[nodiscard]] TableItemData columnFirstDayChangeRate(BuildContext context, std::optional<double> value);
[[nodiscard]] TableItemData columnAHPremiumRate(BuildContext context, std::optional<double> value);

}  // namespace TableBaseViewModelExtension

}  // namespace qorvi::module::tables
