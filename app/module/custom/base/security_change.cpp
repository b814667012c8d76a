#include "app/module/custom/base/security_change.h"

#include "app/quote/socket/socket_manager.h"

namespace qorvi::module::custom {

// In a card window too: its registrations are relayed to the main window's registry.
void batchSecurityChange() { quote::SocketManager::shared().batchAction(); }

}  // namespace qorvi::module::custom
