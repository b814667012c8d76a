// The group-manager window's state: the shown groups (group 7 only while the
// trading account is signed in), the new-group and rename modes and the
// selected group. It changes nothing by itself: every change is asked of the
// main window, and the groups follow the main window's shares.
#pragma once

#include "app/module/utils/watchlist/models/watchlist_models.h"
#include "app_core/view_model/store.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace qorvi::module::watchlist {

class WatchlistGroupManagerStore final : public view_model::Store {
public:
  view_model::ValueState<bool> isCreating = state(false);
  view_model::ValueState<std::optional<WatchlistGroup>> editingGroup = state<std::optional<WatchlistGroup>>();
  view_model::ValueState<int> selectGroupId = state(-1);
};

class WatchlistGroupManagerViewModel final : public view_model::ViewModel<WatchlistGroupManagerStore> {
  Q_OBJECT

public:
  static constexpr int kPlaceholderId = -100;
  static constexpr int kGroupLimit = 20;
  static constexpr int kNameLimit = 16;

  explicit WatchlistGroupManagerViewModel(QObject* parent = nullptr);
  ~WatchlistGroupManagerViewModel() override;

  // The shown groups, and the new-group placeholder while creating.
  [[nodiscard]] std::vector<WatchlistGroup> groups() const;
  [[nodiscard]] const std::vector<WatchlistGroup>& shownGroups() const { return _shown; }
  [[nodiscard]] bool isTradeLogin() const { return _tradeLogin; }
  [[nodiscard]] bool isEditing() const { return store().editingGroup->has_value(); }
  [[nodiscard]] bool isGroupEditing(const WatchlistGroup& group) const;
  [[nodiscard]] bool hasCustomGroupExcept(int groupId) const;
  [[nodiscard]] int selectGroupId() const { return store().selectGroupId.value(); }

  void updateGroup();
  void onTradeAccountManagerChange();
  QCoro::Task<bool> createGroup(QString name);
  void onTapEdit(const WatchlistGroup& group);
  void selectGroup(int groupId) { store().selectGroupId = groupId; }
  // Moves the selection to the first group when the selected one was deleted.
  void removeGroup(int groupId);

  // "+ 新建分组": the input row, or the limit dialog at 20 shown groups.
  // False when refused.
  bool startCreating(QWidget* context, int count);
  // Commits the input row's text (see the rules in the .cpp).
  QCoro::Task<void> commitName(QString text);
  // Deletes through the confirmation and the main window, then moves the selection.
  QCoro::Task<bool> deleteGroup(QWidget* context, WatchlistGroup group);

  // The limit dialog; tests see it here instead of on screen.
  using LimitDialogHook = std::function<void(const QString& content)>;
  static void setLimitDialogForTesting(LimitDialogHook hook);

private:
  std::vector<WatchlistGroup> _shown;
  bool _tradeLogin = false;
};

}  // namespace qorvi::module::watchlist
