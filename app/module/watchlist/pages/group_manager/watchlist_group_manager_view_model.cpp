#include "app/module/watchlist/pages/group_manager/watchlist_group_manager_view_model.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/utils/watchlist_procedures.h"
#include "app/module/utils/watchlist/window/watchlist_window_methods.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "async/spawn.h"

#include <QPointer>
#include <chrono>

namespace qorvi::module::watchlist {

using namespace std::chrono_literals;

namespace {

WatchlistGroupManagerViewModel::LimitDialogHook& limitHook() {
  static WatchlistGroupManagerViewModel::LimitDialogHook hook;
  return hook;
}

void showLimitDialog(QWidget* context) {
  const QString content = l10n::L10n{}.selfTab_groupManageDialogGroupLimitTips();
  if (limitHook()) {
    limitHook()(content);
    return;
  }
  ui::DialogBuilder builder = [content](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
    auto* ok = new ui::QORVDialogAction({.text = l10n::L10n{}.selfTab_groupManageDialogSubmit(),
                                         .onPressed = [dialog] { dialog.pop(true); },
                                         .width = 88,
                                         .order = 1,
                                         .autofocus = true});
    ui::QORVDialogOptions o;
    o.actions = {ok};
    o.content = content;
    o.contentStyle = theme::TextStyle{.pixelSize = 16};
    o.showCancel = false;
    o.width = 400;
    o.type = ui::DialogActionType::ask;
    return new ui::QORVDialog(std::move(o), parent);
  };
  async::spawn([](QPointer<QWidget> anchor, ui::DialogBuilder make) -> QCoro::Task<void> {
    QCoro::Task<QVariant> shown = ui::showDialog(anchor, std::move(make));
    (void)co_await std::move(shown);
  }(context, std::move(builder)));
}

bool currentTradeLogin() {
  const auto& account = providers::AccountManager::shared().account();
  return account && providers::AccountManager::shared().isAccountLogin();
}

}  // namespace

void WatchlistGroupManagerViewModel::setLimitDialogForTesting(LimitDialogHook hook) { limitHook() = std::move(hook); }

WatchlistGroupManagerViewModel::WatchlistGroupManagerViewModel(QObject* parent) {
  setParent(parent);
  WatchlistManager::shared().listen(this, [this] { updateGroup(); });
  providers::AccountManager::shared().listen(this, [this] { onTradeAccountManagerChange(); });
  _tradeLogin = currentTradeLogin();
  updateGroup();
}

WatchlistGroupManagerViewModel::~WatchlistGroupManagerViewModel() = default;

std::vector<WatchlistGroup> WatchlistGroupManagerViewModel::groups() const {
  std::vector<WatchlistGroup> out = _shown;
  if (store().isCreating.value()) {
    WatchlistGroup placeholder;
    placeholder.groupId = kPlaceholderId;
    placeholder.groupType = GroupType::custom;
    placeholder.groupAsset = GroupAssetInfoEnum::empty;
    out.push_back(placeholder);
  }
  return out;
}

bool WatchlistGroupManagerViewModel::isGroupEditing(const WatchlistGroup& group) const {
  const auto& editing = store().editingGroup.value();
  return editing && editing->groupId == group.groupId;
}

bool WatchlistGroupManagerViewModel::hasCustomGroupExcept(int groupId) const {
  // The new-group placeholder is no group to copy or move to.
  for (const WatchlistGroup& g : _shown) {
    if (g.groupType == GroupType::custom && g.groupId != groupId) return true;
  }
  return false;
}

void WatchlistGroupManagerViewModel::updateGroup() {
  _shown.clear();
  for (const WatchlistGroup& g : WatchlistManager::shared().data().groups) {
    if (g.groupId != kPositionGroupId || _tradeLogin) _shown.push_back(g);
  }
  if (store().selectGroupId.value() == -1) {
    store().selectGroupId.onlyUpdateValue(_shown.empty() ? kAllGroupId : _shown.front().groupId);
  }
  notifyListeners();
}

void WatchlistGroupManagerViewModel::onTradeAccountManagerChange() {
  const bool login = currentTradeLogin();
  if (login == _tradeLogin) return;
  _tradeLogin = login;
  updateGroup();
}

QCoro::Task<bool> WatchlistGroupManagerViewModel::createGroup(QString name) {
  QCoro::Task<bool> created = WatchlistWindowMethods::createGroup(std::move(name));
  co_return co_await std::move(created);
}

void WatchlistGroupManagerViewModel::onTapEdit(const WatchlistGroup& group) { store().editingGroup = group; }

void WatchlistGroupManagerViewModel::removeGroup(int groupId) {
  if (groupId != selectGroupId()) return;
  const std::vector<WatchlistGroup> all = groups();
  store().selectGroupId = all.empty() ? kAllGroupId : all.front().groupId;
}

bool WatchlistGroupManagerViewModel::startCreating(QWidget* context, int count) {
  if (count >= kGroupLimit) {
    showLimitDialog(context);
    return false;
  }
  store().isCreating = true;
  return true;
}

// Blank, unchanged or too long (over 16 UTF-16 units as typed, blanks
// included, with a toast) closes the row and sends nothing; otherwise the
// name goes as typed.
QCoro::Task<void> WatchlistGroupManagerViewModel::commitName(QString text) {
  QPointer<WatchlistGroupManagerViewModel> self(this);
  const auto close = [this] {
    store().isCreating.onlyUpdateValue(false);
    store().editingGroup = std::nullopt;
  };
  const QString trimmed = text.trimmed();
  const std::optional<WatchlistGroup> editing = store().editingGroup.value();
  if (trimmed.isEmpty() || (editing && trimmed == editing->groupName())) {
    close();
    co_return;
  }
  if (text.size() > kNameLimit) {
    ui::QORVLoading::showInfo(l10n::L10n{}.selfTab_addGroup_error_tip(), {.duration = 2000ms});
    close();
    co_return;
  }
  if (!editing) {
    ui::QORVLoading::show({.status = l10n::L10n{}.selfTab_groupManageToastGroupCreating()});
    QCoro::Task<bool> created = createGroup(text);
    (void)co_await std::move(created);
    ui::QORVLoading::dismiss();
    if (self) store().isCreating = false;
    co_return;
  }
  QCoro::Task<bool> renamed = WatchlistWindowMethods::editGroup(text, editing->groupId);
  (void)co_await std::move(renamed);
  if (self) store().editingGroup = std::nullopt;
}

QCoro::Task<bool> WatchlistGroupManagerViewModel::deleteGroup(QWidget* context, WatchlistGroup group) {
  QPointer<WatchlistGroupManagerViewModel> self(this);
  (void)config::statistic::SelfSelectTabEvent::clickGroupManagerDeleteGroup().report();
  QCoro::Task<bool> removed = WatchListProcedureExtension::removeGroup(context, group);
  const bool ok = co_await std::move(removed);
  if (ok && self) removeGroup(group.groupId);
  co_return ok;
}

}  // namespace qorvi::module::watchlist
