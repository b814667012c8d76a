// Bridge commands of the display state and the page's own output: theme,
// language, rise/fall colours, log lines and information toasts.
#pragma once

namespace qorvi::webview {

// theme_mode, lang_mode, raise_color_reverse, log, toast_message.
void registerDisplayHandlers();

}  // namespace qorvi::webview
