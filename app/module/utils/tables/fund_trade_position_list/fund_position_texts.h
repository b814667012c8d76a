// The fund position table's tab types and what a fund holding shows: the
// broker's figures as texts, cut (not rounded) to the shown decimals, and the
// fund's name.
#pragma once

#include "app/providers/fund_manager/fund_models.h"
#include "utils/enum_support.h"

#include <QString>
#include <optional>

class QWidget;

namespace qorvi::module::tables {

QORVI_ENUM(FundTabBarType, all, stock, money, bond, mix);

namespace FundTabBarTypeExtend {
[[nodiscard]] QString label(FundTabBarType type, const QWidget* context = nullptr);
// The broker's fund type codes: 1 money market (also when absent), 2 equity,
// 3 bond, 4 mixed.
[[nodiscard]] bool keeps(FundTabBarType type, qint64 baseType);
}  // namespace FundTabBarTypeExtend

namespace FundTradePositionExtension {
// A number text as the table reads it; none when it is no number.
[[nodiscard]] std::optional<double> parseString(const QString& text);
[[nodiscard]] QString mktValueStr(const providers::FundTradePosition& p);
[[nodiscard]] QString totalQtyStr(const providers::FundTradePosition& p);
[[nodiscard]] QString tradeQtyStr(const providers::FundTradePosition& p);
[[nodiscard]] QString closeStr(const providers::FundTradePosition& p);
[[nodiscard]] QString avgPriceStr(const providers::FundTradePosition& p);
[[nodiscard]] QString profitStr(const providers::FundTradePosition& p);
[[nodiscard]] QString marginValueStr(const providers::FundTradePosition& p);
[[nodiscard]] QString profitRatioStr(const providers::FundTradePosition& p);
[[nodiscard]] QString mktValueRatioStr(const providers::FundTradePosition& p);
[[nodiscard]] QString marginRatioStr(const providers::FundTradePosition& p);
// `isin`, else `productCode`, else "--".
[[nodiscard]] QString codeStr(const providers::FundTradePosition& p);
// The cached fund record's localised name, else the broker's name, else the
// product code, else "--"; half-width.
[[nodiscard]] QString displayName(const providers::FundTradePosition& p);
}  // namespace FundTradePositionExtension

}  // namespace qorvi::module::tables
