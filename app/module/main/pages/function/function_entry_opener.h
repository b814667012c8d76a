// A click on a function centre entry: opens its target, then reports the
// click with the entry's title. A target that fails at once (a link nobody
// takes, an address of another scheme) is logged and reports nothing; a
// target that fails later (the system browser refusing) was reported.
#pragma once

#include "app/module/utils/base/jump_to_target.h"
#include "dynamic_config/trade_entry_new.h"

namespace qorvi::module::main {

struct FunctionEntryOpener {
  // True when the click was reported.
  static bool open(const dynamic_config::EntryItem& entry, const QString& title, UrlOpener browser = &launchUrl);
};

}  // namespace qorvi::module::main
