// What the detail page's inline panels share: when the page places each of
// them (read from the security's cached quote), and where a tap on one leads.
//
// A panel that points to another security either makes it the current one
// (the watchlist home then follows it) or, inside a detail page embedded in
// another side-bar page, switches that page in place through the callback the
// page hands down.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/quote/models/quote_model.h"

#include <QString>
#include <functional>
#include <optional>

namespace qorvi::module::quotes {

// Switches the embedding detail page to another security (the page binds it
// to its view model's updateAssetId).
using SwitchAssetInPlace = std::function<void(const QString& symbol, core::AssetTargetType targetType)>;

namespace AssetDetailPanels {

inline const QString kHomeBarKey = QStringLiteral("home");

// The A/B panel: a Shanghai or Shenzhen security whose A/B record names a B
// share, or a B share whose record names an A share.
[[nodiscard]] bool showABPrice(const quote::QuoteModel& model);
// The ADR panel: a Hong Kong or US security whose premium record names a US listing.
[[nodiscard]] bool showADR(const quote::QuoteModel& model);
// The market premium panel: Hong Kong with an A share; Shanghai, Shenzhen or
// US with an H share.
[[nodiscard]] bool showMarketPremium(const quote::QuoteModel& model);
// A dual-counter security with its other counter known.
[[nodiscard]] bool showConnectedDualCounter(const quote::QuoteModel& model);
// The owner the page shows: the static information's owner unless it is one
// of the US index trackers the page never shows ("NDX.US", "DJI.US",
// "SPY.US", "SPX.US", any case).
[[nodiscard]] std::optional<QString> shownStockOwner(const quote::QuoteModel& model);
// Every security but warrants, ETFs and bonds; US securities always.
[[nodiscard]] bool isShowIndustryInfo(const quote::QuoteModel& model);
// A US security (not an index or plate) in pre-market, after-hours or closed.
[[nodiscard]] bool showUSPreMarket(const quote::QuoteModel& model);

// Makes `symbol` the current security: positioned unless the side bar shows
// home, and the side bar moved to home when it does not.
void selectAsCurrent(const QString& symbol, std::optional<core::AssetTargetType> targetType = std::nullopt);
// The owner and industry taps: on home the current security changes; on any
// other side-bar page the embedding detail page switches in place (nothing
// when no callback was given). Then the industry click is reported.
void openLinkedAsset(const QString& symbol, core::AssetTargetType targetType, const SwitchAssetInPlace& switchInPlace);

}  // namespace AssetDetailPanels

}  // namespace qorvi::module::quotes
