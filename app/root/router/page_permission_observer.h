// Market pages whose quotes depend on fresh permissions: opening one asks the
// permission manager to fetch them again (PermissionFetchEvent).
#pragma once

#include "navigator/navigator_observer.h"

#include <QSet>
#include <QStringList>

namespace qorvi::config {

class PagePermissionObserver final : public navigator::NavigatorObserver {
public:
  PagePermissionObserver();

  // The full route paths, in the order they were listed.
  [[nodiscard]] const QStringList& routes() const { return _routes; }

  // Only a push of a listed route fires; pops, removals and replacements do not.
  void didPush(const navigator::RoutePtr& route, const navigator::RoutePtr& previous) override;

private:
  QStringList _routes;
  QSet<QString> _lookup;
};

}  // namespace qorvi::config
