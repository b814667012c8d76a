// One entry of the 7×24 time line: a hollow circle and the "HH:mm" time,
// then the cleaned HTML of the flash news in a box whose dashed left edge
// runs through the circles, entry after entry. The HTML is laid out once per
// width, theme and content; it loads nothing (no file, no network: pictures
// are dropped) and its links do nothing.
#pragma once

#include "app/module/utils/news/all_days_item.h"
#include "app/widgets/sticky_list/sticky_list_item.h"

#include <QFont>
#include <QPointer>
#include <QTextDocument>
#include <memory>

class QWidget;

namespace qorvi::module::news {

// A rich-text document that never fetches a resource.
class OfflineTextDocument final : public QTextDocument {
public:
  using QTextDocument::QTextDocument;

  // Resources asked for so far (always refused).
  [[nodiscard]] int refusedResources() const { return _refused; }

protected:
  QVariant loadResource(int type, const QUrl& name) override;

private:
  int _refused = 0;
};

class FlashNewsItem final : public ui::StickyListItem {
public:
  // `list` is the widget the item is painted on (theme, font).
  FlashNewsItem(AllDaysItem item, const QWidget* list);
  ~FlashNewsItem() override;

  [[nodiscard]] const AllDaysItem& item() const { return _item; }
  void setItem(AllDaysItem item);
  // The HTML the entry renders (after the clean-up).
  [[nodiscard]] const QString& html() const { return _html; }
  [[nodiscard]] const OfflineTextDocument* document() const;

  void paint(QPainter& painter, const QRectF& rect, const ui::StickyListPaintContext& context) const override;

  // The style sheet of the content for the theme of `list`.
  [[nodiscard]] static QString styleSheet(const QWidget* list);
  // `content` ready for the document: cleaned, pictures removed.
  [[nodiscard]] static QString renderableHtml(const QString& content);

  // Lays out the document `item` will need at `width` on `list`, ahead of
  // time, into the cache an entry takes it from; false when it was there.
  static bool prefetch(const AllDaysItem& item, const QWidget* list, int width);

  // Documents laid out so far in this process (an entry scrolled back into
  // view takes its laid-out document from a bounded cache instead).
  [[nodiscard]] static int documentLayouts();
  static constexpr int kDocumentCacheSize = 192;
  // A laid-out document (shared by the entries showing the same news).
  struct Laid;

protected:
  qreal measure(int width) override;

private:
  [[nodiscard]] qreal headHeight() const;
  [[nodiscard]] static std::shared_ptr<Laid> layOut(const QString& html, const QString& sheet, int width,
                                                    const QWidget* list);
  [[nodiscard]] QFont timeFont() const;

  AllDaysItem _item;
  QString _html;
  QString _time;
  QPointer<const QWidget> _list;
  std::shared_ptr<Laid> _laid;
};

}  // namespace qorvi::module::news
