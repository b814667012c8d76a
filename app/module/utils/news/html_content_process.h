// The clean-up of a 7×24 flash news's HTML before it is rendered: paragraph,
// div and section tags become line breaks, runs of breaks collapse (a run at
// the end goes), and a table is taken out of the paragraph around it.
#pragma once

#include <QString>

namespace qorvi::module::news {

// `hasTable`: the raw content holds "<table".
[[nodiscard]] QString htmlContentProcess(const QString& html, bool hasTable);

}  // namespace qorvi::module::news
