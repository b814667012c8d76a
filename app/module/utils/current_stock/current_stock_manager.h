// The current security of the desktop application: the stock, index, plate
// or fund picked last in any table, list, search, chart or card. One per
// window engine and shared between windows (handle "current_stock", shared
// {"symbol"}): a pick in a sub-window becomes the current security of every
// window, and the main window saves it ("current_stock_symbol" and
// "current_fund_symbol" of the global cache) and records it as recently
// viewed.
//
// Views that show the current security use key() as their identity, so a new
// security builds them anew. Two broadcast streams ride along: positioning
// requests for the self-select list, and the ids of securities whose detail
// page finished loading.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/core/window/shareable_change_notifier.h"
#include "app/quote/models/assets_info.h"
#include "state/change_notifier.h"
#include "streams/broadcast_stream.h"

#include <QMetaObject>
#include <QString>
#include <optional>

namespace qorvi::module {

class CurrentStockManager final : public window::ShareableChangeNotifierMixin<state::ChangeNotifier> {
public:
  inline static const QString kHandle = QStringLiteral("current_stock");
  inline static const QString kStockCacheKey = QStringLiteral("current_stock_symbol");
  inline static const QString kFundCacheKey = QStringLiteral("current_fund_symbol");

  struct UpdateOptions {
    bool addToRecentlyViewed = true;
    bool notify = true;
    bool positioning = false;
    std::optional<core::CurrentStockSource> source;
    std::optional<quote::AssetTargetType> targetType;
  };

  // The engine's manager, made on first use.
  [[nodiscard]] static CurrentStockManager& instance();

  CurrentStockManager();
  ~CurrentStockManager() override;

  [[nodiscard]] QString handle() const override { return kHandle; }
  // {"symbol": the current symbol}
  [[nodiscard]] Json sharedData() const override;
  // Takes a text "symbol" as a pick that neither notifies nor asks for
  // positioning; anything else changes nothing.
  void onDataShared(const Json& data) override;
  // Main window: the saved security, and a fund for the financing page.
  QCoro::Task<void> init() override;

  // An empty symbol is ignored. The same symbol again keeps key() and saves
  // nothing, but still notifies and positions when asked.
  void updateSelectedStock(const QString& symbol, UpdateOptions options);
  void updateSelectedStock(const QString& symbol) { updateSelectedStock(symbol, UpdateOptions{}); }
  // Sets the symbol and notifies, without saving, recording or fetching.
  void updateSymbol(const QString& symbol);

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] const std::optional<QString>& fundSymbol() const { return _fundSymbol; }
  // Changes with every new symbol.
  [[nodiscard]] quint64 key() const { return _key; }
  [[nodiscard]] std::optional<core::CurrentStockSource> source() const { return _source; }
  // As given with the last pick.
  [[nodiscard]] std::optional<quote::AssetTargetType> givenTargetType() const { return _targetType; }
  // The given kind, else the kind derived from the symbol.
  [[nodiscard]] quote::AssetTargetType targetType() const;
  [[nodiscard]] bool isFund() const;
  [[nodiscard]] bool isIndexOrPlate() const;
  [[nodiscard]] bool isInGreyList() const;
  [[nodiscard]] bool canTrade() const;
  // False while no watchlist is bound to this engine.
  [[nodiscard]] bool isInWatchlist() const;
  [[nodiscard]] quote::AssetsInfo assetsInfo() const;

  [[nodiscard]] streams::BroadcastStream<bool>& positioningStream() { return _positioning; }
  [[nodiscard]] streams::BroadcastStream<QString>& detailLoadedStream() { return _detailLoaded; }

  void dispose();

  // Back to the state of construction (tests).
  void resetForTesting();

private:
  void newKey();
  void save(const QString& symbol);
  void fetchFund(const QString& symbol);

  std::optional<QString> _fundSymbol;
  QString _symbol;
  quint64 _key = 0;
  std::optional<core::CurrentStockSource> _source;
  std::optional<quote::AssetTargetType> _targetType;
  streams::BroadcastStream<bool> _positioning;
  streams::BroadcastStream<QString> _detailLoaded;
};

}  // namespace qorvi::module
