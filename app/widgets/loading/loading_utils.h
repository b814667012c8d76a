// Text helpers shared by the loading overlay and its toasts.
#pragma once

#include "app_theme/text_style.h"

#include <QString>

namespace qorvi::ui {

class LoadingUtils final {
public:
  LoadingUtils() = delete;

  // White, 14 px, regular, line height 1.5: the text of every toast box.
  [[nodiscard]] static theme::TextStyle textOfIconToast();
  // The text without its last character when that one is a punctuation mark
  // or a symbol, so a toast never ends in "。" or "!"; "" stays "".
  [[nodiscard]] static QString removeLastPunctuation(const QString& text);
};

}  // namespace qorvi::ui
