#include "app/module/custom/base/refresh_after_rights.h"

#include "app/module/custom/base/base_card_view_model.h"
#include "app/providers/permission/permission_manager.h"

namespace qorvi::module::custom {

QCoro::Task<void> refreshAfterRights(QPointer<CardViewModel> card, providers::PermissionManager& permissions) {
  QCoro::Task<bool> fetching = permissions.fetchPermission();
  co_await std::move(fetching);
  if (!card || card->isDisposedCard()) co_return;
  QCoro::Task<void> refreshing = card->CardViewModel::refresh();
  co_await std::move(refreshing);
}

}  // namespace qorvi::module::custom
