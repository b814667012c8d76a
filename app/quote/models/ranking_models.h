// Rankings. The push family (industry and stock rankings of the Hong Kong and
// mainland sockets) is kept by the quote cache through disk records; the HTTP
// family holds one row of a US ranking list, whose JSON keys are snapshot
// field names, so a row's JSON form can be poured into the row's snapshot.
#pragma once

#include "app/quote/models/strict_json.h"
#include "json/json.h"
#include "storage/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

namespace google::protobuf {
template <typename Element>
class RepeatedPtrField;
}

namespace qorvi::quote {

namespace pb::hk {
class IndustryRank;
class Ranking;
}  // namespace pb::hk

// --- Push family ---

struct IndustryModel final {
  std::optional<QString> symbol;
  std::optional<QString> name;
  std::optional<double> changeRate;
  std::optional<QString> topStockName;
  std::optional<double> topStockChangeRate;
  std::optional<double> topStockChange;
  std::optional<QString> topStockSymbol;
  friend bool operator==(const IndustryModel&, const IndustryModel&) = default;
};

struct IndustryRankingListModel final {
  std::optional<QString> protocol;
  std::optional<qint64> type;
  std::optional<qint64> sum;
  std::optional<std::vector<IndustryModel>> list;

  // Every row in push order, each field as the row holds it (a field the row
  // lacks reads as its default: "" or 0.0); no row is skipped.
  [[nodiscard]] static IndustryRankingListModel fromRanking(
      const google::protobuf::RepeatedPtrField<pb::hk::IndustryRank>& rows, const QString& protocol, qint64 sum,
      qint64 type);
  friend bool operator==(const IndustryRankingListModel&, const IndustryRankingListModel&) = default;
};

struct StockModel final {
  std::optional<QString> symbol;
  std::optional<QString> name;
  std::optional<double> last;
  std::optional<double> changeRate;
  friend bool operator==(const StockModel&, const StockModel&) = default;
};

struct StockRankingListModel final {
  std::optional<QString> protocol;
  std::optional<std::vector<StockModel>> list;

  // As IndustryRankingListModel::fromRanking, with `symbol`, `name`, `last`, `changeRate`.
  [[nodiscard]] static StockRankingListModel fromRanking(const google::protobuf::RepeatedPtrField<pb::hk::Ranking>& rows,
                                                         const QString& protocol);
  friend bool operator==(const StockRankingListModel&, const StockRankingListModel&) = default;
};

// Disk records: the field count, then per field its position and value (a list
// as a list of row records). Readers take any count (a later pair wins), leave
// missing fields absent, ignore unknown positions and refuse a record cut short
// or a list holding anything but row records.
class IndustryRankingListModelAdapter final {
public:
  static constexpr int kTypeId = 5;
  [[nodiscard]] static QByteArray write(const IndustryRankingListModel& model);
  [[nodiscard]] static std::optional<IndustryRankingListModel> read(QByteArrayView bytes);
  static storage::Status registerAdapter();
};

class IndustryModelAdapter final {
public:
  static constexpr int kTypeId = 6;
  [[nodiscard]] static QByteArray write(const IndustryModel& model);
  [[nodiscard]] static std::optional<IndustryModel> read(QByteArrayView bytes);
  static storage::Status registerAdapter();
};

class StockRankingListModelAdapter final {
public:
  static constexpr int kTypeId = 7;
  [[nodiscard]] static QByteArray write(const StockRankingListModel& model);
  [[nodiscard]] static std::optional<StockRankingListModel> read(QByteArrayView bytes);
  static storage::Status registerAdapter();
};

class StockModelAdapter final {
public:
  static constexpr int kTypeId = 8;
  [[nodiscard]] static QByteArray write(const StockModel& model);
  [[nodiscard]] static std::optional<StockModel> read(QByteArrayView bytes);
  static storage::Status registerAdapter();
};

// --- HTTP family ---

// A sector row: strict but for the last five figures, which read leniently
// and are 0.0 when missing.
struct PlateListModel final {
  QString symbol;
  std::optional<QString> name;
  std::optional<JsonNumber> amount;
  std::optional<JsonNumber> amplitude;
  std::optional<JsonNumber> change;
  std::optional<JsonNumber> changeRate;
  std::optional<JsonNumber> last;
  std::optional<JsonNumber> preClose;
  std::optional<QString> time;
  std::optional<JsonNumber> topStockChangeRate;
  std::optional<QString> topStockName;
  std::optional<QString> topStockSymbol;
  std::optional<JsonNumber> volume;
  double totalMarketValue = 0.0;
  double circulationMarketValue = 0.0;
  double perTtm = 0.0;
  double perLyr = 0.0;
  double turnoverRate = 0.0;

  [[nodiscard]] static StrictResult<PlateListModel> fromJson(const Json& map);
  [[nodiscard]] Json toJson() const;  // 18 keys
  friend bool operator==(const PlateListModel&, const PlateListModel&) = default;
};

// A stock row; lenient throughout.
struct StockListModel final {
  QString symbol;
  std::optional<double> amount;
  std::optional<double> amplitude;
  std::optional<double> change;
  std::optional<double> changeRate;
  std::optional<double> last;
  std::optional<double> min5Amount;
  std::optional<double> min5Amplitude;
  std::optional<double> min5Change;
  std::optional<double> min5ChangeRate;
  std::optional<qint64> min5Volume;
  std::optional<qint64> volume;
  std::optional<QString> nameCn;
  std::optional<QString> nameEn;
  std::optional<QString> time;
  std::optional<double> turnoverRate;
  std::optional<double> bidAskRate;
  std::optional<double> perTtm;
  std::optional<double> totalMarketValue;
  std::optional<double> volumeRate;
  std::optional<double> week52High;
  std::optional<double> week52Low;
  std::optional<double> yearChangeRate;

  [[nodiscard]] static StockListModel fromJson(const Json& map);
  [[nodiscard]] Json toJson() const;  // 23 keys
  friend bool operator==(const StockListModel&, const StockListModel&) = default;
};

// An ETF row; strict, but any JSON number is taken for the prices.
struct ETFRankListModel final {
  QString symbol;
  std::optional<QString> name;
  std::optional<double> change;
  std::optional<double> changeRate;
  std::optional<double> last;
  std::optional<QString> time;
  std::optional<JsonNumber> type;
  std::optional<QString> typeName;

  [[nodiscard]] static StrictResult<ETFRankListModel> fromJson(const Json& map);
  [[nodiscard]] Json toJson() const;  // 8 keys
  friend bool operator==(const ETFRankListModel&, const ETFRankListModel&) = default;
};

}  // namespace qorvi::quote
