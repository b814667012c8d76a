// A screen made of loadable parts: loadData reloads every part that is there
// now, together with the screen's own extra loads, and answers whether none
// of them failed.
//
// - A key whose part has gone (or never came) contributes nothing; no loads at
//   all answer true.
// - All loads run side by side and are all waited for; one that throws makes
//   the whole throw that error, after the others have ended.
// - Nothing of the screen is touched after the loads started, so a screen
//   closed meanwhile is safe.
#pragma once

#include "app/core/base/loadable_mixin.h"

#include <QCoro/QCoroTask>
#include <vector>

namespace qorvi::base {

class HasLoadableChildrenMixin {
public:
  virtual ~HasLoadableChildrenMixin() = default;

  // The parts, in the order their loads start.
  [[nodiscard]] virtual std::vector<LoadableKey> loadableKeys() const = 0;
  // Loads already started that belong to the same refresh (none by default).
  [[nodiscard]] virtual std::vector<QCoro::Task<bool>> extraLoadables() { return {}; }

  QCoro::Task<bool> loadData();
  // The same for the given parts and loads.
  QCoro::Task<bool> loadDataByKeys(std::vector<LoadableKey> keys, std::vector<QCoro::Task<bool>> extra = {});

  // The work itself, tied to no screen.
  static QCoro::Task<bool> loadAll(std::vector<LoadableKey> keys, std::vector<QCoro::Task<bool>> extra);
};

}  // namespace qorvi::base
