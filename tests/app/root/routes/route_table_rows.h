// Every route the application's tables are meant to hold, in definition order,
// with the properties each row must have. A row whose page or action is not
// built yet is marked pending: it is not defined, and asking for it answers
// like an unknown path. Whoever builds the target defines the row at its
// place and drops its pending mark here.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace qorvi::config::test {

enum class RowKind { page, action };
enum class Args { map, mapOrNone, any };

struct RouteRow {
  QString module;  // "/main2"
  QString path;    // "/search"
  RowKind kind = RowKind::page;
  Args args = Args::any;
  bool instant = false;  // a page shown without a transition
  std::optional<QString> description;
  bool tradeLogin = false;
  bool userLogin = false;
  int rotate = 0;
  bool handle = false;
  bool development = false;
  bool pending = false;

  // The path the controller finds it under: "main2/search".
  [[nodiscard]] QString fullPath() const { return module.mid(1) + path; }
};

// The rows, module by module in the module list's order.
const std::vector<RouteRow>& routeRows();

}  // namespace qorvi::config::test
