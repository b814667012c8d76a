// The trade page's security header under the code row: the market tag, the
// name and the live quote line, the market-time line with the quote level's
// label, a refresh button for a level refreshed by hand (BMP), and a button
// that expands the security's K-line section below. A reload of the header
// reloads the chart only while it is expanded.
#pragma once

#include "app/core/base/loadable_mixin.h"
#include "app/core/enums/asset_target_type.h"
#include "app/core/enums/market_enums.h"
#include "clock/clock.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::animation {
class AnimationController;
}
namespace qorvi::ui {
class BatchAssetSubscribe;
}

namespace qorvi::module::main2::trade {

// The market-time line: the quote's status and time, then the level label
// unless the level is real-time; repainted on every snapshot push.
class TradePageMarketTime final : public QWidget {
  Q_OBJECT

public:
  TradePageMarketTime(QString assetId, core::QuoteLevel quoteLevel, QWidget* parent = nullptr);

  [[nodiscard]] QString timeText() const;
  // Empty for the real-time level.
  [[nodiscard]] QString levelText() const;
  [[nodiscard]] ui::BatchAssetSubscribe* subscription() const { return _subscribe; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _assetId;
  core::QuoteLevel _quoteLevel;
  ui::BatchAssetSubscribe* _subscribe = nullptr;
};

struct TradePageKLineOptions {
  // The K-line section for the symbol, answering to `key`.
  using ChartFactory =
      std::function<QWidget*(const QString& assetId, core::MarketType, core::AssetTargetType, base::LoadableKey key)>;
  // Loads the snapshot into the quote cache.
  using FetchQuote = std::function<QCoro::Task<void>(QString assetId)>;

  // Unset: the security detail page's K-line section.
  ChartFactory chart;
  // Unset: the real-time quote request.
  FetchQuote fetchQuote;
  clock::Clock* clock = nullptr;
};

class TradePageKLine final : public QWidget, public base::LoadableMixin {
  Q_OBJECT

public:
  using ChartFactory = TradePageKLineOptions::ChartFactory;
  using FetchQuote = TradePageKLineOptions::FetchQuote;
  using Options = TradePageKLineOptions;

  TradePageKLine(QString assetId, core::QuoteLevel quoteLevel, Options options = {}, QWidget* parent = nullptr);
  ~TradePageKLine() override;

  // The page's rebuild for another security or level.
  void setArguments(QString assetId, core::QuoteLevel quoteLevel);

  [[nodiscard]] const QString& assetId() const { return _assetId; }
  [[nodiscard]] bool isShowKLine() const { return _showKLine; }
  [[nodiscard]] bool hasRefreshButton() const;
  [[nodiscard]] QWidget* refreshButton() const { return _refresh; }
  [[nodiscard]] QWidget* chartButton() const { return _chartButton; }
  [[nodiscard]] QWidget* chart() const { return _chart; }
  [[nodiscard]] TradePageMarketTime* marketTime() const { return _marketTime; }
  [[nodiscard]] QString nameText() const;
  [[nodiscard]] int namePixelSize() const;
  [[nodiscard]] bool refreshing() const { return _refreshing; }
  // The rotation of the refresh glyph, 0..1 of a turn.
  [[nodiscard]] double refreshTurn() const;

  // The chart's key while it is expanded, else none.
  [[nodiscard]] std::vector<base::LoadableKey> loadableKeys() const;
  QCoro::Task<bool> loadData() override;
  // The snapshot over HTTP into the cache, then a rebuild.
  QCoro::Task<void> fetchQuoteData();
  // The refresh button's tap: the icon turns until the snapshot is in and
  // 200 ms more have passed.
  QCoro::Task<void> refreshQuote();
  void toggleKLine();

private:
  void rebuild();
  void spinRefresh();

  QString _assetId;
  core::QuoteLevel _quoteLevel;
  Options _options;
  clock::Clock& _clock;
  bool _showKLine = false;
  bool _refreshing = false;
  base::LoadableKey _kLineKey;
  animation::AnimationController* _turn = nullptr;
  QWidget* _header = nullptr;
  QWidget* _tag = nullptr;
  QWidget* _name = nullptr;
  QWidget* _status = nullptr;
  TradePageMarketTime* _marketTime = nullptr;
  QWidget* _refresh = nullptr;
  QWidget* _chartButton = nullptr;
  QPointer<QWidget> _chart;
};

}  // namespace qorvi::module::main2::trade
