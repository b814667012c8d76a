// The share channels the share dialog offers, in its order, and their names.
#pragma once

#include "share/share.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace qorvi::config {

class ShareConfig final {
public:
  ShareConfig() = delete;

  // Of the channels the machine offers, the first of each of "wx_session",
  // "wx_timeline", "whatsapp" and "system", in this order; no other id.
  // Fails when the platform query fails.
  [[nodiscard]] static QCoro::Task<share::ChannelsResult> getSupportChannel();
  // The localised name of a channel; none for an unknown id.
  [[nodiscard]] static std::optional<QString> title(const QString& channelId);
};

}  // namespace qorvi::config
