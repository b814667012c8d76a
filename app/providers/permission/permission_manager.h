// The user's market-data entitlements per market group (Hong Kong, US, the
// mainland's A shares) and the questions screens ask of them: basic, delayed,
// level 1 or 2, live quotes on, order-book depth, level label. The record is
// set by the permission fetch; until then the default record holds (Hong Kong
// and US delayed, A shares unknown).
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/core/profile/app_profile.h"
#include "state/change_notifier.h"
#include "utils/enum_support.h"

#include <QString>
#include <optional>

namespace qorvi::providers {

// JSON texts "LV0", "LV1", "LV2", "BMP".
QORVI_ENUM(QuotePermission, level0, level1, level2, bmp);

struct Permission {
  std::optional<QuotePermission> hk = QuotePermission::level0;
  std::optional<QuotePermission> us = QuotePermission::level0;
  std::optional<QuotePermission> hs;
};

struct QuotePermissionArea {
  Permission mainland;
  Permission nonMainland;
  // "2": outside the mainland; anything else: the mainland.
  QString userType = QStringLiteral("1");

  [[nodiscard]] const Permission& current() const { return userType == u"2" ? nonMainland : mainland; }
};

class PermissionManager final : public state::ChangeNotifier {
  Q_OBJECT

public:
  // One per engine, made on first use.
  [[nodiscard]] static PermissionManager& shared();

  // The record of the current area; the default record while none is held.
  [[nodiscard]] Permission permission() const;
  [[nodiscard]] QuotePermissionArea permissionV2() const { return _area.value_or(QuotePermissionArea()); }
  [[nodiscard]] bool holdsArea() const { return _area.has_value(); }
  // A new record from storage, the server or another window.
  void setPermissionV2(std::optional<QuotePermissionArea> area);

  [[nodiscard]] bool isBMP(core::MarketType market) const;
  [[nodiscard]] bool isDelayQuote(core::MarketType market) const;
  [[nodiscard]] bool isLevel1(core::MarketType market) const;
  [[nodiscard]] bool isLevel2(core::MarketType market) const;
  // Pushed quotes are on for the market (always for a market without a group).
  [[nodiscard]] bool isDynamicQuoteEnable(core::MarketType market) const;
  // The order-book depth of the symbol's market; none without live quotes.
  [[nodiscard]] std::optional<profile::Level> getHandicapLevel(const QString& symbol) const;
  // The label of the market's level ("LV1 高级行情", "延时行情", ...); none for
  // a market without a group.
  [[nodiscard]] std::optional<QString> quoteDescription(core::MarketType market) const;

private:
  PermissionManager() = default;
  [[nodiscard]] std::optional<QuotePermission> levelOf(core::MarketType market) const;

  std::optional<QuotePermissionArea> _area;
};

}  // namespace qorvi::providers
