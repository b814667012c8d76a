// The web windows the news, announcement and research rows open: the
// addresses (every value percent-encoded, the ids as one path segment), the
// titles, and the opener (a DesktopWebViewWindow of 700 × 730 whose tag is
// its address and whose page cannot change the title). Tests put their own
// opener in place.
#pragma once

#include "app/module/utils/webview/desktop_web_view_window.h"

#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

namespace qorvi::module::news_info {

struct InfoWindow {
  QSizeF size;
  QString url;
  QString tag;
  webview::DesktopWebViewWindow::Options options;
};

inline constexpr QSizeF kInfoWindowSize{700, 730};

// One path segment: every character but letters, digits, "-", "_", "~"
// encoded. Nothing for an empty id or a dot segment ("." or ".."), which no
// encoding keeps from naming another page.
[[nodiscard]] std::optional<QString> infoPathSegment(const QString& id);
// A query value: every character but letters, digits, "-", "_", ".", "~".
[[nodiscard]] QString infoQueryValue(const QString& value);

[[nodiscard]] std::optional<QString> newsUrl(const QString& base, const QString& id);
[[nodiscard]] std::optional<QString> noticeUrl(const QString& base, const QString& noticeId, const QString& title,
                                               const QString& typeName, const QString& time, const QString& symbol);
[[nodiscard]] QString reportUrl(const QString& base, const QString& date, const QString& symbol);
// display name + "(" + symbol + ")-" + title.
[[nodiscard]] QString infoWindowTitle(const QString& displayName, const QString& symbol, const QString& title);

// Opens the window (or hands it to the test opener).
void openInfoWindow(const QString& url, const QString& title, bool resizable);

using InfoWindowOpener = std::function<void(const InfoWindow&)>;
// Empty: the real windows again.
void setInfoWindowOpenerForTesting(InfoWindowOpener opener);

}  // namespace qorvi::module::news_info
