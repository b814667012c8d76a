#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/watchlist/dialogs/select_group_dialog.h"
#include "app/module/utils/watchlist/utils/watchlist_procedures.h"
#include "app/module/utils/watchlist/window/watchlist_window_methods.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/loading/qorv_loading.h"
#include "async/spawn.h"

namespace qorvi::module::watchlist {

bool WatchListProcedureExtension::acceptsMoveOrCopy(const WatchlistGroup& group, int sourceGroupId, bool hasStocks) {
  if (group.groupId == sourceGroupId) return false;
  if (group.isEmptyCustomGroup()) return true;
  return group.groupAsset == (hasStocks ? GroupAssetInfoEnum::stock : GroupAssetInfoEnum::fund);
}

QCoro::Task<std::optional<std::vector<WatchlistGroup>>> WatchListProcedureExtension::selectGroup(
    QWidget* context, QString title, std::function<bool(const WatchlistGroup&)> filter) {
  QCoro::Task<std::optional<std::vector<WatchlistGroup>>> shown =
      SelectGroupDialog::show(context, std::move(title), std::move(filter));
  co_return co_await std::move(shown);
}

QCoro::Task<bool> WatchListProcedureExtension::removeAssetsFromGroup(QWidget* context, QStringList assetIds,
                                                                     WatchlistGroup group) {
  std::optional<bool> removeAll;
  if (group.groupType == GroupType::custom) {
    QCoro::Task<std::optional<bool>> asked = WatchlistAssetRemoveDialog::show(context);
    removeAll = co_await std::move(asked);
  } else {
    const l10n::L10n t{};
    QCoro::Task<std::optional<bool>> asked = showWatchlistConfirmDialog(
        context, {.title = t.self_tap_title_delete_stock(), .content = t.selfTab_groupManageDialogFavorDeleteConfirm()});
    removeAll = co_await std::move(asked);
  }
  if (!removeAll) co_return false;
  QCoro::Task<bool> removed =
      removeWatchlist(context, std::move(assetIds), {.group = group, .isRemoveAll = *removeAll, .showToast = true});
  co_return co_await std::move(removed);
}

QCoro::Task<bool> WatchListProcedureExtension::moveAssets(QWidget* context, QStringList assetIds, WatchlistGroup source) {
  const bool hasStocks = core::SymbolUtils::isAnyStock(assetIds);
  const int sourceId = source.groupId;
  QCoro::Task<std::optional<std::vector<WatchlistGroup>>> chosen =
      selectGroup(context, l10n::L10n{}.selfTab_groupManageDialogSelectGroup(),
                  [sourceId, hasStocks](const WatchlistGroup& g) { return acceptsMoveOrCopy(g, sourceId, hasStocks); });
  const std::optional<std::vector<WatchlistGroup>> targets = co_await std::move(chosen);
  if (!targets) co_return false;
  QList<int> targetIds;
  for (const WatchlistGroup& g : *targets) targetIds.append(g.groupId);
  QCoro::Task<bool> moved = WatchlistWindowMethods::moveAssets(assetIds, sourceId, targetIds);
  const bool ok = co_await std::move(moved);
  if (ok) async::spawn(WatchlistWindowMethods::moveAssetsFromGroup(assetIds, source, *targets));
  co_return ok;
}

QCoro::Task<bool> WatchListProcedureExtension::copyAssets(QWidget* context, QStringList assetIds, int sourceGroupId) {
  const bool hasStocks = core::SymbolUtils::isAnyStock(assetIds);
  QCoro::Task<std::optional<std::vector<WatchlistGroup>>> chosen = selectGroup(
      context, l10n::L10n{}.selfTab_groupManageDialogSelectGroup(),
      [sourceGroupId, hasStocks](const WatchlistGroup& g) { return acceptsMoveOrCopy(g, sourceGroupId, hasStocks); });
  const std::optional<std::vector<WatchlistGroup>> targets = co_await std::move(chosen);
  if (!targets) co_return false;
  QCoro::Task<bool> added = addWatchlist(context, std::move(assetIds), {.groups = *targets, .justCopy = true});
  co_return co_await std::move(added);
}

QCoro::Task<bool> WatchListProcedureExtension::removeGroup(QWidget* context, WatchlistGroup group) {
  const l10n::L10n t{};
  const int groupId = group.groupId;
  const QString deleting = t.selfTab_groupManageDialogDeleting();
  QCoro::Task<std::optional<bool>> asked = showWatchlistConfirmDialog(
      context, {.title = t.selfTab_group_delete(),
                .content = t.selfTab_groupManageDialogGroupDeleteConfirm(),
                .confirm = [groupId, deleting]() -> QCoro::Task<bool> {
                  ui::QORVLoading::show({.status = deleting});
                  bool ok = false;
                  try {
                    QCoro::Task<bool> removed = WatchlistWindowMethods::removeGroup(groupId);
                    ok = co_await std::move(removed);
                  } catch (...) {
                    ok = false;
                  }
                  ui::QORVLoading::dismiss();
                  co_return ok;
                }});
  const std::optional<bool> answer = co_await std::move(asked);
  co_return answer.value_or(false);
}

QCoro::Task<bool> WatchListProcedureExtension::updateAssets(QStringList assetIds, WatchlistGroup group) {
  QCoro::Task<bool> saved = WatchlistWindowMethods::updateAssetsInGroup(assetIds, group);
  const bool ok = co_await std::move(saved);
  if (ok) async::spawn(WatchlistWindowMethods::updateAssetsInGroupManage(assetIds, group));
  co_return ok;
}

}  // namespace qorvi::module::watchlist
