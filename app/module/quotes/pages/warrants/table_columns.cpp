#include "app/module/quotes/pages/warrants/table_columns.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/module/quotes/pages/widgets/list_cells.h"
#include "app/module/quotes/pages/widgets/list_answer.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/widgets/table/table_elements.h"

#include <array>
#include <cmath>

namespace qorvi::module::quotes::warrants {

namespace {

using l10n::Msg;

// The 24 definitions in the order of the full set.
const std::array<WarrantColumn, 24>& definitions() {
  static const std::array<WarrantColumn, 24> all{{
      {QStringLiteral("name"), Msg::marketTab_name_code, {}, 180, true, false, CellKind::name, false},
      {QStringLiteral("price"), Msg::marketTab_sort_column1, {}, 100, false, true, CellKind::price, true},
      {QStringLiteral("changeRate"), Msg::marketTab_price_limit, {}, 100, false, true, CellKind::signedPercent, true},
      {QStringLiteral("change"), Msg::marketTab_rise_and_fall, {}, 100, false, true, CellKind::signedPrice, true},
      {QStringLiteral("volume"), Msg::marketTab_turnover, {}, 120, false, true, CellKind::volume, false},
      {QStringLiteral("amount"), Msg::marketTab_volume_of_transaction, {}, 100, false, true, CellKind::amount, false},
      {QStringLiteral("maturityDate"), std::nullopt, QStringLiteral("到期日"), 120, false, true, CellKind::text, false},
      {QStringLiteral("strike"), std::nullopt, QStringLiteral("行使价"), 100, false, true, CellKind::price, false},
      {QStringLiteral("outstandingRate"), std::nullopt, QStringLiteral("街货比"), 100, false, true, CellKind::percent, false},
      {QStringLiteral("outstanding"), std::nullopt, QStringLiteral("街货量"), 100, false, true, CellKind::amount, false},
      {QStringLiteral("bidVolume"), Msg::marketTab_quantity_buy, {}, 100, false, true, CellKind::amount, false},
      {QStringLiteral("askVolume"), Msg::marketTab_quantity_sale, {}, 100, false, true, CellKind::amount, false},
      {QStringLiteral("premium"), Msg::marketTab_premium, {}, 100, false, true, CellKind::percent, false},
      {QStringLiteral("moneyness"), Msg::marketTab_price_in_out, {}, 100, false, true, CellKind::percent, false},
      {QStringLiteral("iv"), Msg::marketTab_implied_volatility, {}, 100, false, true, CellKind::number2, false},
      {QStringLiteral("callLevel"), Msg::marketTab_recover_price, {}, 100, false, true, CellKind::number2, false},
      {QStringLiteral("spotCallLevel"), Msg::marketTab_back_price, {}, 100, false, true, CellKind::percent, false},
      {QStringLiteral("lowerStrikes"), Msg::marketTab_price_list_down, {}, 100, false, true, CellKind::number2, false},
      {QStringLiteral("upperStrikes"), Msg::marketTab_price_list_up, {}, 100, false, true, CellKind::number2, false},
      {QStringLiteral("effectiveGearing"), Msg::marketTab_effective_leverage, {}, 100, false, true, CellKind::number2, false},
      {QStringLiteral("gearingRate"), Msg::marketTab_leverage_ratio, {}, 100, false, true, CellKind::number2, false},
      {QStringLiteral("entRate"), Msg::marketTab_exchange_ratio, {}, 100, false, true, CellKind::number2, false},
      {QStringLiteral("delta"), Msg::marketTab_delta, {}, 100, false, true, CellKind::number3, false},
      {QStringLiteral("status"), Msg::tradeTab_tableOrderCol1, {}, 100, false, true, CellKind::status, false},
  }};
  return all;
}

const WarrantColumn* column(const char* key) {
  for (const WarrantColumn& c : definitions()) {
    if (c.key == QLatin1String(key)) return &c;
  }
  return nullptr;
}

WarrantColumns setOf(std::initializer_list<const char*> keys) {
  WarrantColumns out;
  out.reserve(keys.size());
  for (const char* key : keys) out.push_back(column(key));
  return out;
}

const WarrantColumns& tableColumn() {
  static const WarrantColumns set = [] {
    WarrantColumns out;
    for (const WarrantColumn& c : definitions()) out.push_back(&c);
    return out;
  }();
  return set;
}

WarrantColumns callPutSet() {
  return setOf({"name", "price", "changeRate", "change", "volume", "amount", "maturityDate", "strike",
                "outstandingRate", "outstanding", "bidVolume", "askVolume", "premium", "moneyness", "iv",
                "effectiveGearing", "gearingRate", "entRate", "delta", "status"});
}

WarrantColumns bullBearSet() {
  return setOf({"name", "price", "changeRate", "change", "volume", "amount", "maturityDate", "strike",
                "outstandingRate", "outstanding", "bidVolume", "askVolume", "premium", "moneyness", "callLevel",
                "spotCallLevel", "gearingRate", "entRate", "status"});
}

const WarrantColumns& dcTableColumn() {
  static const WarrantColumns set = callPutSet();
  return set;
}
const WarrantColumns& dpTableColumn() {
  static const WarrantColumns set = callPutSet();
  return set;
}
const WarrantColumns& buTableColumn() {
  static const WarrantColumns set = bullBearSet();
  return set;
}
const WarrantColumns& beTableColumn() {
  static const WarrantColumns set = bullBearSet();
  return set;
}
const WarrantColumns& ilTableColumn() {
  static const WarrantColumns set =
      setOf({"name", "price", "changeRate", "change", "volume", "amount", "maturityDate", "outstandingRate",
             "outstanding", "bidVolume", "askVolume", "premium", "iv", "lowerStrikes", "upperStrikes",
             "effectiveGearing", "gearingRate", "entRate", "delta", "status"});
  return set;
}

QString numberText(std::optional<double> value, int digits) {
  core::DecimalFormatter::Options o;
  o.floatDigits = digits;
  return core::DecimalFormatter(o).format(value);
}

}  // namespace

QString WarrantColumn::title() const { return titleId ? l10n::L10n::text(*titleId) : fixedTitle; }

const WarrantColumns& getColumns(const QString& type) {
  if (type == u"DC") return dcTableColumn();
  if (type == u"DP") return dpTableColumn();
  if (type == u"BU") return buTableColumn();
  if (type == u"BE") return beTableColumn();
  if (type == u"IL") return ilTableColumn();
  return tableColumn();
}

QString cellText(const WarrantColumn& column, const QVariant& value) {
  const std::optional<double> number = numberOf(value);
  switch (column.kind) {
    case CellKind::name:
      return value.toString();
    case CellKind::price:
      return listPriceText(number, false);
    case CellKind::signedPrice:
      return listPriceText(number, true);
    case CellKind::number2:
      return numberText(number, 2);
    case CellKind::number3:
      return numberText(number, 3);
    case CellKind::percent:
      return listPercentText(number, false);
    case CellKind::signedPercent:
      return listPercentText(number, true);
    case CellKind::amount:
      return listAmountText(number);
    case CellKind::volume:
      if (!number) return QStringLiteral("--");
      if (std::fabs(*number) < 10000) return QString::number(*number, 'g', 15) + QStringLiteral("股");
      return listAmountText(number) + QStringLiteral("股");
    case CellKind::text:
      return value.typeId() == QMetaType::QString && !value.toString().isEmpty() ? value.toString()
                                                                                 : QStringLiteral("--");
    case CellKind::status: {
      const QString code = value.isValid() && !value.isNull() ? value.toString().toUpper() : QString();
      if (code == u"N") return l10n::L10n::text(Msg::marketTab_normal);
      if (code == u"S") return l10n::L10n::text(Msg::marketTab_stop_transaction);
      if (code == u"W") return l10n::L10n::text(Msg::marketTab_to_be_listed);
      return QStringLiteral("--");
    }
  }
  return QStringLiteral("--");
}

QColor cellColour(const WarrantColumn& column, const QVariantMap& row) {
  const double sign = column.colourBySign ? numberOf(row.value(QStringLiteral("changeRate"))).value_or(0) : 0;
  return raiseFallColor(nullptr, sign);
}

std::vector<big_table::TableColumn> tableColumns(const WarrantColumns& columns) {
  std::vector<big_table::TableColumn> out;
  out.reserve(columns.size());
  for (const WarrantColumn* c : columns) {
    big_table::TableColumn t;
    t.key = c->key;
    t.title = c->title();
    t.width = c->width;
    t.fixed = c->fixed;
    t.sortable = c->sortable;
    t.alignment = c->kind == CellKind::name ? (Qt::AlignLeft | Qt::AlignVCenter) : (Qt::AlignRight | Qt::AlignVCenter);
    t.cellBuilder = [c](const QVariant& value, const QVariantMap& row, const QString&) {
      if (c->kind == CellKind::name) {
        const auto textOr = [](const QVariant& v) {
          return v.typeId() == QMetaType::QString && !v.toString().isEmpty() ? v.toString() : QStringLiteral("--");
        };
        return table::GridCell::ofElement(std::make_shared<table::RowHeader>(
            textOr(row.value(QStringLiteral("name"))), textOr(row.value(QStringLiteral("symbol")))));
      }
      QuoteValueCell cell = renderCellByData(nullptr, cellText(*c, value), 0);
      cell.cell.color = cellColour(*c, row);
      return cell.cell;
    };
    out.push_back(std::move(t));
  }
  return out;
}

}  // namespace qorvi::module::quotes::warrants
