// One share channel the machine offers ("wx_session", "wx_timeline",
// "whatsapp", "twitter", "system").
#pragma once

#include "json/json.h"

#include <QString>
#include <optional>

namespace qorvi::share {

struct ChannelInfo final {
  // Empty when the platform sent none.
  QString channelId;
  // As the platform describes it; not shown.
  QString description;

  // {"channelId": text, "description": text}; a missing member reads as empty,
  // a number or flag as its text.
  [[nodiscard]] static ChannelInfo fromMap(const Json& map);
  // The channel's picture, by id; none for an id without one.
  [[nodiscard]] std::optional<QString> icon() const;

  friend bool operator==(const ChannelInfo&, const ChannelInfo&) = default;
};

}  // namespace qorvi::share
