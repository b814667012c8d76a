// The shared state of the self-select left list (and of the watchlist card
// that reuses its inside): the selected symbol, whether the mini charts are
// hidden, the three tab controllers, and the owner's handlers for a click, a
// double click and the mini-chart toggle.
//
// SelfStockController moves the tab bars (to a group, to a top tab, to the
// recently viewed stocks or funds) and keeps, per watchlist group, the list
// page that can scroll itself to a security. A request made before the tab
// view that it moves exists is kept and applied when the controller arrives.
#pragma once

#include "app/module/utils/watchlist/models/watchlist_models.h"
#include "app/widgets/stack/tab_controller.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QWidget;

namespace qorvi::module::watchlist {

// A group list page that scrolls itself to one of its securities.
class PositionSymbol {
public:
  virtual ~PositionSymbol() = default;
  virtual void scrollToAsset(const QString& symbol) = 0;
};

class SelfStockController {
public:
  virtual ~SelfStockController();

  // The groups of the group tab bar: the manager's, without the positions
  // group unless a trading account is signed in.
  [[nodiscard]] static std::vector<WatchlistGroup> shownGroups();

  void changeTopTab(int index);
  void setTopTabController(ui::TabController* controller);
  [[nodiscard]] ui::TabController* topTabController() const { return _topTab; }
  [[nodiscard]] int initialTopTabIndex() const { return _initialTopTabIndex; }
  void setInitialTopTabIndex(int index);

  void setGroupTabController(ui::TabController* controller);
  [[nodiscard]] ui::TabController* groupTabController() const { return _groupTab; }
  void setPendingGroupId(std::optional<int> groupId) { _pendingGroupId = groupId; }
  [[nodiscard]] std::optional<int> pendingGroupId() const { return _pendingGroupId; }
  [[nodiscard]] std::optional<int> getCurrentGroupId() const;
  void switchToGroup(int groupId);
  void switchToAllGroup() { switchToGroup(kAllGroupId); }
  void switchToFundGroup() { switchToGroup(kFundGroupId); }

  void setRecentlyTabController(ui::TabController* controller);
  [[nodiscard]] ui::TabController* recentlyTabController() const { return _recentlyTab; }
  // Moves the recently viewed tab bar, or remembers the index until it exists.
  void changeRecentlyTab(int index);
  void switchRecentlyToStock() { changeRecentlyTab(0); }
  void switchRecentlyToFund() { changeRecentlyTab(1); }
  [[nodiscard]] std::optional<int> pendingRecentlyIndex() const { return _pendingRecentlyIndex; }

  void positionToSymbol(const QString& symbol, bool isFund);
  void bindPositionSymbol(int groupId, PositionSymbol* page) { _positionMap[groupId] = page; }
  void unBindPositionSymbol(int groupId) { _positionMap.erase(groupId); }
  void unBindPositionSymbol(int groupId, PositionSymbol* page);
  [[nodiscard]] PositionSymbol* boundPage(int groupId) const;

protected:
  virtual void onGroupTabChange() {}

private:
  QPointer<ui::TabController> _topTab;
  QPointer<ui::TabController> _groupTab;
  QPointer<ui::TabController> _recentlyTab;
  QMetaObject::Connection _groupTabChanged;
  int _initialTopTabIndex = 0;
  std::optional<int> _pendingGroupId;
  std::optional<int> _pendingRecentlyIndex;
  std::map<int, PositionSymbol*> _positionMap;
};

// The view model's name is the one the callers of the left list know.
class SelfStockVieModel final : public view_model::ViewModelNotifier, public SelfStockController {
  Q_OBJECT

public:
  using TapHandler = std::function<void(QWidget* context, const QString& symbol, bool addToRecentlyViewed)>;
  using TimeSharingHandler = std::function<void(QWidget* context, bool hidden)>;

  SelfStockVieModel(TimeSharingHandler timeSharing, TapHandler stockTap, std::function<void(int)> changeGroupTab = {},
                    TapHandler stockDoubleTap = {}, QObject* parent = nullptr);
  ~SelfStockVieModel() override;

  [[nodiscard]] const QString& selectSymbol() const { return _selectSymbol; }
  void setSelectSymbol(const QString& symbol);
  [[nodiscard]] bool isTimeSharingHidden() const { return _timeSharingHidden; }
  void setTimeSharingHidden(bool hidden);

  // Asks the owner to flip the mini charts; the owner sets the flag back.
  void toggleTimeSharingHidden(QWidget* context);
  void onStockTap(QWidget* context, const QString& symbol, bool addToRecentlyViewed = true);
  void onStockDoubleTap(QWidget* context, const QString& symbol, bool addToRecentlyViewed = true);

  // The nearest view model offered above `widget` (SelfStockPageContainer).
  [[nodiscard]] static SelfStockVieModel* of(const QWidget* widget);
  // Offers `model` to everything below `host`.
  static void offer(QWidget* host, SelfStockVieModel* model);

protected:
  void onGroupTabChange() override;

private:
  TimeSharingHandler _timeSharing;
  TapHandler _stockTap;
  std::function<void(int)> _changeGroupTab;
  TapHandler _stockDoubleTap;
  QString _selectSymbol;
  bool _timeSharingHidden = false;
};

}  // namespace qorvi::module::watchlist
