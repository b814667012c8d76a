// The watchlist membership the lower areas ask (module::WatchlistActions),
// carried out by the engine's watchlist manager, service and procedures.
#pragma once

#include "app/module/utils/current_stock/watchlist_actions.h"

namespace qorvi {

class WatchlistActionsBinding final : public module::WatchlistActions {
  Q_OBJECT

public:
  explicit WatchlistActionsBinding(QObject* parent = nullptr);

  [[nodiscard]] bool containAsset(const QString& assetId) const override;
  QCoro::Task<bool> fetchAssetWatchlisted(QString assetId) override;
  [[nodiscard]] std::vector<module::WatchlistGroupChoice> customGroups(bool stocks) const override;
  QCoro::Task<bool> addWatchlist(QWidget* context, QStringList assetIds, std::optional<int> groupId) override;
  QCoro::Task<bool> removeWatchlist(QWidget* context, QStringList assetIds) override;

private:
  void connectManager() const;

  mutable bool _connected = false;
};

// Installs a binding owned by the application object.
void bindWatchlistActions();

}  // namespace qorvi
