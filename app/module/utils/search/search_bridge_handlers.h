// The search's bridge command: "focus_transform" ["GET" | anything else],
// sent by a page of the embedded browser when one of its inputs takes or
// gives up the keyboard focus; while a page holds it, type-to-search takes
// no keystroke. Answers {"status": 1, "message": "Success"}.
#pragma once

namespace qorvi::module::search {

// In every engine, with the other bridge commands.
void registerSearchBridgeHandlers();

}  // namespace qorvi::module::search
