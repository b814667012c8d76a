// One thing shown in a window's OverlayHost: a widget built when the entry is
// inserted, kept above the page until the entry is removed. Whoever opened it
// keeps the entry to remove it later; removing it twice, or after its host
// went, does nothing.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QWidget;

namespace qorvi::overlay {

class OverlayHost;
class OverlayEntry;

using OverlayEntryPtr = std::shared_ptr<OverlayEntry>;

// The layers of a host, bottom first; all lie above the host's content (the
// window's navigator with its pages and dialog layer).
enum class OverlayLayer {
  // Menus, popovers and pick lists: at most one through the popover slot.
  popover,
  // Transient feedback: toasts and the loading box.
  toast,
};

class OverlayEntry final : public QObject, public std::enable_shared_from_this<OverlayEntry> {
  Q_OBJECT

public:
  // Builds the entry's widget as a child of `parent` (the host).
  using Builder = std::function<QWidget*(OverlayEntry& entry, QWidget* parent)>;

  // `fillsHost`: the widget is kept at the host's full size (surfaces that
  // take the pointer over the whole window); otherwise it keeps the geometry
  // it gives itself, and re-places itself on needsBuild().
  [[nodiscard]] static OverlayEntryPtr create(Builder builder, bool fillsHost = true);
  ~OverlayEntry() override;

  // Inserted and not removed since.
  [[nodiscard]] bool mounted() const;
  [[nodiscard]] OverlayHost* host() const;
  [[nodiscard]] QWidget* widget() const { return _widget; }
  [[nodiscard]] bool fillsHost() const { return _fillsHost; }

  // Takes the widget off the host at once (it is deleted on a later turn, so
  // this is safe from its own event handlers).
  void remove();
  // Tells the widget that what it depends on (the host's size) changed.
  void markNeedsBuild();

Q_SIGNALS:
  void needsBuild();
  void removed();

private:
  friend class OverlayHost;
  OverlayEntry(Builder builder, bool fillsHost);
  void mount(OverlayHost& host, QWidget* parent);

  Builder _builder;
  bool _fillsHost;
  QPointer<OverlayHost> _host;
  QPointer<QWidget> _widget;
};

}  // namespace qorvi::overlay
