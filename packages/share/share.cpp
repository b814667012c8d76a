#include "share/share.h"

#include <QClipboard>
#include <QGuiApplication>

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

QCoro::Task<ShareResult> SharePlatform::shareUrl(ShareRequest) {
  co_return host::ChannelError{QStringLiteral("unimplemented"), QStringLiteral("no share service on this platform")};
}

QCoro::Task<ShareResult> SystemSharePlatform::shareUrl(ShareRequest request) {
  if (request.channelId != QStringLiteral("system")) {
    co_return host::ChannelError{kNotInstalledCode, QStringLiteral("%1 is not installed").arg(request.channelId)};
  }
  // A process without a GUI has no clipboard to put it on.
  QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
                              ? QGuiApplication::clipboard()
                              : nullptr;
  if (clipboard == nullptr) {
    co_return host::ChannelError{QStringLiteral("unavailable"), QStringLiteral("no clipboard")};
  }
  clipboard->setText(request.url);
  co_return Json(true);
}

QCoro::Task<ShareResult> Share::shareUrl(QString channelId, QString url, QString description, QByteArray thumbData,
                                         QString title) {
  const std::shared_ptr<SharePlatform> platform = SharePlatform::instance();
  // Named, not a temporary inside co_await: GCC 12 would destroy it twice.
  ShareRequest request{std::move(channelId), std::move(url), std::move(description), std::move(thumbData),
                       std::move(title)};
  QCoro::Task<ShareResult> sharing = platform->shareUrl(std::move(request));
  co_return co_await std::move(sharing);
}

QCoro::Task<ChannelsResult> Share::supportShareChannel() {
  const std::shared_ptr<SharePlatform> platform = SharePlatform::instance();
  co_return co_await platform->supportShareChannel();
}

}  // namespace qorvi::share
