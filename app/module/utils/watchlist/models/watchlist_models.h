// The watchlist's records: groups of securities and funds, their entries,
// the whole stored watchlist and the server's status and recommendation
// records. Plain values; copies are made with copyWith. Entry keys compare
// without regard to letter case everywhere.
#pragma once

#include "json/json.h"
#include "utils/enum_support.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

namespace qorvi::module::watchlist {

// Group ids with a fixed meaning (the server uses the same numbers).
inline constexpr int kAllGroupId = 1;
inline constexpr int kHkGroupId = 2;
inline constexpr int kUsGroupId = 3;
inline constexpr int kAShareGroupId = 4;
inline constexpr int kFundGroupId = 5;
inline constexpr int kPositionGroupId = 7;

QORVI_ENUM(GroupType, system, custom);
QORVI_ENUM(GroupAssetInfoEnum, stock, fund, empty, mix);

// A stored or received value outside the known kinds.
class WatchlistDecodeError final : public std::invalid_argument {
public:
  using std::invalid_argument::invalid_argument;
};

// The upper-cased form every comparison of entry keys uses.
[[nodiscard]] QStringList upperCased(const QStringList& keys);
// Whether `keys` holds `assetId`, letter case ignored.
[[nodiscard]] bool containAssetId(const QStringList& keys, const QString& assetId);

// A list of texts as JSON, and back (non-texts skipped; not a list: empty).
[[nodiscard]] Json textListJson(const QStringList& texts);
[[nodiscard]] QStringList textListOf(const Json& list);

// The JSON readers the request layer looks up (they throw WatchlistDecodeError).
struct WatchlistGroup;
struct WatchlistAsset;
struct AssetStatus;
struct Recommend;
void from_json(const Json& json, WatchlistGroup& out);
void from_json(const Json& json, WatchlistAsset& out);
void from_json(const Json& json, AssetStatus& out);
void from_json(const Json& json, Recommend& out);

// The locale's country code as the display names are keyed (old codes mapped).
[[nodiscard]] QString normalizedCountryCode(const QString& countryCode);
// The country code display names follow; the locale provider's by default.
[[nodiscard]] QString displayCountryCode();
// Tests pin it; empty restores the locale provider.
void setDisplayCountryCodeForTesting(const QString& countryCode);

struct WatchlistGroup final {
  int count = 0;
  int groupId = 0;
  std::optional<QString> storedName;
  std::optional<QString> groupNameCn;
  std::optional<QString> groupNameHant;
  std::optional<QString> groupNameUs;
  GroupType groupType = GroupType::custom;
  GroupAssetInfoEnum groupAsset = GroupAssetInfoEnum::empty;
  QStringList assets;

  // The name for the current locale; the stored name when that one is absent.
  [[nodiscard]] QString groupName() const;
  [[nodiscard]] bool isEmptyCustomGroup() const { return groupType == GroupType::custom && assets.isEmpty(); }
  [[nodiscard]] bool isStockGroup() const { return groupAsset == GroupAssetInfoEnum::stock || isEmptyCustomGroup(); }
  [[nodiscard]] bool isFundGroup() const { return groupAsset == GroupAssetInfoEnum::fund || isEmptyCustomGroup(); }
  [[nodiscard]] QStringList upperCasedAssets() const { return upperCased(assets); }

  // Keeps id, type and the three localised names.
  [[nodiscard]] WatchlistGroup copyWith(std::optional<QStringList> newAssets = std::nullopt,
                                        std::optional<int> newCount = std::nullopt,
                                        std::optional<GroupAssetInfoEnum> kind = std::nullopt,
                                        std::optional<QString> name = std::nullopt) const;

  // Throws WatchlistDecodeError on an unknown "groupType" or
  // "groupAssetInfoEnum", and on a value of the wrong type.
  [[nodiscard]] static WatchlistGroup fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  // Count, id, display name, type, kind and upper-cased assets in order.
  friend bool operator==(const WatchlistGroup& a, const WatchlistGroup& b);
  [[nodiscard]] size_t hash() const;
};

struct WatchlistAsset final {
  std::optional<qint64> id;
  std::optional<QString> assetId;
  std::optional<int> groupId;
  std::optional<QString> delistDateStr;

  // The key kept in a group: assetId + "_tuishi_" + delistDateStr when the
  // date is present and not empty, else assetId.
  [[nodiscard]] QString asset() const;

  [[nodiscard]] static WatchlistAsset fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const WatchlistAsset&, const WatchlistAsset&) = default;
};

struct WatchlistData final {
  std::vector<WatchlistGroup> groups;
  bool isDefault = false;

  // Groups 1 to 5, all system, isDefault true.
  [[nodiscard]] static WatchlistData defaults();
  [[nodiscard]] WatchlistData copyWith(std::vector<WatchlistGroup> newGroups) const {
    return WatchlistData{std::move(newGroups), isDefault};
  }
  // {"groups": [...]}; "isDefault" neither written nor read.
  [[nodiscard]] static WatchlistData fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const WatchlistData& a, const WatchlistData& b) {
    return a.isDefault == b.isDefault && a.groups == b.groups;
  }
  [[nodiscard]] size_t hash() const;
};

// The server's answer for one asset; 1 means it is in the watchlist.
struct AssetStatus final {
  std::optional<QString> assetId;
  std::optional<int> status;
  [[nodiscard]] static AssetStatus fromJson(const Json& json);
  friend bool operator==(const AssetStatus&, const AssetStatus&) = default;
};

// A popular asset offered to a user with an empty watchlist.
struct Recommend final {
  std::optional<QString> assetId;
  std::optional<QString> assetName;
  [[nodiscard]] static Recommend fromJson(const Json& json);
  friend bool operator==(const Recommend&, const Recommend&) = default;
};

// The split of a BMP user's symbols: at most 20 Hong Kong symbols in real
// time, the further ones delayed, the rest of other markets.
struct BMPSeparateStocks final {
  bool isSeparate = false;
  QStringList realTimeHkSymbols;
  QStringList delayedHkSymbols;
  QStringList otherSymbols;
  [[nodiscard]] static BMPSeparateStocks empty() { return {}; }
  friend bool operator==(const BMPSeparateStocks&, const BMPSeparateStocks&) = default;
};

}  // namespace qorvi::module::watchlist
