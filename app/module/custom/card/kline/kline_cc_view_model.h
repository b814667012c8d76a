// The K-line card's state: the security it shows (symbol and the name last
// fetched for it), the chart settings of this card alone, the key of the
// chart's state (new for every security, so the chart starts afresh), the
// quote model from the quote cache, the kind picked in the search field, and
// the chart's cross-line read-out.
//
// Quote answers are matched to the security they were asked for: a late
// answer for a security the card no longer shows changes nothing, neither
// the stored name nor the symbol.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/core/enums/market_enums.h"
#include "app/core/profile/kline_setting_model.h"
#include "app/module/custom/base/base_card_view_model.h"
#include "app/module/custom/card/kline/kline_card_data.h"
#include "app/module/utils/kline_chart/model/value_info.h"
#include "app/module/utils/search/search_box_controller.h"
#include "app/quote/models/quote_model.h"
#include "async/generation.h"
#include "streams/replay_latest_subject.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::module::kline {
class KLine;
}

namespace qorvi::module::custom {

class KLineCCViewModel final : public BaseCardViewModel<KlineCardData> {
  Q_OBJECT

public:
  using SettingsStream = std::shared_ptr<streams::ReplayLatestSubject<profile::KLineSettingModel>>;
  using CrossLineValues = std::vector<qorvi::kline::ValueInfo>;
  // The quote of one symbol over HTTP, one model per symbol asked.
  using QuoteFetcher = std::function<QCoro::Task<std::vector<quote::QuoteModelPtr>>(QStringList symbols)>;

  // `fetchQuote` none: the quote service.
  explicit KLineCCViewModel(ccview::CCCardConfig config, QuoteFetcher fetchQuote = {});
  ~KLineCCViewModel() override;

  [[nodiscard]] const QString& symbol() const { return data().symbol; }
  [[nodiscard]] const SettingsStream& settings() const { return _settings; }
  [[nodiscard]] int chartKey() const { return _chartKey; }
  [[nodiscard]] const quote::QuoteModelPtr& quoteModel() const { return _quoteModel; }
  // The kind picked with the last search pick, if any.
  [[nodiscard]] const std::optional<core::AssetTargetType>& keptTargetType() const { return _targetType; }
  // The kept kind, else the one the symbol's cached quote tells.
  [[nodiscard]] core::AssetTargetType targetType() const;
  [[nodiscard]] core::MarketType marketType() const;
  [[nodiscard]] search::SearchBoxController& searchController() { return _searchController; }

  [[nodiscard]] streams::ReplayLatestSubject<CrossLineValues>& crossLine() { return _crossLine; }
  // The last cross-line value (the date), none for an empty list.
  [[nodiscard]] std::optional<qorvi::kline::ValueInfo> dateInfo() const;
  // Every cross-line value but the date.
  [[nodiscard]] CrossLineValues crossLineInfoNoDate() const;
  void updateCrossLineInfo(CrossLineValues values);

  [[nodiscard]] bool isFollow() const;
  // Removes the symbol from the watchlist when it is followed, else adds it;
  // the procedures show their own prompts. Then notifies.
  QCoro::Task<void> triggerWatchStatus(QWidget* context);

  // Fetches the symbol's quote; an answer for the symbol still shown stores
  // its display name ("--" without one). Notifies.
  QCoro::Task<void> resetQuote();
  // The same for `asked`, which the card may have left by the answer.
  QCoro::Task<void> resetQuoteOf(QString asked);
  // Stores the name ("--" for none) and the symbol; the layout is saved
  // without a rebuild.
  void updateConfigSymbol(const QString& symbol, const std::optional<QString>& name = std::nullopt);
  // False for the symbol shown. Else keeps the kind (none clears it), shows
  // the symbol, notifies, and stores it with the name "--" until its quote
  // answers.
  bool updateAssetId(const QString& symbol, std::optional<core::AssetTargetType> targetType = std::nullopt);
  // Shows the symbol: a new chart key, the cached quote, and its fetch.
  void setAssetId(const QString& symbol);

  // Fetches the quote permissions again and reports a basic-market-price
  // use, then reloads the quote and the chart together. A chart not built
  // yet for the security shown (its key is new) is left out.
  QCoro::Task<void> refresh() override;
  // A record from the canvas: its settings go to the chart at once.
  void onConfigChanged(ccview::CCCardConfig config) override;
  void dispose() override;

  // The chart built under `key` (the card calls it for each chart it builds).
  void attachChart(int key, qorvi::module::kline::KLine* chart);
  [[nodiscard]] qorvi::module::kline::KLine* chartForKey() const;

  // The chart's settings become the card's; false when they already were.
  bool storeSettings(const profile::KLineSettingModel& settings);

private:
  QuoteFetcher _fetchQuote;
  SettingsStream _settings;
  int _chartKey = 0;
  quote::QuoteModelPtr _quoteModel;
  std::optional<core::AssetTargetType> _targetType;
  streams::ReplayLatestSubject<CrossLineValues> _crossLine{CrossLineValues{}};
  search::SearchBoxController _searchController;
  // One per card: each quote fetch takes a ticket, a symbol change voids them.
  async::Generation _quotes;
  // The chart as a widget: the header stays light for the card's other parts.
  QPointer<QWidget> _chart;
  int _chartBuiltKey = -1;
};

}  // namespace qorvi::module::custom
