// Asks the machine which share channels it offers. This desktop build has no
// messaging apps to hand a link to: its house platform offers "system" only.
#pragma once

#include "expected/expected.h"
#include "plugin_host/channel_result.h"
#include "share/channel_info.h"

#include <QCoro/QCoroTask>
#include <QByteArray>
#include <QList>
#include <memory>

namespace qorvi::share {

using ChannelsResult = Expected<QList<ChannelInfo>, host::ChannelError>;
// The platform's answer to a share, or its refusal ("-200": the target
// application is not installed).
using ShareResult = Expected<Json, host::ChannelError>;

// What is shared: the link with its title, description and thumbnail.
struct ShareRequest {
  QString channelId;
  QString url;
  QString description;
  QByteArray thumbData;
  QString title;
};

// The code of a refusal because the target application is not installed.
inline const QString kNotInstalledCode = QStringLiteral("-200");

class SharePlatform {
public:
  virtual ~SharePlatform() = default;
  // The channels in the platform's order, or the platform's failure.
  [[nodiscard]] virtual QCoro::Task<ChannelsResult> supportShareChannel() = 0;
  // Hands the link to the channel. A platform without sharing refuses with
  // the missing-implementation error.
  [[nodiscard]] virtual QCoro::Task<ShareResult> shareUrl(ShareRequest request);

  // SystemSharePlatform unless something else was put in place.
  [[nodiscard]] static std::shared_ptr<SharePlatform> instance();
  // Replaces the instance; null goes back to the default.
  static void setInstance(std::shared_ptr<SharePlatform> platform);
};

// The house platform of this build: the desktop's own way of passing a link on.
// Its "system" channel puts the address on the clipboard; any other
// channel's application is not installed here.
class SystemSharePlatform final : public SharePlatform {
public:
  [[nodiscard]] QCoro::Task<ChannelsResult> supportShareChannel() override;
  [[nodiscard]] QCoro::Task<ShareResult> shareUrl(ShareRequest request) override;
};

class Share final {
public:
  Share() = delete;
  [[nodiscard]] static QCoro::Task<ChannelsResult> supportShareChannel();
  // The channel id, the address, the description, the thumbnail and the title.
  [[nodiscard]] static QCoro::Task<ShareResult> shareUrl(QString channelId, QString url, QString description,
                                                         QByteArray thumbData, QString title);
};

}  // namespace qorvi::share
