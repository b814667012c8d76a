#include "statistic/ping_interceptor.h"

namespace qorvi::statistic {

namespace {

bool namesLostPing(const Json& holder) {
  if (!holder.is_object()) {
    return false;
  }
  const auto it = holder.find("stack");
  if (it == holder.end() || !it->is_string()) {
    return false;
  }
  const std::string& stack = it->get_ref<const std::string&>();
  return stack.find(kPushKeepAlivePingStep) != std::string::npos &&
         stack.find(kPushConnectionSendStep) != std::string::npos;
}

}  // namespace

bool PingInterceptor::isReport(const Json& record) {
  // The record's own "stack", or its detail's (an exception record keeps it there).
  if (namesLostPing(record)) {
    return false;
  }
  const auto detail = record.is_object() ? record.find("detail") : record.end();
  return !(detail != record.end() && namesLostPing(*detail));
}

}  // namespace qorvi::statistic
