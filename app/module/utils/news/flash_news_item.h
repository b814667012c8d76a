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
  [[nodiscard]] const OfflineTextDocument* document() const { return _document.get(); }

  void paint(QPainter& painter, const QRectF& rect, const ui::StickyListPaintContext& context) const override;

  // The style sheet of the content for the theme of `list`.
  [[nodiscard]] static QString styleSheet(const QWidget* list);
  // `content` ready for the document: cleaned, pictures removed.
  [[nodiscard]] static QString renderableHtml(const QString& content);

protected:
  qreal measure(int width) override;

private:
  [[nodiscard]] qreal headHeight() const;
  [[nodiscard]] QFont timeFont() const;

  AllDaysItem _item;
  QString _html;
  QString _time;
  QPointer<const QWidget> _list;
  std::unique_ptr<OfflineTextDocument> _document;
  // What the document was laid out for.
  QString _laidOutSheet;
};

}  // namespace qorvi::module::news
