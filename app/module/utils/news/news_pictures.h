// The small pictures of the news rows (calendar, check boxes), drawn from
// the application's SVG assets and kept per file, size, pixel ratio and
// theme, so a paint only copies pixels.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

class QWidget;

namespace qorvi::module::news {

// `path` may hold "[theme]" ("assets/images/[theme]/calendar.svg"); resolved
// for the theme of `context`. A missing file gives an empty pixmap.
[[nodiscard]] QPixmap newsPicture(const QString& path, QSize size, const QWidget& context);

}  // namespace qorvi::module::news
