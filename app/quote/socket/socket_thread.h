// The process's socket thread, where market sockets are read (see SocketLink).
#pragma once

namespace qorvi::quote {

// Links made after this call keep their socket on the owner's thread (true)
// or on the socket thread (false, the default): a measurement's baseline of
// the window thread reading its own sockets.
void setSocketsReadOnOwnerThread(bool on);

}  // namespace qorvi::quote
