// The texts of the IPO detail page and its subscription cards, computed from
// the records alone so the page, the cards and their tests share one form.
#pragma once

#include "app/quote/ipo/available_item.h"
#include "app/quote/ipo/company_profile.h"
#include "app/quote/ipo/offering_details.h"

#include <QString>
#include <QUrl>
#include <optional>

namespace qorvi::module::ipo::detail_texts {

// "3.200 ~ 3.600", "3.600" (one end only) or "--" (none, or both 0); three
// decimals with thousands separators.
[[nodiscard]] QString offerPrice(const std::optional<quote::ipo::OfferingDetails>& details);
// The half-width name: the offering details' stock name, else `fallback`.
[[nodiscard]] QString stockName(const std::optional<quote::ipo::OfferingDetails>& details, const QString& fallback);
// The code: the asset id before its first ".".
[[nodiscard]] QString code(const QString& assetId);
// "assets/icons/flag_cn.png" for Shanghai and Shenzhen, "flag_us.png" for US
// symbols, "flag_hk.png" otherwise.
[[nodiscard]] QString flagPath(const QString& assetId);

// The key figures: "1.23亿 HKD" ("-- HKD" without a value), "--", "5.00亿",
// the industry as it comes ("--" without details).
[[nodiscard]] QString expectMarketValue(const std::optional<quote::ipo::OfferingDetails>& details);
[[nodiscard]] QString totalShare(const std::optional<quote::ipo::OfferingDetails>& details);
[[nodiscard]] QString industry(const std::optional<quote::ipo::OfferingDetails>& details);

// The subscription card's five values.
[[nodiscard]] QString cardPrice(const std::optional<quote::ipo::OfferingDetails>& details);       // "3.500 ~ 4.200 HKD"
[[nodiscard]] QString placingShares(const std::optional<quote::ipo::OfferingDetails>& details);   // "5000万股"
[[nodiscard]] QString subMultiple(const std::optional<quote::ipo::OfferingDetails>& details);     // "12.50倍 "
[[nodiscard]] QString oneLotShare(const std::optional<quote::ipo::OfferingDetails>& details);     // "1,000 股"
[[nodiscard]] QString admissionFee(const std::optional<quote::ipo::OfferingDetails>& details);    // "3,535.27 HKD"

// The party lists' cells.
[[nodiscard]] QString partyName(const std::optional<QString>& name);                 // "--" when null
[[nodiscard]] QString proportion(const std::optional<double>& value);                // "5.50%", "--%"
[[nodiscard]] QString releaseDate(const std::optional<QString>& date);               // "2024-07-05"
[[nodiscard]] QString participations(const std::optional<std::int64_t>& count);      // "7", "--"

// Where the prospectus link may go: an http or https address with a host.
// Anything else (file:, javascript:, a bare path) opens nothing.
[[nodiscard]] std::optional<QUrl> openableProspectus(const std::optional<QString>& address);

}  // namespace qorvi::module::ipo::detail_texts
