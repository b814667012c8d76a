// A card about to change the security it shows, and with it its link group:
// the subscription changes of every card that follows (old parts let go of,
// new ones made, registrations moved in place) reach the market sockets
// netted, as one update per market, command and direction.
#pragma once

namespace qorvi::module::custom {

void batchSecurityChange();

}  // namespace qorvi::module::custom
