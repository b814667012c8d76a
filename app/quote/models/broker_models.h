// The broker queue of a security and the broker buy and sell statistics.
#pragma once

#include "app/core/utils/model_date_time.h"
#include "json/json.h"

#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

namespace qorvi::quote {

// One queue entry: the broker's code and name.
struct BrokerDetail final {
  std::optional<QString> symbol;
  std::optional<QString> name;

  [[nodiscard]] static BrokerDetail fromJson(const Json& map);
  [[nodiscard]] Json toJson() const;
  [[nodiscard]] std::size_t hashCode() const;
  friend bool operator==(const BrokerDetail&, const BrokerDetail&) = default;
};

// One side of the queue.
struct BrokerModel final : core::ModelDateTime<BrokerModel> {
  std::optional<QString> time;
  std::vector<BrokerDetail> detail;

  [[nodiscard]] static BrokerModel fromJson(const Json& map);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const BrokerModel& a, const BrokerModel& b) {
    return a.time == b.time && a.detail == b.detail;
  }
};

struct BrokerListModel final {
  std::optional<QString> symbol;
  std::optional<BrokerModel> buy;   // absent unless "buy" holds an object
  std::optional<BrokerModel> sell;

  [[nodiscard]] static BrokerListModel fromJson(const Json& map);
  friend bool operator==(const BrokerListModel&, const BrokerListModel&) = default;
};

// One broker row of the statistics.
struct BSItem final : core::ModelDateTime<BSItem> {
  std::optional<QString> brokerId;
  std::optional<QString> brokerName;
  std::optional<QString> time;
  std::optional<qint64> volume;
  std::optional<double> volumeRatio;
  std::optional<qint64> netVolume;
  std::optional<double> amount;
  std::optional<double> amountRatio;
  std::optional<double> avgPrice;

  [[nodiscard]] static BSItem fromJson(const Json& map);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const BSItem& a, const BSItem& b) {
    return a.brokerId == b.brokerId && a.brokerName == b.brokerName && a.time == b.time && a.volume == b.volume &&
           a.volumeRatio == b.volumeRatio && a.netVolume == b.netVolume && a.amount == b.amount &&
           a.amountRatio == b.amountRatio && a.avgPrice == b.avgPrice;
  }
};

struct BrokerStatistics final {
  std::vector<BSItem> buy;
  std::vector<BSItem> sell;
  QString symbol;  // "" when the source lacks it
  std::optional<QString> updateTime;

  [[nodiscard]] static BrokerStatistics fromJson(const Json& map);
  [[nodiscard]] Json toJson() const;
  // An independent deep copy.
  [[nodiscard]] BrokerStatistics clone() const { return fromJson(toJson()); }
  friend bool operator==(const BrokerStatistics&, const BrokerStatistics&) = default;
};

}  // namespace qorvi::quote
