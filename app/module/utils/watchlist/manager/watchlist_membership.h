// The table rows' watchlist mark over the engine's manager.
#pragma once

#include "app/widgets/table/table_elements.h"

namespace qorvi::module::watchlist {

class WatchlistManagerMembership final : public table::WatchlistMembership {
  Q_OBJECT

public:
  explicit WatchlistManagerMembership(QObject* parent = nullptr);
  [[nodiscard]] bool contains(const QString& symbol) const override;

private:
  mutable bool _connected = false;
};

}  // namespace qorvi::module::watchlist
