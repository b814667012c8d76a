// The bridge commands that reach the network or the disk for a page:
// "request", "open_token", "check_openToken", "file_save" and the two
// downloads. Registered once per engine, before its first browser.
#pragma once

namespace qorvi {

void bindBridgeRequestCommands();

}  // namespace qorvi
