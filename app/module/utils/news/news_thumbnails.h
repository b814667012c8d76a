// The thumbnails of the news rows: fetched once through the image downloader
// (https only; anything else counts as broken without a request), decoded at
// the box's size and kept in the pixmap cache, so a row's paint only copies
// pixels. A row asks for its picture while it lays out; the list repaints the
// rows that show an address when `arrived` reports it.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>

class QPainter;

namespace qorvi::module::news {

class NewsThumbnails final : public QObject {
  Q_OBJECT

public:
  enum class State { loading, ready, broken };

  [[nodiscard]] static NewsThumbnails& shared();

  // Where the picture of `url` stands; starts its download the first time.
  State request(const QString& url);
  [[nodiscard]] State state(const QString& url) const;
  // The picture scaled down to fit `box` (device pixels at `dpr`); null
  // unless ready.
  [[nodiscard]] QPixmap picture(const QString& url, QSize box, qreal dpr) const;

  // The stand-in while it loads (`broken` false) or after it failed: a
  // picture frame with a magnifier, or torn, in `colour`.
  static void paintPlaceholderIcon(QPainter& painter, const QRectF& box, const QColor& colour, bool broken);

Q_SIGNALS:
  // The download of `url` ended (ready or broken).
  void arrived(const QString& url);

private:
  NewsThumbnails() = default;

  QHash<QString, QString> _files;  // address → cached file
  QSet<QString> _loading;
  QSet<QString> _broken;
};

}  // namespace qorvi::module::news
