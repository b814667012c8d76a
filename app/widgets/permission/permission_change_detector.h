// Shows its child unchanged and tells the owner when the level of a market
// group changed with the window's last permission fetch (the K-line slide bar
// reloads itself this way). A notification that changed no group (a reload
// from storage, a share from another window, the same answer again) is quiet.
#pragma once

#include "app/providers/permission/permission_manager.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace qorvi::ui {

class PermissionChangeDetector final : public QWidget {
  Q_OBJECT

public:
  using OnPermissionChanged = std::function<QCoro::Task<void>(providers::PermissionChangedFlags flags)>;

  // Listens to `manager` (this window's manager unless given) while it lives.
  PermissionChangeDetector(QWidget* child, OnPermissionChanged onPermissionChanged, QWidget* parent = nullptr,
                           providers::PermissionManager* manager = nullptr);

  [[nodiscard]] QWidget* child() const { return _child; }

private:
  void onManagerChanged();

  QPointer<QWidget> _child;
  OnPermissionChanged _onPermissionChanged;
  providers::PermissionManager* _manager;
};

}  // namespace qorvi::ui
