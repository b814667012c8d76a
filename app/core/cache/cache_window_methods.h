// The caches' window methods of the group "main", answered by the main
// window for sub-windows, which never open the boxes themselves:
//   "setGlobalCacheInt" {"key", "value"}  stores the integer (read tolerantly);
//   "getValueFromUserCache" {"key"}       the user cache's text ("" when none);
//   "setUserCacheString" {"key", "value"} stores the text, answers once written.
// A write that fails fails the caller's call.
#pragma once

namespace qorvi::cache {

class GlobalCache;
class UserCache;

// At the main window's start-up.
void registerCacheWindowMethods();
// Against other caches (tests).
void registerCacheWindowMethods(GlobalCache& global, UserCache& user);

}  // namespace qorvi::cache
