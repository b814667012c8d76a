// The picker's texts per locale: the title buttons and the month and weekday
// names, with the fallbacks to the English set.
#pragma once

#include "app/core/enums/component_enums.h"

#include <QString>
#include <QStringList>

namespace qorvi::ui {

class DatePickerI18n final {
public:
  DatePickerI18n() = delete;

  [[nodiscard]] static QString getLocaleDone(core::DateTimePickerLocale locale);
  [[nodiscard]] static QString getLocaleCancel(core::DateTimePickerLocale locale);
  // Full names (January …), or the short ones (Jan. …) when `isFull` is false.
  [[nodiscard]] static QStringList getLocaleMonths(core::DateTimePickerLocale locale, bool isFull = true);
  // Monday first.
  [[nodiscard]] static QStringList getLocaleWeeks(core::DateTimePickerLocale locale, bool isFull = true);
};

}  // namespace qorvi::ui
