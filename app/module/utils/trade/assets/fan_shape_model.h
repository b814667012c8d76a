// What the asset ring shows of an account: the kind shares (cash, securities,
// funds) from the main assets, the currency shares from the ratio list in the
// ring's order, and the legend items with their masks. No widget: the ring,
// its legend and their tests share it.
#pragma once

#include "app/providers/trade_models/trade_assets.h"

#include <QColor>
#include <QString>
#include <QStringView>
#include <vector>

namespace qorvi::l10n {
class L10n;
}

namespace qorvi::theme {
struct FanShapeStyle;
}

namespace qorvi::module::trade {

// The ring's two views.
enum class FanShapeView { kind = 0, currency = 1 };

// The kind names the ratios are asked for.
inline constexpr char16_t kKindCash[] = u"现金";
inline constexpr char16_t kKindSecurities[] = u"股票";
inline constexpr char16_t kKindFunds[] = u"基金";

// The share in percent of one kind among the kinds that hold more than zero;
// 0 for a kind holding nothing, when none holds anything, and for any other
// kind name.
[[nodiscard]] double getTypeRatio(const providers::TradeMainAssets& main, QStringView kind);

// The entries whose code contains "USD", then "HKD", "CNY", "OTHER", each in
// list order; entries matching none (or without a code) are dropped.
[[nodiscard]] std::vector<providers::AssetRatio> _orderByFormat(const std::vector<providers::AssetRatio>& ratios);

// Empty, or every amount exactly zero (a missing amount is not zero).
[[nodiscard]] bool _assetRatioIsZero(const std::vector<providers::AssetRatio>& ratios);

// A legend item: the key (a kind's title or a currency code) and its text.
struct AssetBlockModel {
  QString title;
  QString value;
  bool operator==(const AssetBlockModel&) const = default;
};

// How the legend values show: the figure, "— —" while the account is not
// signed in, "* * * *" while amounts are hidden (signed-out wins).
struct FanShapeMask {
  bool loggedIn = false;
  bool hidden = false;
};

// The legend: three kind items, or one item per entry of the (already
// ordered) ratio list.
[[nodiscard]] std::vector<AssetBlockModel> _getWidgetList(FanShapeView view, const std::vector<providers::AssetRatio>& ordered,
                                                          const providers::TradeMainAssets& main, FanShapeMask mask,
                                                          const l10n::L10n& texts);

// A percent value as the legend shows it: "75.00%".
[[nodiscard]] QString fanShapePercent(double value);

// The title shown for a legend key: the names of the four ring currencies,
// the key itself otherwise.
[[nodiscard]] QString assetTitle(const QString& key, const l10n::L10n& texts);

// The square's colour for a shown title; the primary text colour for titles
// outside the ring's table.
[[nodiscard]] QColor getBlockColor(const QString& title, const theme::FanShapeStyle& style, const QColor& otherTitle,
                                   const l10n::L10n& texts);

}  // namespace qorvi::module::trade
