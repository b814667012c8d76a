#include "app/widgets/permission/permission_change_detector.h"

#include "async/lifetime.h"
#include "async/spawn.h"

#include <QVBoxLayout>

namespace qorvi::ui {

PermissionChangeDetector::PermissionChangeDetector(QWidget* child, OnPermissionChanged onPermissionChanged,
                                                   QWidget* parent, providers::PermissionManager* manager)
    : QWidget(parent),
      _child(child),
      _onPermissionChanged(std::move(onPermissionChanged)),
      _manager(manager ? manager : &providers::PermissionManager::shared()) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (child) layout->addWidget(child);
  connect(_manager, &state::ChangeNotifier::changed, this, &PermissionChangeDetector::onManagerChanged);
}

void PermissionChangeDetector::onManagerChanged() {
  const providers::PermissionChangedFlags flags = _manager->getPermissionChangedFlags();
  if (!flags.any() || !_onPermissionChanged) return;
  async::spawn([this, flags, callback = _onPermissionChanged]() -> QCoro::Task<void> {
    const async::Alive alive = async::guard(this);
    QCoro::Task<void> reacting = callback(flags);
    co_await std::move(reacting);
    if (alive) update();
  });
}

}  // namespace qorvi::ui
