// The basic data of a bond ("/summary/bond/basic"), read with the tolerant
// conversions: a missing or unconvertible key takes its default.
#pragma once

#include "utils/enum_support.h"
#include "json/json.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace qorvi::module::profiles {

// The listing board; the answer sends its index.
QORVI_ENUM(BoardType, None, mainBoard, GEM, NASQ, ETS);

struct BondBasicInfo {
  // Every field is absent in the blank record; fromJson fills each, with its
  // default where the answer lacks it or it does not convert.
  std::optional<QString> assetId;       // ""
  std::optional<QString> mktCode;       // ""
  std::optional<std::int64_t> secType;  // 0; 2 is a bond
  std::optional<std::int64_t> subSecType;
  std::optional<BoardType> boardCode;   // None
  std::optional<QString> nameHans;      // "--" for the names and "issued"
  std::optional<QString> nameHant;
  std::optional<QString> nameUs;
  std::optional<QString> fullNameHans;
  std::optional<QString> fullNameHant;
  std::optional<QString> fullNameUs;
  std::optional<QString> exNameHans;
  std::optional<QString> exNameHant;
  std::optional<QString> exNameUs;
  std::optional<QString> issued;
  std::optional<double> annualRate;          // 0.0; already a percentage
  std::optional<std::int64_t> lotSize;       // 0; face value per lot
  std::optional<QString> ccyType;            // ""
  std::optional<Json> dividendDate;          // []; display texts
  std::optional<std::int64_t> listingDate;   // 0; milliseconds since the epoch
  std::optional<std::int64_t> delistDate;    // 0

  // Throws std::invalid_argument for a boardCode outside 0 to 4.
  [[nodiscard]] static BondBasicInfo fromJson(const Json& map);
  // The same keys in declaration order, boardCode as its index; absent as null.
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const BondBasicInfo&, const BondBasicInfo&) = default;
};

// The board's text: "" for None, else the localised "主板", "创业板", "NASQ", "ETS".
class BoardTypeExtension final {
public:
  BoardTypeExtension() = delete;
  [[nodiscard]] static QString typeString(BoardType type);
};

// How the bond block shows a bond record. Names and exchange names are read
// in simplified Chinese when the locale's country is "cn", else in
// traditional Chinese; every missing value shows "--".
class BondBasicInfoExtension final {
public:
  explicit BondBasicInfoExtension(const BondBasicInfo& info, bool isSimplifyChinese = _isSimplifyChinese());

  // Whether the current locale's country, lower-cased, is "cn".
  [[nodiscard]] static bool _isSimplifyChinese();

  [[nodiscard]] QString getCNName() const;
  [[nodiscard]] QString getBondType() const;
  [[nodiscard]] QString getIssuedAmount() const;
  // "港交所(主板)"; "--" when the exchange or the board is missing.
  [[nodiscard]] QString getMarketBoard() const;
  // "10,000HKD".
  [[nodiscard]] QString getLotSize() const;
  // "4.250%".
  [[nodiscard]] QString getAnnualRate() const;
  // "06-15,12-15".
  [[nodiscard]] QString getDividendDate() const;
  // Local calendar dates, "yyyy/MM/dd".
  [[nodiscard]] QString getListingDate() const;
  [[nodiscard]] QString getDelistDate() const;

private:
  const BondBasicInfo& _info;
  bool _simplified;
};

}  // namespace qorvi::module::profiles
