// The groups the choose-group popover offers for one asset, and the toggle
// of the asset in one of them. Each read is taken afresh from the window's
// manager; membership ignores letter case like every watchlist comparison,
// and a group with a request under way ignores further clicks.
#pragma once

#include "app/module/utils/watchlist/models/watchlist_models.h"
#include "state/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QSet>

namespace qorvi::module::watchlist {

class ChooseGroupViewModel final : public state::ChangeNotifier {
  Q_OBJECT

public:
  explicit ChooseGroupViewModel(QString assetId, QObject* parent = nullptr);

  [[nodiscard]] const QString& assetId() const { return _assetId; }
  [[nodiscard]] bool isFund() const { return _isFund; }
  // The custom groups of the asset's kind (empty ones included), in order.
  [[nodiscard]] std::vector<WatchlistGroup> customGroups() const;
  [[nodiscard]] bool haveCustomGroup() const { return !customGroups().empty(); }
  [[nodiscard]] static bool isInGroup(const QString& assetId, const WatchlistGroup& group);
  [[nodiscard]] bool isBusy(int groupId) const { return _busy.contains(groupId); }

  // Adds the asset to the group or takes it out of that group only.
  QCoro::Task<void> onTapGroup(WatchlistGroup group);

private:
  QString _assetId;
  bool _isFund = false;
  QSet<int> _busy;
};

}  // namespace qorvi::module::watchlist
