// Whole pages of other modules the gallery opens, each in a window of its own
// the size of the tab layout's content: a feature module reaches no other, so
// the composition root adds them (the market page, until the tab layout's
// navigation bar hosts it).
#pragma once

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace qorvi::module::example {

struct GalleryHostedPage {
  QString title;
  // Null when the page is not available (its module did not register it).
  std::function<QWidget*(QWidget* parent)> build;
};

class GalleryHostedPages final {
public:
  // A page of the same title is replaced.
  static void add(QString title, std::function<QWidget*(QWidget* parent)> build);
  static void remove(const QString& title);
  [[nodiscard]] static const std::vector<GalleryHostedPage>& all();

  // Opens the page titled `title` in a new window over `anchor`'s window;
  // null when no such page is added or it builds nothing.
  static QWidget* open(const QString& title, QWidget* anchor);
};

// One button per added page, read when the gallery is built.
[[nodiscard]] QWidget* hostedPagesSection();

}  // namespace qorvi::module::example
