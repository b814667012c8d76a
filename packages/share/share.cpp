#include "share/share.h"

namespace qorvi::share {

namespace {
std::shared_ptr<SharePlatform>& slot() {
  static std::shared_ptr<SharePlatform> platform;
  return platform;
}
}  // namespace

std::shared_ptr<SharePlatform> SharePlatform::instance() {
  if (!slot()) {
    slot() = std::make_shared<SystemSharePlatform>();
  }
  return slot();
}

void SharePlatform::setInstance(std::shared_ptr<SharePlatform> platform) { slot() = std::move(platform); }

QCoro::Task<ChannelsResult> SystemSharePlatform::supportShareChannel() {
  co_return QList<ChannelInfo>{ChannelInfo::fromMap({{"channelId", "system"}, {"description", "system"}})};
}

QCoro::Task<ChannelsResult> Share::supportShareChannel() {
  const std::shared_ptr<SharePlatform> platform = SharePlatform::instance();
  co_return co_await platform->supportShareChannel();
}

}  // namespace qorvi::share
