// File names that come from outside (a web page, a bridge call, a server's
// configuration) before they are suggested or written.
#pragma once

#include <QString>

namespace qorvi::utils {

// The base name only: no folders ("/" or "\"), no climb (".." becomes "."),
// no leading dots, no control or format characters, no surrounding blanks,
// at most `maxLength` characters (never half a surrogate pair); "" when
// nothing is left. "../../.bashrc" gives "bashrc".
[[nodiscard]] QString safeBaseName(const QString& name, int maxLength = 120);

}  // namespace qorvi::utils
