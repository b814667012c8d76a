#include "app/module/utils/trade/table/position_data_builder.h"

#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_manager.h"
#include "app_theme/app_theme.h"

#include <array>
#include <cmath>

namespace qorvi::module::trade {
namespace {

using l10n::Msg;

struct ColumnSpec {
  Msg title;
  double width;
  bool alignLeft;
  bool sortable;
};

constexpr std::array<ColumnSpec, 15> kPositionColumns{{
    {Msg::tradeTab_tablePositionCol1, 80, true, false},   {Msg::tradeTab_tablePositionCol2, 152, true, false},
    {Msg::tradeTab_tablePositionCol3, 110, false, false}, {Msg::tradeTab_tablePositionCol4, 88, false, false},
    {Msg::tradeTab_tablePositionCol5, 88, false, false},  {Msg::tradeTab_tablePositionCol6, 88, false, false},
    {Msg::tradeTab_tablePositionCol7, 88, false, false},  {Msg::tradeTab_tablePositionCol8, 110, false, false},
    {Msg::tradeTab_tablePositionCol9, 110, false, false}, {Msg::tradeTab_tablePositionCol10, 110, false, false},
    {Msg::tradeTab_tablePositionCol11, 110, false, false}, {Msg::tradeTab_tablePositionCol12, 88, false, true},
    {Msg::tradeTab_tablePositionCol13, 100, false, false}, {Msg::tradeTab_tablePositionCol14, 88, false, false},
    {Msg::tradeTab_tablePositionCol15, 60, false, false},
}};

constexpr double kRatioCeiling = 99999;

QString amount(std::optional<double> v) {
  return core::DecimalFormatter({.floatDigits = 2, .keepTailZero = true, .withGroup = true}).format(v);
}

QString quantity(std::optional<double> v) {
  return core::DecimalFormatter({.floatDigits = 2, .keepTailZero = false, .withGroup = true}).format(v);
}

QString price(std::optional<double> v, int digits) {
  return core::DecimalFormatter({.floatDigits = digits, .keepTailZero = true}).format(v);
}

QString plainPercent(std::optional<double> v) {
  const QString text = core::DecimalFormatter({.floatDigits = 2, .keepTailZero = true}).format(v);
  return text == u"--" ? text : text + u'%';
}

}  // namespace

QString PositionDataBuilder::signedPercent(std::optional<double> value) {
  const QString text = core::DecimalFormatter({.floatDigits = 2, .keepTailZero = true, .withSymbol = true}).format(value);
  return text == u"--" ? text : text + u'%';
}

QString PositionDataBuilder::holdingPercent(double ratio) {
  if (!std::isfinite(ratio)) return QStringLiteral("--");
  double percent = ratio * 100;
  // A tiny holding still shows as held.
  if (ratio != 0 && std::abs(percent) < 0.01) percent = std::copysign(0.01, percent);
  return plainPercent(percent);
}

std::vector<TableHeader> PositionDataBuilder::createHeader(const QWidget* context) {
  (void)l10n::L10n::of(context);
  std::vector<TableHeader> out;
  out.reserve(kPositionColumns.size());
  for (const ColumnSpec& c : kPositionColumns) out.push_back({l10n::L10n::text(c.title), c.width, c.sortable, c.alignLeft});
  return out;
}

std::vector<std::vector<STableItem>> PositionDataBuilder::buildHeader(const QWidget* context) {
  const theme::CustomColor& color = theme::AppTheme::of(context).color();
  const std::vector<TableHeader> headers = createHeader(context);
  std::vector<STableItem> row;
  row.reserve(headers.size());
  for (std::size_t i = 0; i < headers.size(); ++i) {
    const TableHeader& h = headers[i];
    STableCell cell{.text = h.title,
                    .textColor = color.remarksText,
                    .fontSize = 12,
                    .minFontSize = 12,
                    .fontWeight = 400,
                    .alignLeft = h.alignLeft,
                    .padding = QMarginsF(8, 0, 8, 0),
                    .height = 28,
                    .sortArrow = h.sortable,
                    .lineTop = true,
                    .lineBottom = true,
                    .lineRight = i + 1 < headers.size(),
                    .lineColor = color.primaryDivider};
    row.push_back({std::nullopt, 0, h.width, std::move(cell), std::nullopt});
  }
  return {std::move(row)};
}

std::vector<std::vector<TradeListItem>> PositionDataBuilder::buildTableData(
    QWidget* context, const std::vector<providers::TradePosition>& positions, const theme::AppTheme& theme) {
  const std::vector<TableHeader> headers = createHeader(context);
  std::vector<std::vector<TradeListItem>> rows;
  rows.reserve(positions.size());
  providers::TradeManager& manager = providers::TradeManager::shared();
  for (const providers::TradePosition& p : positions) {
    const QString code = p.stockCode.value_or(QString());
    const providers::PositionSnapshot live =
        manager.getPositionInfo(p.stockName, code,
                                {.context = context,
                                 .totalQuantity = p.totalQty,
                                 .avgPrice = p.avgPrice,
                                 .currency = p.currency,
                                 .preQty = p.preQty});
    QString symbol = live.symbol.value_or(code);
    if (symbol.isEmpty()) symbol = QStringLiteral("--");
    const double profitRatio = live.profitRatio.value_or(p.profitRatio);
    const double todayRatio = live.todayProfitRatio.value_or(p.todayProfitRatio);
    const QColor profitColor = trade_helper::calcRaiseFallColor(theme, profitRatio);
    const QColor todayColor = trade_helper::calcRaiseFallColor(theme, todayRatio);
    const int digits = quotes::getPriceFloatByCode(symbol);

    const std::array<std::pair<QString, std::optional<QColor>>, 15> cells{{
        {core::SymbolUtils::code(symbol), std::nullopt},
        {live.name.value_or(p.stockName.value_or(QStringLiteral("--"))), std::nullopt},
        {amount(live.marketValue.value_or(p.mktValue)), std::nullopt},
        {quantity(p.totalQty), std::nullopt},
        {quantity(p.tradeQty), std::nullopt},
        {price(live.lastPrice.value_or(p.close), digits), std::nullopt},
        {price(p.avgPrice, digits), std::nullopt},
        {amount(live.todayProfit.value_or(p.todayProfit)), todayColor},
        {signedPercent(todayRatio), todayColor},
        {amount(live.profit.value_or(p.profit)), profitColor},
        {profitRatio > kRatioCeiling ? QStringLiteral("--") : signedPercent(profitRatio), profitColor},
        {holdingPercent(p.mktValueRatio), std::nullopt},
        {amount(p.marginValue), std::nullopt},
        {plainPercent(p.marginRatio), std::nullopt},
        {p.currency.isEmpty() ? QStringLiteral("--") : p.currency, std::nullopt},
    }};
    const auto record = std::make_shared<const providers::TradePosition>(p);
    std::vector<TradeListItem> row;
    row.reserve(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const bool left = i < 2;
      row.push_back({.keyId = symbol,
                     .text = cells[i].first,
                     .fontWeight = left ? std::optional<int>(400) : std::nullopt,
                     .color = cells[i].second,
                     .width = headers[i].width,
                     .alignLeft = left,
                     .actionable = true,
                     .data = record});
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace qorvi::module::trade
