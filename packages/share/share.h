// Asks the machine which share channels it offers. This desktop build has no
// messaging apps to hand a link to: its house platform offers "system" only.
#pragma once

#include "expected/expected.h"
#include "plugin_host/channel_result.h"
#include "share/channel_info.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <memory>

namespace qorvi::share {

using ChannelsResult = Expected<QList<ChannelInfo>, host::ChannelError>;

class SharePlatform {
public:
  virtual ~SharePlatform() = default;
  // The channels in the platform's order, or the platform's failure.
  [[nodiscard]] virtual QCoro::Task<ChannelsResult> supportShareChannel() = 0;

  // SystemSharePlatform unless something else was put in place.
  [[nodiscard]] static std::shared_ptr<SharePlatform> instance();
  // Replaces the instance; null goes back to the default.
  static void setInstance(std::shared_ptr<SharePlatform> platform);
};

// The house platform of this build: the desktop's own way of passing a link on.
class SystemSharePlatform final : public SharePlatform {
public:
  [[nodiscard]] QCoro::Task<ChannelsResult> supportShareChannel() override;
};

class Share final {
public:
  Share() = delete;
  [[nodiscard]] static QCoro::Task<ChannelsResult> supportShareChannel();
};

}  // namespace qorvi::share
