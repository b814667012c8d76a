#include "app/core/window/w_method_group.h"

#include "app/core/window/window_manager.h"

namespace qorvi::window {

WMethodGroup::~WMethodGroup() = default;

QCoro::Task<QList<qint64>> WMethodGroup::getOthersWindowId() {
  WindowManager& manager = WindowManager::instance();
  if (!manager.isSubWindow()) {
    co_return manager.readySubWindowIds();
  }
  const qint64 self = manager.currentWindowId();
  QList<qint64> others{kMainWindowId};
  const QList<qint64> live = co_await manager.channel().subWindowIds();
  for (qint64 id : live) {
    if (id != self) {
      others << id;
    }
  }
  co_return others;
}

QCoro::Task<Json> FunctionMethodGroup::onCall(qint64 fromWindowId, QString name, Json data) {
  const auto it = _methods.find(name);
  if (it == _methods.end()) {
    co_return Json();
  }
  const Method method = it->second;
  QCoro::Task<Json> answer = method(fromWindowId, std::move(data));
  co_return co_await std::move(answer);
}

}  // namespace qorvi::window
