// Formats one wheel's value with that wheel's part of the date format
// ("yyyy年" → "2024年", "dd" → "05", "MMM" → "Mar."), and splits a date format
// into its wheel parts.
#pragma once

#include "app/core/enums/component_enums.h"

#include <QString>
#include <QStringList>

namespace qorvi::ui {

class DateTimeFormatter final {
public:
  DateTimeFormatter() = delete;

  [[nodiscard]] static QString formatDateTime(int value, const QString& format,
                                              core::DateTimePickerLocale locale = core::DateTimePickerLocale::en_us);
  // "yyyy年,M月|d日" → "yyyy年", "M月", "d日": split at every run of | , - . / _ :
  // and space.
  [[nodiscard]] static QStringList splitDateFormat(const QString& format);
};

}  // namespace qorvi::ui
