// The requests a page started through the bridge and that are still under
// way, per browser controller, so that closing the page cancels them.
#pragma once

#include "app_core/request/cancel_token.h"

#include <unordered_map>
#include <vector>

namespace qorvi::webview {

class CancelTokenManager final {
public:
  static CancelTokenManager& instance();

  // `controller` names the page (its controller's address); never read.
  void add(const void* controller, const app_core::request::CancelToken& token);
  void remove(const void* controller, const app_core::request::CancelToken& token);
  // Cancels every token of the page, in the order added, and forgets the page.
  void cancelAll(const void* controller);
  [[nodiscard]] std::size_t pendingFor(const void* controller) const;

private:
  std::unordered_map<const void*, std::vector<app_core::request::CancelToken>> _tokens;
};

}  // namespace qorvi::webview
