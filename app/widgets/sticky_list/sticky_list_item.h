// One item of a StickyListView: an element that lays itself out for a width
// and paints; the view owns scrolling and the pointer. The view asks for the
// height through layoutFor(), which measures again only when the width
// changed or the item was invalidated, so scrolling never re-lays out a
// measured item.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <Qt>
#include <memory>

class QPainter;
class QWidget;

namespace qorvi::ui {

struct StickyListPaintContext {
  // The widget painted on (palette, fonts, pixel ratio, theme).
  const QWidget& list;
  bool hovered = false;
  // Drawn pinned at the top, over the rows.
  bool pinned = false;
};

class StickyListItem {
public:
  StickyListItem() = default;
  StickyListItem(const StickyListItem&) = delete;
  StickyListItem& operator=(const StickyListItem&) = delete;
  virtual ~StickyListItem();

  // The height for `width`, measured when the width, the content or the theme
  // changed since the last call.
  qreal layoutFor(int width);
  // The content or the theme changed: the next layoutFor() measures again.
  void invalidate() { _measuredWidth = -1; }
  [[nodiscard]] bool isMeasured() const { return _measuredWidth >= 0; }
  // Times measure() ran (benches and tests check that scrolling costs none).
  [[nodiscard]] int measureCount() const { return _measures; }
  // What the item shows changed at the same height (a picture arrived): the
  // view paints it afresh instead of reusing its last pixels.
  void markNeedsPaint() { ++_paintVersion; }
  [[nodiscard]] int paintVersion() const { return _paintVersion + _measures; }

  // `rect` is the item's box in the view's viewport.
  virtual void paint(QPainter& painter, const QRectF& rect, const StickyListPaintContext& context) const = 0;
  // Whether a point in the item's own coordinates hits it.
  [[nodiscard]] virtual bool hitTest(QPointF /*local*/) const { return true; }
  // The pointer's shape over the item.
  [[nodiscard]] virtual Qt::CursorShape cursorAt(QPointF /*local*/) const { return Qt::ArrowCursor; }

protected:
  // Lays the content out for `width` and answers its height.
  virtual qreal measure(int width) = 0;

private:
  int _measuredWidth = -1;
  qreal _height = 0;
  int _measures = 0;
  int _paintVersion = 0;
};

using StickyListItemPtr = std::unique_ptr<StickyListItem>;

// What an item builder that failed leaves in the list: a box of the default
// item height naming the failure.
class StickyListErrorItem final : public StickyListItem {
public:
  explicit StickyListErrorItem(QString message);

  [[nodiscard]] const QString& message() const { return _message; }
  void paint(QPainter& painter, const QRectF& rect, const StickyListPaintContext& context) const override;

protected:
  qreal measure(int width) override;

private:
  QString _message;
};

}  // namespace qorvi::ui
