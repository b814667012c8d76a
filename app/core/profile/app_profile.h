// The user's quote-display profile: how many price levels the order book
// shows per market, how many levels the Hong Kong broker queue shows, and the
// watchlist's display options. Stored as JSON text under "quote.appProfile".
#pragma once

#include "app/core/enums/market_enums.h"
#include "json/json.h"

#include <QString>
#include <optional>
#include <vector>

namespace qorvi::profile {

// Depth 1, 5, 10 and 40 levels; stored by member name ("fourty" as it is).
QORVI_ENUM(Level, one, five, ten, fourty);

[[nodiscard]] int depth(Level level);

struct WatchlistSort {
  core::SortDirection direction = core::SortDirection::none;
  std::optional<core::SortField> field;

  [[nodiscard]] Json toJson() const;
  friend bool operator==(const WatchlistSort&, const WatchlistSort&) = default;
};

// Every field may be unset (null), meaning "not chosen".
struct WatchlistProfile {
  std::optional<bool> isTimeSharingHidden;
  std::optional<bool> isChangeBackgroundHidden;
  std::optional<bool> isTagHidden;
  std::optional<bool> isAutomaticSort;
  std::optional<std::vector<WatchlistSort>> sort;

  // Four false flags and an empty sort list.
  [[nodiscard]] static WatchlistProfile defaultValue();
  // This profile with every field that `other` sets replaced by other's.
  [[nodiscard]] WatchlistProfile merge(const WatchlistProfile& other) const;
  [[nodiscard]] WatchlistProfile withDefaultValue() const { return defaultValue().merge(*this); }

  [[nodiscard]] Json toJson() const;
  // A part that does not decode (a flag that is not a boolean, a sort that is
  // not a list of known names) reads as the empty profile.
  [[nodiscard]] static WatchlistProfile fromJson(const Json& json);

  friend bool operator==(const WatchlistProfile&, const WatchlistProfile&) = default;
};

struct AppProfile {
  Level hkHandicapLevel = Level::ten;
  Level usHandicapLevel = Level::one;
  Level aHandicapLevel = Level::five;
  Level hkBrokerLevel = Level::ten;
  WatchlistProfile watchlist;

  // The order-book depth to show in `market` for a view that can show up to
  // `requested`: the smaller of the two, the requested one where the market
  // has no saved level.
  [[nodiscard]] Level getHandicapLevel(core::MarketType market, Level requested) const;
  // The same with the broker queue's level, which only Hong Kong has.
  [[nodiscard]] Level getHKBrokenLevel(core::MarketType market, Level requested) const;

  [[nodiscard]] Json toJson() const;
  // Missing or null levels take their defaults. An unknown level name fails
  // with the message "`name` is not one of the supported values: one, five,
  // ten, fourty".
  [[nodiscard]] static struct DecodedProfile decode(const Json& json);
  // The stored text as a profile; anything that does not decode is the
  // default profile, so a damaged setting never takes a screen down.
  [[nodiscard]] static AppProfile fromStoredText(const std::optional<QString>& text);

  friend bool operator==(const AppProfile&, const AppProfile&) = default;
};

struct DecodedProfile {
  std::optional<AppProfile> profile;
  QString error;
};

}  // namespace qorvi::profile
