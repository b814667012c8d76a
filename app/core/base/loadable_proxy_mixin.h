// A part that stands for another loadable part (named by a key in its
// configuration) and reloads it: no key answers false, a key whose part is not
// there answers true, otherwise the part's own answer.
#pragma once

#include "app/core/base/loadable_mixin.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace qorvi::base {

class LoadableProxyMixin : public LoadableMixin {
public:
  [[nodiscard]] virtual std::optional<LoadableKey> proxiedKey() const = 0;

  QCoro::Task<bool> loadData() override;

  // The work itself, tied to no widget.
  static QCoro::Task<bool> loadThrough(std::optional<LoadableKey> key);
};

}  // namespace qorvi::base
