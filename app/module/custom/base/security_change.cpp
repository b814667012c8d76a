#include "app/module/custom/base/security_change.h"

#include "app/quote/socket/socket_manager.h"
#include "async/completer.h"
#include "frame/next_frame.h"

namespace qorvi::module::custom {

// In a card window too: its registrations are relayed to the main window's registry.
void batchSecurityChange() { quote::SocketManager::shared().batchAction(); }

QCoro::Task<void> afterChangeFrame() {
  const async::Completer<void> framed;
  frame::afterNextFrame([framed] { framed.complete(); });
  co_await framed.future();
}

}  // namespace qorvi::module::custom
