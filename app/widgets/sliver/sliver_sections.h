// The common sections of the sliver host: a box, a lazy list of items, a
// group of sections, and pinned headers of fixed height.
#pragma once

#include "app/widgets/sliver/sliver_scroll_view.h"

#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace qorvi::ui {

// One widget as tall as its height for the width (or its size hint). Meant for
// small boxes: use a list for long content.
class SliverBox final : public SliverSection {
  Q_OBJECT

public:
  explicit SliverBox(QWidget* child, QObject* parent = nullptr);
  ~SliverBox() override;

  [[nodiscard]] QWidget* child() const { return _child; }
  [[nodiscard]] qreal extent(int width) override;
  void layout(QWidget* viewport, const SliverConstraints& c) override;
  void detach() override;

private:
  QPointer<QWidget> _child;
};

// Items built by index when they come within the cache window and dropped when
// they leave it (keep-alive items are hidden instead).
class SliverList final : public SliverSection {
  Q_OBJECT

public:
  using Builder = std::function<QWidget*(int index)>;
  using ExtentOf = std::function<qreal(int index)>;

  SliverList(int itemCount, ExtentOf extentOf, Builder builder, QObject* parent = nullptr);
  ~SliverList() override;

  void setItemCount(int itemCount);
  [[nodiscard]] int itemCount() const { return _count; }
  // Item extents changed (the counts stay).
  void invalidateExtents();

  [[nodiscard]] qreal extent(int width) override;
  void layout(QWidget* viewport, const SliverConstraints& c) override;
  void detach() override;

  // Where item `index` starts in the section.
  [[nodiscard]] qreal itemStart(int index) const;
  // The item whose span holds `y` (section coordinates), clamped to the items.
  [[nodiscard]] int indexAt(qreal y) const;
  [[nodiscard]] QWidget* builtItem(int index) const;
  [[nodiscard]] std::size_t builtCount() const { return _built.size(); }
  // Items built so far (tests, benches).
  [[nodiscard]] int buildCalls() const { return _buildCalls; }

private:
  void measure();
  void drop(int index);

  int _count;
  ExtentOf _extentOf;
  Builder _builder;
  std::vector<qreal> _ends;  // prefix sums: end of item i
  bool _measured = false;
  std::map<int, QPointer<QWidget>> _built;
  int _buildCalls = 0;
};

// Sections shown one after another as one section; a section may be hidden
// (it takes no space).
class SliverGroup : public SliverSection {
  Q_OBJECT

public:
  explicit SliverGroup(QObject* parent = nullptr);
  ~SliverGroup() override;

  // Takes ownership.
  void addSection(SliverSection* section);
  void setShown(int index, bool shown);
  [[nodiscard]] bool isShown(int index) const { return _shown.at(std::size_t(index)); }
  [[nodiscard]] int count() const { return int(_children.size()); }
  [[nodiscard]] SliverSection* section(int index) const { return _children.at(std::size_t(index)); }
  // Replaces section `index` (the old one is deleted); null leaves an empty slot.
  void replaceSection(int index, SliverSection* section);

  [[nodiscard]] qreal extent(int width) override;
  void layout(QWidget* viewport, const SliverConstraints& c) override;
  void detach() override;

private:
  std::vector<SliverSection*> _children;
  std::vector<bool> _shown;
};

// A header of fixed height that sticks at the top once scrolled there.
class SliverPinnedHeader : public SliverSection {
  Q_OBJECT

public:
  SliverPinnedHeader(qreal height, QWidget* child, QObject* parent = nullptr);
  ~SliverPinnedHeader() override;

  [[nodiscard]] qreal height() const { return _height; }
  [[nodiscard]] QWidget* child() const { return _child; }
  [[nodiscard]] QWidget* box() const { return _box; }

  [[nodiscard]] qreal extent(int) override { return _height; }
  [[nodiscard]] bool isPinned() const override { return true; }
  void layout(QWidget* viewport, const SliverConstraints& c) override;
  void detach() override;
  void raiseWidgets() override;

protected:
  // The box that holds the child; subclasses paint its background.
  void setBox(QWidget* box);

private:
  qreal _height;
  QPointer<QWidget> _child;
  QPointer<QWidget> _box;
};

// A pinned header of `height` filled with the palette's contentBackground.
class SliverFixedHeightDelegate final : public SliverPinnedHeader {
  Q_OBJECT

public:
  SliverFixedHeightDelegate(qreal height, QWidget* child, QObject* parent = nullptr);
};

namespace plain {

// The same header without a background of its own.
class SliverFixedHeightDelegate final : public SliverPinnedHeader {
  Q_OBJECT

public:
  SliverFixedHeightDelegate(qreal height, QWidget* child, QObject* parent = nullptr);
};

}  // namespace plain

}  // namespace qorvi::ui
