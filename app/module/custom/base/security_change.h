// A card about to change the security it shows, and with it its link group:
// the subscription changes of every card that follows (old parts let go of,
// new ones made, registrations moved in place) reach the market sockets
// netted, as one update per market, command and direction.
#pragma once

#include <QCoro/QCoroTask>

namespace qorvi::module::custom {

void batchSecurityChange();

// Resumes after the frame that shows a security change: the change's
// fetches (their answers come later anyway) wait for it, so the frame that
// shows the new security from the quote cache is not held up by them.
QCoro::Task<void> afterChangeFrame();

}  // namespace qorvi::module::custom
