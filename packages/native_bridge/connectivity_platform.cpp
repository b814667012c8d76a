#include "native_bridge/connectivity_platform.h"

#include "native_bridge/platform_slot_p.h"
#include "plugin_host/method_channel.h"

namespace qorvi::native_bridge {

namespace {
std::shared_ptr<ConnectivityPlatform>& connectivitySlot() {
  // Lives as long as the engine: a channel platform must not be destroyed at
  // exit, after the engine's messenger has gone.
  static auto* platform = new std::shared_ptr<ConnectivityPlatform>();
  return *platform;
}
}  // namespace

std::shared_ptr<ConnectivityPlatform> ConnectivityPlatform::instance() {
  return detail::platformIn<ConnectivityPlatform, MethodChannelConnectivity>(connectivitySlot(), "connectivity");
}

void ConnectivityPlatform::setInstance(std::shared_ptr<ConnectivityPlatform> platform) {
  connectivitySlot() = std::move(platform);
}

MethodChannelConnectivity::MethodChannelConnectivity(host::BinaryMessenger& messenger)
    : _check(std::make_unique<host::MethodChannel>(messenger, QStringLiteral("connectivity"))),
      _status(std::make_unique<host::MethodChannel>(messenger, QStringLiteral("connectivity_status"))) {
  _status->setMethodCallHandler([this](const host::MethodCall& call, const host::MethodResult& result) {
    if (call.method != u"onChanged") {
      result.notImplemented();
      return;
    }
    result.success();
    _changes.add(reportFromJson(call.arguments));
  });
}

MethodChannelConnectivity::~MethodChannelConnectivity() { _status->setMethodCallHandler({}); }

QCoro::Task<PlatformResult<ReachabilityReport>> MethodChannelConnectivity::checkConnectivity() {
  const QString method = QStringLiteral("check");
  const host::MethodReply reply = co_await _check->invoke(method);
  if (auto error = host::channelErrorOf(reply, _check->name(), method)) {
    co_return *error;
  }
  co_return reportFromJson(reply.value);
}

}  // namespace qorvi::native_bridge
