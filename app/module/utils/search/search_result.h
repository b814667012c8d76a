// The records the security search exchanges with the broker
// ("/search/market/v2") and hands to its result list: the request kinds, the
// answer (securities, funds, fund companies) and the row kinds of the list.
// Every answer record reads its JSON tolerantly and writes it back with the
// same keys.
#pragma once

#include "json/json.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace qorvi::module::search {

// What one request asks for; also the result tabs composite, stocks, funds.
enum class SearchAssetType { all, assetInfo, fund };
[[nodiscard]] QString requestText(SearchAssetType type);  // "ALL", "ASSET_INFO", "FUND_INFO"

// The scope of a search box; `warrant` filters for warrants and keeps its own
// history, `stock` and `plate` behave alike.
enum class SearchTypes { stock, warrant, plate };
[[nodiscard]] std::optional<SearchTypes> searchTypeFromText(const QString& text);
[[nodiscard]] QString searchTypeText(SearchTypes type);

enum class SearchResultItemType { headItem, assetItem, companyItem };

inline constexpr int kSearchCount = 20;

// The body of "/search/market/v2", keys in the broker's order.
[[nodiscard]] Json searchRequestBody(const QString& keyword, SearchAssetType type, bool warrantScope);

class SearchResultItem {
public:
  virtual ~SearchResultItem() = default;
  [[nodiscard]] virtual SearchResultItemType itemType() const = 0;
};
using SearchResultItemPtr = std::shared_ptr<const SearchResultItem>;

class AssetInfoItem final : public SearchResultItem {
public:
  QString assetId;  // code, a dot and the market
  QString market;
  QString name;
  QStringList nameHighlight;
  QStringList assetIdHighlight;
  QString securityStatus;  // "IPO" during the offering
  double score = 0;
  QString secType;
  QString subSecType;

  [[nodiscard]] SearchResultItemType itemType() const override { return SearchResultItemType::assetItem; }
  [[nodiscard]] static AssetInfoItem fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  [[nodiscard]] AssetInfoItem copyWith(const QString& newAssetId) const;
  // A fund: security type "3" with sub-type "307".
  [[nodiscard]] bool isFund() const;
  // The broker's per-language name when known, else the answer's name.
  [[nodiscard]] QString getDisplayName(QWidget* context) const;
  friend bool operator==(const AssetInfoItem& a, const AssetInfoItem& b) {
    return a.assetId == b.assetId && a.market == b.market && a.name == b.name && a.nameHighlight == b.nameHighlight &&
           a.assetIdHighlight == b.assetIdHighlight && a.securityStatus == b.securityStatus && a.score == b.score &&
           a.secType == b.secType && a.subSecType == b.subSecType;
  }
};
using AssetInfoItemPtr = std::shared_ptr<const AssetInfoItem>;

struct FavoriteListItem {
  QString assetId;
  int status = 0;
  [[nodiscard]] static FavoriteListItem fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const FavoriteListItem&, const FavoriteListItem&) = default;
};

class FundCompanyItem final : public SearchResultItem {
public:
  QString fundCompanyHans;
  QString fundCompanyHant;
  QString fundCompanyUs;
  QStringList nameHighlight;

  [[nodiscard]] SearchResultItemType itemType() const override { return SearchResultItemType::companyItem; }
  [[nodiscard]] static FundCompanyItem fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  // Traditional for region HK, English for language "en", else simplified.
  [[nodiscard]] QString name(const QLocale& locale) const;
  friend bool operator==(const FundCompanyItem& a, const FundCompanyItem& b) {
    return a.fundCompanyHans == b.fundCompanyHans && a.fundCompanyHant == b.fundCompanyHant &&
           a.fundCompanyUs == b.fundCompanyUs && a.nameHighlight == b.nameHighlight;
  }
};

class SearchResultHeadItem final : public SearchResultItem {
public:
  std::function<QString(QWidget* context)> title;
  bool hasMore = false;
  bool isStock = true;  // the more link leads to the stocks tab, else to funds
  bool topLine = false;

  [[nodiscard]] SearchResultItemType itemType() const override { return SearchResultItemType::headItem; }
};

// AssetInfo and FundInfo share their fields.
struct AssetInfo {
  QList<AssetInfoItem> assetInfoList;
  int cursor = 0;
  QList<FavoriteListItem> favoriteAssetList;
  [[nodiscard]] static AssetInfo fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const AssetInfo&, const AssetInfo&) = default;
};
using FundInfo = AssetInfo;

struct SearchResult {
  AssetInfo assetInfo;
  QList<FundCompanyItem> fundCompany;
  FundInfo fundInfo;

  [[nodiscard]] static SearchResult fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  // A new result with the given parts; the absent ones and the companies kept.
  [[nodiscard]] SearchResult copy(std::optional<AssetInfo> newAssetInfo, std::optional<FundInfo> newFundInfo) const;
  // No security, no fund and no company.
  [[nodiscard]] bool isEmpty() const;
  friend bool operator==(const SearchResult&, const SearchResult&) = default;
};

}  // namespace qorvi::module::search
