// The process's one platform object of a kind: the one put in place (tests
// do), or else its channel implementation on the engine's default messenger,
// made at first use.
#pragma once

#include "plugin_host/default_messenger.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace qorvi::native_bridge::detail {

// Asking before App's entry has set the messenger is a bug: it throws,
// naming `what` was asked for.
template <class Platform, class Channel>
std::shared_ptr<Platform> platformIn(std::shared_ptr<Platform>& slot, const char* what) {
  if (!slot) {
    host::BinaryMessenger* messenger = host::defaultMessenger();
    if (messenger == nullptr) {
      throw std::logic_error(std::string(what) + " asked for before the engine's messenger exists");
    }
    slot = std::make_shared<Channel>(*messenger);
  }
  return slot;
}

}  // namespace qorvi::native_bridge::detail
