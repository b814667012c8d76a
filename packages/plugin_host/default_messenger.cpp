#include "plugin_host/default_messenger.h"

namespace qorvi::host {

namespace {
BinaryMessenger*& slot() {
  static BinaryMessenger* messenger = nullptr;
  return messenger;
}
}  // namespace

void setDefaultMessenger(BinaryMessenger* messenger) { slot() = messenger; }

BinaryMessenger* defaultMessenger() { return slot(); }

}  // namespace qorvi::host
