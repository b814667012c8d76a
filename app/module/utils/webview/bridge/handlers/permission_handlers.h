// The bridge command that asks for a device permission for a page.
#pragma once

namespace qorvi::webview {

// request_permission.
void registerPermissionHandlers();

}  // namespace qorvi::webview
