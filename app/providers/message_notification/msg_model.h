// Pushed messages: their kind, a message, and a revocation. Pushes come over
// plain TCP from outside, so decoding checks every field's type and fails
// the whole message rather than guess.
#pragma once

#include "json/json.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace qorvi::providers {

// Positions 0-5 are fixed.
enum class MsgType {
  unknown,
  system_notification,
  account_notification,
  popularized_notification,
  config_notification,
  document_notification,
};

// Exact, case-sensitive; "ALLOTMENT" and "NOTIFICATION" are account notices.
[[nodiscard]] MsgType msgTypeFromString(const std::optional<QString>& text);
[[nodiscard]] QString msgTypeName(MsgType type);

struct MsgModel {
  QDateTime time;
  QString id;
  MsgType type = MsgType::unknown;
  std::optional<QString> title;
  std::optional<QString> content;
  std::optional<QString> url;
  std::optional<Json> extras;
  bool bannerVisible = true;

  // "time" (integer milliseconds) is required; "id" becomes its text form
  // ("null" when absent); a present "type", "title", "content" or "url" that
  // is not a text, or "extras" that is not a map, fails. Throws FormatException.
  [[nodiscard]] static MsgModel fromJson(const Json& json);
  // Parses the text first; text that is not JSON, or not an object, fails.
  [[nodiscard]] static MsgModel fromText(const QString& text);
  // The construction time, id "-1", unknown, nothing else.
  [[nodiscard]] static MsgModel placeholder();
  // The same message, banner closed.
  [[nodiscard]] MsgModel copyWith() const;

  friend bool operator==(const MsgModel&, const MsgModel&) = default;
};

struct RevokeMessage {
  QStringList ids;
  std::optional<QString> messageCode;

  // Never fails: anything that does not decode is a revocation with no ids.
  [[nodiscard]] static RevokeMessage fromText(const QString& text);
  // Throws FormatException for a "messageCode" that is not a text.
  [[nodiscard]] static RevokeMessage fromJson(const Json& json);
  [[nodiscard]] QString toString() const;

  friend bool operator==(const RevokeMessage&, const RevokeMessage&) = default;
};

}  // namespace qorvi::providers
