#include "app/module/utils/news_info/info_window.h"

#include "async/spawn.h"

#include <QUrl>

namespace qorvi::module::news_info {

namespace {

InfoWindowOpener& testOpener() {
  static InfoWindowOpener opener;
  return opener;
}

}  // namespace

std::optional<QString> infoPathSegment(const QString& id) {
  if (id.isEmpty() || id == QLatin1String(".") || id == QLatin1String("..")) return std::nullopt;
  // "." is encoded too: "%2E" cannot make a dot segment out of a longer id.
  return QString::fromLatin1(QUrl::toPercentEncoding(id, QByteArray(), QByteArrayLiteral(".")));
}

QString infoQueryValue(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

std::optional<QString> newsUrl(const QString& base, const QString& id) {
  const std::optional<QString> segment = infoPathSegment(id);
  if (!segment) return std::nullopt;
  return base + QStringLiteral("/news/") + *segment;
}

std::optional<QString> noticeUrl(const QString& base, const QString& noticeId, const QString& title,
                                 const QString& typeName, const QString& time, const QString& symbol) {
  const std::optional<QString> segment = infoPathSegment(noticeId);
  if (!segment) return std::nullopt;
  return base + QStringLiteral("/notice/") + *segment + QStringLiteral("?title=") + infoQueryValue(title) +
         QStringLiteral("&source=") + infoQueryValue(typeName) + QStringLiteral("&time=") + infoQueryValue(time) +
         QStringLiteral("&assetId=") + infoQueryValue(symbol);
}

QString reportUrl(const QString& base, const QString& date, const QString& symbol) {
  return base + QStringLiteral("/report/?pubTime=") + infoQueryValue(date) + QStringLiteral("&assetId=") +
         infoQueryValue(symbol);
}

QString infoWindowTitle(const QString& displayName, const QString& symbol, const QString& title) {
  return displayName + QStringLiteral("(") + symbol + QStringLiteral(")-") + title;
}

void openInfoWindow(const QString& url, const QString& title, bool resizable) {
  InfoWindow window{kInfoWindowSize, url, url, {}};
  window.options.canChangeTitle = false;
  window.options.title = title;
  if (!resizable) window.options.canResize = false;
  if (testOpener()) {
    testOpener()(window);
    return;
  }
  const auto created = webview::DesktopWebViewWindow::create(window.size, window.url, window.tag, window.options);
  async::spawn(created->open());
}

void setInfoWindowOpenerForTesting(InfoWindowOpener opener) { testOpener() = std::move(opener); }

}  // namespace qorvi::module::news_info
