// One fund's names and performance figures, shared by every screen that
// shows the fund: a refresh copies into the same object and announces it
// with changed(). Named by its asset id: ISIN "." currency in lower case.
#pragma once

#include "json/json.h"
#include "storage/result.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace qorvi::quote {

class FundModel final : public QObject {
  Q_OBJECT

public:
  std::optional<double> dayEndNav;
  std::optional<double> navChange;
  std::optional<double> return1Day;
  std::optional<double> return1Week;
  std::optional<double> return1Mth;
  std::optional<double> return3Mth;
  QString currency;
  QString isin;
  QString fundName;  // the simplified-Chinese name
  std::optional<double> return1Yr;
  std::optional<double> return3Yr;
  QString fundNameHans;
  QString fundNameHant;
  QString fundNameUS;
  std::optional<double> return6Mth;
  std::optional<double> return5Yr;
  std::optional<double> returnSinceInception;
  std::optional<double> asset;
  std::optional<double> maximumManagementFee;
  std::optional<double> minimumInitial;

  FundModel() = default;

  // ISIN before the first dot; the currency only when there are exactly two parts.
  [[nodiscard]] static std::shared_ptr<FundModel> empty(const QString& assetId);
  // Numbers: present ones read leniently (numeric texts, booleans as 1/0,
  // anything else 0); missing or null ones stay absent, so a fund without a
  // figure shows none. Texts: "" when missing, null or not a scalar.
  [[nodiscard]] static std::shared_ptr<FundModel> fromJson(const Json& map);
  [[nodiscard]] Json toJson() const;
  // Every field of `other`, then changed().
  void copy(const FundModel& other);

  [[nodiscard]] QString assetId() const { return isin + QStringLiteral(".") + currency.toLower(); }
  // By the current locale's country ("HK" traditional, "US" English, any
  // other simplified), full-width characters narrowed.
  [[nodiscard]] QString displayName() const;
  [[nodiscard]] QString displayNameFor(const QString& countryCode) const;

Q_SIGNALS:
  void changed();
};

using FundModelPtr = std::shared_ptr<FundModel>;

// The disk record (type id 11): the count 20, then fields 0 to 17, 19 and 20.
class FundModelAdapter final {
public:
  static constexpr int kTypeId = 11;
  [[nodiscard]] static QByteArray write(const FundModel& model);
  [[nodiscard]] static FundModelPtr read(QByteArrayView bytes);
  static storage::Status registerAdapter();
};

}  // namespace qorvi::quote
