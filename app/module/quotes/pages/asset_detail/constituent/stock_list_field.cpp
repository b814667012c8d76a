#include "app/module/quotes/pages/asset_detail/constituent/stock_list_field.h"

#include "app/core/utils/formatter/percent_formatter.h"
#include "app/core/utils/formatter/price_formatter.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module::quotes {

namespace StockListFieldExtend {

const std::vector<StockListField>& all() {
  static const std::vector<StockListField> fields{StockListField::name, StockListField::price,
                                                  StockListField::changeRate};
  return fields;
}

QString displayText(StockListField field) {
  using l10n::L10n;
  using l10n::Msg;
  switch (field) {
    case StockListField::name: return L10n::text(Msg::marketTab_name_code);
    case StockListField::price: return L10n::text(Msg::marketTab_sort_column1);
    case StockListField::changeRate: return L10n::text(Msg::marketTab_price_limit);
  }
  return {};
}

QString sortField(StockListField field) {
  switch (field) {
    case StockListField::name: return QStringLiteral("symbol");
    case StockListField::price: return QStringLiteral("last");
    case StockListField::changeRate: return QStringLiteral("changeRate");
  }
  return {};
}

int flex(StockListField field) { return field == StockListField::name ? 100 : 80; }

Qt::Alignment alignment(StockListField field) {
  return (field == StockListField::name ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

QString getValue(StockListField field, const quote::QuoteModel& model) {
  const std::shared_ptr<quote::SnapshotModel> snapshot = model.curSnapshot();
  switch (field) {
    case StockListField::name: return quote::QuoteModelCValue::displayName(model);
    case StockListField::price: {
      core::PriceFormatter::PriceOptions options;
      options.marketType = quote::QuoteModelCValue::market(model);
      options.targetType = quote::QuoteModelCValue::stockType(model);
      return core::PriceFormatter::price(options).format(snapshot ? snapshot->last : std::nullopt);
    }
    case StockListField::changeRate:
      return core::PercentFormatter::changeRate().format(snapshot ? snapshot->changeRate : std::nullopt);
  }
  return {};
}

}  // namespace StockListFieldExtend

int sortTypeValue(SortType type) { return type == SortType::asc ? 0 : 1; }

StockListSort nextSort(const StockListSort& current, StockListField field) {
  if (current.field != field) return {field, SortType::desc};
  return {field, current.type == SortType::desc ? SortType::asc : SortType::desc};
}

}  // namespace qorvi::module::quotes
