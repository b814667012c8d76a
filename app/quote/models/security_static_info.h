// The slowly changing data of one security: names, currency, board lot, board
// and exchange codes, kind, trading and listing states, Stock Connect flags,
// linked counters and industry. HTTP results replace its fields, stock-status
// pushes update its state codes, and it is kept on disk with its quote model.
#pragma once

#include "json/json.h"
#include "storage/result.h"

#include <QByteArray>
#include <QByteArrayView>

#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

namespace qorvi::quote {

struct SecurityStaticInfo final {
  QString symbol;
  std::optional<QString> name;
  std::optional<QString> shortName;
  std::optional<QString> currency;
  std::optional<qint64> lotSize;
  std::optional<QString> market;
  std::optional<qint64> stockType;
  std::optional<QString> warrantType;
  std::optional<QString> stockOwner;
  std::optional<qint64> marketStatus;
  std::optional<qint64> securityStatus;
  std::optional<QString> listingDate;
  std::optional<QString> delistingDate;
  std::optional<double> preClose;
  std::optional<QString> hsSymbol;
  std::optional<QString> usSymbol;
  std::optional<QString> hkConnectSh;
  std::optional<QString> hkConnectSz;
  std::optional<QString> stockOwnerName;
  std::optional<QString> hkSymbol;
  std::optional<QString> shConnectHk;
  std::optional<QString> szConnectHk;
  std::optional<QString> spread;
  std::optional<QString> companyType;
  std::optional<double> exchangeRate;
  std::optional<QString> industryCode;
  std::optional<QString> industryName;
  std::optional<QString> nameCn;
  std::optional<QString> nameEn;
  std::optional<QString> stockSubType;
  std::optional<qint64> ipoStatus;
  std::optional<qint64> type;
  std::optional<QString> typeName;
  std::optional<QString> exchange;
  std::optional<QString> board;
  std::optional<QString> hkdSymbol;
  std::optional<QString> rmbSymbol;
  std::optional<QString> hkdConnectRmb;
  QStringList plateCodes;

  SecurityStaticInfo() = default;
  explicit SecurityStaticInfo(QString symbol) : symbol(std::move(symbol)) {}

  // Lenient reads; "plateCodes" never comes from JSON (only a typed list is
  // taken), so a static info read from a server answer has no plate codes.
  [[nodiscard]] static SecurityStaticInfo fromJson(const Json& map);
  // All 39 keys in their fixed order, absent values as null.
  [[nodiscard]] Json toJson() const;

  // The keyed update of the updaters. Without `override` a null value changes
  // nothing. Text fields take the value's text; whole-number and real fields
  // convert leniently (a value that does not convert empties the field);
  // "plateCodes" from JSON is always a new empty list; "nameCn" also becomes
  // `name` unless it ends up absent; "symbol" and unknown keys change nothing.
  void set(std::string_view key, const Json& value, bool override = false);
  // The typed form of "plateCodes".
  void setPlateCodes(QStringList codes) { plateCodes = std::move(codes); }

  friend bool operator==(const SecurityStaticInfo&, const SecurityStaticInfo&) = default;
};

// The disk record (type id 10): the count 39, then every field but number 25 in
// number order. The reader takes any count (a later pair wins), needs field 0
// as a text and field 18 as a list of texts, leaves missing fields absent and
// refuses a record cut short as a whole.
class SecurityStaticInfoAdapter final {
public:
  static constexpr int kTypeId = 10;

  [[nodiscard]] static QByteArray write(const SecurityStaticInfo& info);
  [[nodiscard]] static std::optional<SecurityStaticInfo> read(QByteArrayView bytes);
  static storage::Status registerAdapter();
};

}  // namespace qorvi::quote
