// Fund pages of the broker's web site, and comparisons of fund and stock ids.
// A fund's asset id is its ISIN, a dot and a suffix ("HK0000000001.fund").
#pragma once

#include "app/core/utils/asset_id_equal.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringView>
#include <optional>

namespace qorvi::module {

class FundUtils final {
public:
  FundUtils() = delete;

  // The text before the last dot; the whole id when it has none.
  [[nodiscard]] static QString getIsin(const QString& assetId);

  // Addresses on WebSettings::fundUrl().
  [[nodiscard]] static QString getHomeUrl();
  [[nodiscard]] static QString getTradeUrl(const QString& assetId);
  // The detail pages: "" for an id whose ISIN is not letters and digits only
  // (no page is shown for it).
  [[nodiscard]] static QString getDeskDetailUrl(const QString& assetId);
  [[nodiscard]] static QString getDetailUrl(const QString& assetId);
  [[nodiscard]] static QString getNoEarningDetailUrl(const QString& assetId);
  [[nodiscard]] static QString getOrderDetailUrl(const QString& assetId, const QString& orderId);
  // "/purchase" and "/redeem" alone for an empty id.
  [[nodiscard]] static QString getTradeBuyUrl(const QString& assetId);
  [[nodiscard]] static QString getTradeSellUrl(const QString& assetId);

  // The "isin" of the first entry of the broker's hot recommendations ("" for
  // an entry without one); nothing when the list is empty or the request failed.
  [[nodiscard]] static QCoro::Task<std::optional<QString>> getFirstRecommendFundIsin();
};

// Shared with the state objects below the modules.
using core::AssetIdEqual;

}  // namespace qorvi::module
