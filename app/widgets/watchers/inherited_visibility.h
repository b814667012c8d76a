// A visible flag published to a widget subtree, and regions that publish it:
// a region is visible only while it is on screen and every enclosing published
// region is visible too (a chart inside a hidden tab of a visible page is not).
#pragma once

#include "app/widgets/watchers/visibility_builder.h"

#include <QObject>
#include <QPointer>

namespace qorvi::ui {

class InheritedVisibility final : public QObject {
  Q_OBJECT

public:
  // Offers a flag to `region`'s subtree (the region included), replacing
  // what the region offered before; it lives as long as the region.
  static InheritedVisibility* publish(QWidget* region, bool visible);
  // The nearest flag offered at or above `from`; null when none.
  [[nodiscard]] static InheritedVisibility* of(const QWidget* from);

  [[nodiscard]] bool visible() const { return _visible; }
  // Tells dependents only when the flag differs from the previous one.
  void setVisible(bool visible);
  [[nodiscard]] static bool updateShouldNotify(bool previous, bool next) { return previous != next; }

Q_SIGNALS:
  void changed(bool visible);

private:
  InheritedVisibility(bool visible, QObject* parent) : QObject(parent), _visible(visible) {}
  bool _visible;
};

// The region made by inheritedVisibility(): its content sees the combined
// flag through InheritedVisibility::of.
class InheritedVisibilityRegion final : public VisibilityBuilder {
  Q_OBJECT

public:
  explicit InheritedVisibilityRegion(QWidget* child, QWidget* parent = nullptr);

  [[nodiscard]] InheritedVisibility* published() const { return _published; }

protected:
  void visibleChanged(bool visible) override;
  bool event(QEvent* event) override;

private:
  void bindEnclosing();
  void recompute();

  InheritedVisibility* _published;
  QPointer<InheritedVisibility> _enclosing;
};

// Wraps `child` in a region that publishes its visibility to it.
[[nodiscard]] InheritedVisibilityRegion* inheritedVisibility(QWidget* child);

}  // namespace qorvi::ui
