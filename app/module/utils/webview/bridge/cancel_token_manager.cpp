#include "app/module/utils/webview/bridge/cancel_token_manager.h"

#include <algorithm>

namespace qorvi::webview {

CancelTokenManager& CancelTokenManager::instance() {
  static CancelTokenManager manager;
  return manager;
}

void CancelTokenManager::add(const void* controller, const app_core::request::CancelToken& token) {
  if (!controller || !token.isValid()) return;
  _tokens[controller].push_back(token);
}

void CancelTokenManager::remove(const void* controller, const app_core::request::CancelToken& token) {
  const auto it = _tokens.find(controller);
  if (it == _tokens.end()) return;
  auto& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), token), list.end());
  if (list.empty()) _tokens.erase(it);
}

void CancelTokenManager::cancelAll(const void* controller) {
  const auto it = _tokens.find(controller);
  if (it == _tokens.end()) return;
  // Taken out first: a cancellation callback may add or remove tokens.
  std::vector<app_core::request::CancelToken> list = std::move(it->second);
  _tokens.erase(it);
  for (app_core::request::CancelToken& token : list) token.cancel(QStringLiteral("page closed"));
}

std::size_t CancelTokenManager::pendingFor(const void* controller) const {
  const auto it = _tokens.find(controller);
  return it == _tokens.end() ? 0 : it->second.size();
}

}  // namespace qorvi::webview
