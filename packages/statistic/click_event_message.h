// One counted user action. The page, element and key texts come from the
// event tables (or from an entry's remote configuration) and reach the
// statistics server as they are.
#pragma once

#include "expected/expected.h"
#include "statistic/message.h"

#include <QString>
#include <optional>

namespace qorvi::statistic {

// What a report operation answers: nothing, or why the record was not taken.
using ReportResult = Expected<void, QString>;

class ClickEventMessage final : public Message {
public:
  ClickEventMessage() = default;
  ClickEventMessage(QString page, QString element, QString key, std::optional<QString> description = std::nullopt,
                    std::optional<Json> extra = std::nullopt);

  [[nodiscard]] const QString& page() const noexcept { return _page; }
  [[nodiscard]] const QString& element() const noexcept { return _element; }
  [[nodiscard]] const QString& key() const noexcept { return _key; }
  [[nodiscard]] const std::optional<QString>& description() const noexcept { return _description; }
  // An object when present.
  [[nodiscard]] const std::optional<Json>& extra() const noexcept { return _extra; }

  // "page", "element", "key", then "description" and "extra" when present.
  [[nodiscard]] Json toMap() const override;

  // The event an entry's configuration carries under "trackInfo". None unless
  // "page", "element" and "key" are texts: the map comes from the broker's
  // remote configuration, so anything else is skipped, never reported.
  [[nodiscard]] static std::optional<ClickEventMessage> fromJson(const Json& map);

  // To the current manager as a click; a given extra replaces the message's own.
  ReportResult report(const std::optional<Json>& extra = std::nullopt) const;

  friend bool operator==(const ClickEventMessage& a, const ClickEventMessage& b) {
    return a._page == b._page && a._element == b._element && a._key == b._key && a._description == b._description &&
           a._extra == b._extra;
  }

private:
  QString _page;
  QString _element;
  QString _key;
  std::optional<QString> _description;
  std::optional<Json> _extra;
};

// A named occurrence; its extra entries sit beside "name", not under a key.
class EventMessage final : public Message {
public:
  explicit EventMessage(QString name, std::optional<QString> description = std::nullopt, Json extra = Json::object());

  [[nodiscard]] const QString& name() const noexcept { return _name; }
  [[nodiscard]] Json toMap() const override;
  // To the current manager as an event.
  ReportResult report() const;

private:
  QString _name;
  std::optional<QString> _description;
  Json _extra;
};

}  // namespace qorvi::statistic
