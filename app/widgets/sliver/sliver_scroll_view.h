// The house sliver host: a vertical scroll area whose content is a sequence of
// sections (boxes, lazy lists, pinned headers, stacks, painted tables).
//
// How a section plugs in:
// - Subclass SliverSection and implement extent(width) (the section's whole
//   height) and layout(viewport, constraints).
// - layout() is called after every scroll, resize or relayout with the part of
//   the section that is in view (visibleStart … visibleEnd, in the section's
//   own coordinates) and the window it may keep built (cacheStart … cacheEnd).
//   The section places its widgets as children of `viewport`, at
//   y = constraints.top + their y in the section, and hides or drops the rest.
//   A section never makes a widget taller than the viewport: a painted section
//   makes one widget covering only its visible part and paints with the offset
//   visibleStart.
// - A section whose extent changes calls markNeedsLayout(); the host lays out
//   again on the next loop turn.
// - Pinned sections stick at the top, below the pinned sections before them,
//   once their place scrolls above; they are raised over the other sections.
#pragma once

#include <QAbstractScrollArea>
#include <QObject>
#include <QPointer>
#include <vector>

namespace qorvi::ui {

class SliverScrollView;

struct SliverConstraints {
  // Where the section's top edge is, in viewport coordinates (negative when
  // scrolled above the top); for a stuck pinned section, where it sticks.
  qreal top = 0;
  qreal extent = 0;
  // The part in view, in the section's coordinates; empty when out of view.
  qreal visibleStart = 0;
  qreal visibleEnd = 0;
  // What may stay built, in the section's coordinates.
  qreal cacheStart = 0;
  qreal cacheEnd = 0;
  int width = 0;
  int viewportHeight = 0;
  // The height the pinned sections stuck at the top take (a section's own
  // sticky part sticks below them).
  qreal pinnedInset = 0;

  [[nodiscard]] bool inView() const { return visibleEnd > visibleStart; }
};

class SliverSection : public QObject {
  Q_OBJECT

public:
  explicit SliverSection(QObject* parent = nullptr) : QObject(parent) {}

  [[nodiscard]] virtual qreal extent(int width) = 0;
  [[nodiscard]] virtual bool isPinned() const { return false; }
  virtual void layout(QWidget* viewport, const SliverConstraints& constraints) = 0;
  // The section left the host: hide what it placed.
  virtual void detach() {}
  // Pinned sections: raise what they placed over the other sections.
  virtual void raiseWidgets() {}

  [[nodiscard]] SliverScrollView* host() const { return _host; }
  // The section's extent or content changed: lay out again on the next turn.
  void markNeedsLayout();
  // The constraints of the last layout.
  [[nodiscard]] const SliverConstraints& lastConstraints() const { return _last; }

private:
  friend class SliverScrollView;
  friend class SliverGroup;
  QPointer<SliverScrollView> _host;
  SliverConstraints _last;
};

class SliverScrollView : public QAbstractScrollArea {
  Q_OBJECT

public:
  explicit SliverScrollView(QWidget* parent = nullptr);
  ~SliverScrollView() override;

  // Takes ownership of `section`.
  void addSection(SliverSection* section);
  void insertSection(int index, SliverSection* section);
  // Gives the section back to the caller (parentless, detached).
  void takeSection(SliverSection* section);
  [[nodiscard]] const std::vector<SliverSection*>& sections() const { return _sections; }

  [[nodiscard]] int offset() const;
  [[nodiscard]] int maxOffset() const;
  void jumpTo(int offset);
  // Where `section` starts in the content; -1 when it is not here.
  [[nodiscard]] qreal sectionStart(const SliverSection* section) const;
  [[nodiscard]] qreal contentExtent() const { return _contentExtent; }

  // Lays out now (a pending relayout included).
  void relayout();
  void scheduleRelayout();
  // Passes run so far.
  [[nodiscard]] int layoutCount() const { return _layouts; }

  // How far beyond each edge of the view sections keep children built.
  static constexpr int kCacheExtent = 250;

protected:
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;
  bool viewportEvent(QEvent* event) override;

private:
  void measure();

  std::vector<SliverSection*> _sections;
  std::vector<qreal> _starts;
  qreal _contentExtent = 0;
  bool _scheduled = false;
  bool _inLayout = false;
  int _layouts = 0;
};

}  // namespace qorvi::ui
