// What the main window hands each sub-window with its description, so that a
// sub-window never opens the deployment settings file: the settings with only
// the secrets a sub-window uses ("keySalt" and "messageSalt" for the X-Sign of
// its own downloads, the broker's public "passwordPublicKey" for a trade
// password typed there). Its broker requests, market data, push channel and
// statistics go through the main window, so every other secret stays there.
#pragma once

#include "json/json.h"

#include <QStringList>

namespace qorvi::window {

// The member of a window description that carries the hand-over.
inline constexpr const char* kHandOverKey = "handOver";

// The description with this process's hand-over added (main window).
[[nodiscard]] Json withHandOver(Json description);

// Sub-window, before anything reads the deployment settings: installs the
// settings handed over in the description (the sub-window entry's third
// argument) and returns the arguments with the hand-over taken out. A
// description without one (or with a broken one) leaves the built-in
// defaults, which hold no secret; the file is never read.
[[nodiscard]] QStringList takeHandOver(QStringList arguments);

}  // namespace qorvi::window
