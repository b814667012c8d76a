// Date getters of the time-stamped quote models. A model mixes this in with
// itself as the parameter and offers `time` and `date` members holding ISO 8601
// texts (QString or std::optional<QString>).
#pragma once

#include "app/core/utils/date_time_utils.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace qorvi::core {

namespace detail {

inline std::optional<QDateTime> readModelDate(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  return parseIso8601(text);
}

inline std::optional<QDateTime> readModelDate(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  return readModelDate(*text);
}

}  // namespace detail

template <typename Model>
class ModelDateTime {
public:
  // The model's `time` read as ISO 8601; nothing when missing, empty or unreadable.
  [[nodiscard]] std::optional<QDateTime> dateTime() const { return detail::readModelDate(model().time); }
  [[nodiscard]] std::optional<QDateTime> getTime() const { return detail::readModelDate(model().time); }
  // The model's `date` read the same way.
  [[nodiscard]] std::optional<QDateTime> getDate() const { return detail::readModelDate(model().date); }

private:
  [[nodiscard]] const Model& model() const { return static_cast<const Model&>(*this); }
};

}  // namespace qorvi::core
