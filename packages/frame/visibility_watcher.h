// Tells widgets when they become fully visible or fully hidden: a hidden tab,
// a card scrolled away or covered, a minimised window. One watcher per window.
//
// - Fully visible: the widget is shown, its whole rectangle lies inside every
//   ancestor's rectangle (their clip), and its window is exposed and not
//   minimised. Fully hidden: no part of it is on screen. Partly visible
//   changes nothing.
// - The state is recomputed on the loop turn after something that can move a
//   widget happened to a watched widget, one of its ancestors or its window
//   (move, resize, show, hide, reparent); a change of the window's state or
//   exposure is passed on at once. On turns where nothing moved no work is
//   done.
// - The first determinate state is always reported; afterwards only changes.
// - A fraction watch reports the visible share of the widget's area (0 to 1)
//   instead, on the first pass and whenever it changed.
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class QWidget;

namespace qorvi::frame {

class VisibilityWatcher final : public QObject {
  Q_OBJECT

public:
  using Callback = std::function<void(bool visible)>;
  using FractionCallback = std::function<void(double fraction)>;
  enum class State { unknown, visible, hidden };

  struct Entry;

  // Stops its watch when destroyed (or when the watcher's window goes).
  class Handle final {
  public:
    Handle() = default;
    ~Handle() { reset(); }
    Handle(Handle&& other) noexcept = default;
    Handle& operator=(Handle&& other) noexcept {
      if (this != &other) {
        reset();
        _watcher = std::move(other._watcher);
        _entry = std::move(other._entry);
      }
      return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    void reset();
    [[nodiscard]] bool isWatching() const { return _watcher && _entry.lock(); }
    // The last state reported (unknown until the first pass).
    [[nodiscard]] State state() const;

  private:
    friend class VisibilityWatcher;
    Handle(VisibilityWatcher* watcher, std::weak_ptr<Entry> entry) : _watcher(watcher), _entry(std::move(entry)) {}
    QPointer<VisibilityWatcher> _watcher;
    std::weak_ptr<Entry> _entry;
  };

  explicit VisibilityWatcher(QWidget* window);
  ~VisibilityWatcher() override;

  // The watcher of `widget`'s window, made on first use as its child.
  static VisibilityWatcher& of(QWidget* widget);

  // Watches `widget` until the handle goes or the widget is destroyed.
  [[nodiscard]] Handle watch(QWidget* widget, Callback callback);
  // Watches the visible fraction of `widget` the same way.
  [[nodiscard]] Handle watchFraction(QWidget* widget, FractionCallback callback);

  // Runs a pending pass now (tests, benches); nothing when nothing moved.
  void flush();
  // Asks for a pass on the next loop turn.
  void markDirty();

  [[nodiscard]] std::size_t watchCount() const { return _entries.size(); }
  // Passes run so far.
  [[nodiscard]] std::uint64_t passCount() const { return _passes; }
  [[nodiscard]] bool isPassPending() const { return _scheduled; }

  // The geometry tests, usable alone.
  [[nodiscard]] static bool isFullyVisible(const QWidget* widget);
  [[nodiscard]] static bool isFullyHidden(const QWidget* widget);
  // The share of the widget's area on screen: 0 when hidden, 1 when fully visible.
  [[nodiscard]] static double visibleFraction(const QWidget* widget);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void remove(const Entry* entry);
  void rebuildFilters();
  void filter(QObject* object);
  void runPass();

  QPointer<QWidget> _window;
  std::vector<std::shared_ptr<Entry>> _entries;
  std::unordered_set<QObject*> _filtered;  // the watched widgets, their ancestors and windows
  std::vector<QPointer<QObject>> _filteredOrder;
  bool _scheduled = false;
  bool _structureDirty = false;
  bool _running = false;
  std::uint64_t _passes = 0;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace qorvi::frame
