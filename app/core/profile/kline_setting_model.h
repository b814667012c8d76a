// The user's chart settings: the period a chart shows and the periods chosen
// last, how prices are drawn and adjusted, the reference marks, the indicators
// and the cross line. An immutable record with a JSON form; one copy is stored
// under "quotes.klineSetting" for every chart without settings of its own,
// chart cards carry their own copy in their card data.
#pragma once

#include "expected/expected.h"
#include "json/json.h"
#include "utils/enum_support.h"

#include <QHashFunctions>
#include <QString>
#include <optional>
#include <vector>

namespace qorvi::profile {

// The first four are the time-sharing types (pre-market, intraday,
// after-hours, whole day).
QORVI_ENUM(KLineType, preTimeSharing, inTimeSharing, postTimeSharing, timeSharing, fiveDay, dayKLine, weekKLine,
           monthKLine, quarterKLine, yearKLine, minute, minute3, minute5, minute15, minute30, minute60, minute120,
           minute240);
// `amount` is the volume pane as the user picks it; the chart draws it with
// the `mavol` renderer.
QORVI_ENUM(ChartIndex, ma, boll, ema, sar, mavol, macd, kdj, rsi, dmi, wr, obv, amount);
QORVI_ENUM(KLineView, currentPrice, preClose, lowAndHigh);
QORVI_ENUM(Restoration, pre, post, no);
QORVI_ENUM(LineType, filled, outlet, us, line, mountain);
QORVI_ENUM(CrossLine, followGesture, longPressFixed);

// Pre-market to whole-day time-sharing; `fiveDay` is not one of them.
[[nodiscard]] constexpr bool isTimeSharing(KLineType type) { return utils::enumIndex(type) <= 3; }

class KLineSettingModel final {
public:
  // Every field is optional: what is not given takes its default (the
  // constructor) or keeps the receiver's value (copyWith).
  struct Fields {
    std::optional<std::vector<KLineView>> views;
    std::optional<Restoration> restoration;
    std::optional<LineType> lineType;
    std::optional<KLineType> kLineType;
    std::optional<KLineType> lastPeriodKLineType;
    std::optional<KLineType> usMarketDefaultPhasedKLineType;
    std::optional<KLineType> portraitDefaultKLineType;
    std::optional<KLineType> landscapeDefaultKLineType;
    std::optional<std::vector<ChartIndex>> timeSharingIndices;
    std::optional<std::vector<ChartIndex>> kLineMainIndices;
    std::optional<std::vector<ChartIndex>> kLineSecondaryIndices;
    std::optional<std::vector<CrossLine>> crossLine;
  };

  KLineSettingModel() : KLineSettingModel(Fields{}) {}
  explicit KLineSettingModel(const Fields& fields);

  // A new record with every given field replaced. Nothing given means "keep",
  // so the two optional periods cannot be cleared this way.
  [[nodiscard]] KLineSettingModel copyWith(const Fields& changes) const;

  // All twelve keys in field order; names for values, arrays for lists, null
  // for an absent period.
  [[nodiscard]] Json toJson() const;
  // A missing or null key takes its default. A value that does not decode (an
  // unknown name, a null list element, a wrong type) fails with a text that
  // names the key, the value and the accepted names.
  [[nodiscard]] static Expected<KLineSettingModel, QString> fromJson(const Json& json);
  // The stored text as a record: failures as fromJson, and text that is not
  // a JSON object.
  [[nodiscard]] static Expected<KLineSettingModel, QString> fromJsonText(const QString& text);

  // What the chart computes for the shown type, in order, without repeats:
  // the time-sharing list for time-sharing and five-day charts; else the main
  // list, the secondary list and `mavol` when `amount` is among them.
  [[nodiscard]] std::vector<ChartIndex> indicators() const;

  std::vector<KLineView> views;
  Restoration restoration;
  LineType lineType;
  KLineType kLineType;
  // The last chosen period outside time-sharing (the period hot keys' memory).
  std::optional<KLineType> lastPeriodKLineType;
  KLineType usMarketDefaultPhasedKLineType;
  KLineType portraitDefaultKLineType;
  std::optional<KLineType> landscapeDefaultKLineType;
  std::vector<ChartIndex> timeSharingIndices;
  std::vector<ChartIndex> kLineMainIndices;
  std::vector<ChartIndex> kLineSecondaryIndices;
  std::vector<CrossLine> crossLine;

  // Every field but `lastPeriodKLineType`, lists element by element: the
  // settings stream does not repeat a record that differs only there.
  friend bool operator==(const KLineSettingModel& a, const KLineSettingModel& b);
};

// Combines the fields equality compares, so equal records hash alike.
[[nodiscard]] size_t qHash(const KLineSettingModel& model, size_t seed = 0) noexcept;

}  // namespace qorvi::profile
