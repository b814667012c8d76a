// The held ticks of a list as the rows of a GridView: one painted column, the
// row's element made when the row is first laid out and kept with its tick,
// the tick key as the row's identity.
#pragma once

#include "app/module/utils/ticks/tick_list.h"
#include "app/widgets/table/grid_model.h"

#include <functional>
#include <memory>

namespace qorvi::module::ticks {

class TickRowsModel final : public table::GridModel {
public:
  using MakeRow = std::function<std::shared_ptr<const table::CellElement>(const quote::TradeModel&)>;

  TickRowsModel(const TickList& list, MakeRow make) : _list(list), _make(std::move(make)) {}
  void setMakeRow(MakeRow make) { _make = std::move(make); }

  [[nodiscard]] int rowCount() const override { return _list.size(); }
  void cell(int row, int, table::GridCell& out) const override {
    const auto& entry = _list.at(row);
    if (!entry.element) entry.element = _make(entry.tick);
    out.kind = table::GridCell::Kind::element;
    out.element = entry.element;
  }
  [[nodiscard]] QString rowIdentity(int row) const override { return _list.at(row).key; }

private:
  const TickList& _list;
  MakeRow _make;
};

}  // namespace qorvi::module::ticks
