// A window's overlay: the widget stack that holds the window's page (its
// navigator, with its own dialog layer) and, above it, the layers of floating
// things: the popover layer (menus, popovers, pick lists) and the toast layer
// (toasts and the loading box). Entries are child widgets, never top-level
// popups, and live as long as their entry is inserted.
//
// The window's root puts its navigator into the host with setContent(); every
// widget of the window then finds the host with rootOf().
#pragma once

#include "app/widgets/overlay/overlay_entry.h"

#include <QPointer>
#include <QWidget>
#include <vector>

namespace qorvi::overlay {

class OverlayHost final : public QWidget {
  Q_OBJECT

public:
  explicit OverlayHost(QWidget* parent = nullptr);
  ~OverlayHost() override;

  // The page under every layer, kept at the host's size. A previous content
  // is deleted.
  void setContent(QWidget* content);
  [[nodiscard]] QWidget* content() const { return _content; }

  // The nearest host at or above `widget`.
  [[nodiscard]] static OverlayHost* of(const QWidget* widget);
  // The window's outermost host: the one above `widget`, else the one its
  // window holds. Null when the window has none.
  [[nodiscard]] static OverlayHost* rootOf(const QWidget* widget);

  // Builds the entry's widget and shows it on top of `layer`. An entry that
  // is already inserted somewhere stays where it is.
  void insert(const OverlayEntryPtr& entry, OverlayLayer layer = OverlayLayer::popover);
  // The inserted entries of a layer, bottom first.
  [[nodiscard]] std::vector<OverlayEntryPtr> entries(OverlayLayer layer) const;
  [[nodiscard]] std::size_t entryCount() const { return _entries.size(); }

  // Window geometry of another widget of the window, in this host's coordinates.
  [[nodiscard]] QPointF mapFromWidget(const QWidget* widget, const QPointF& point) const;
  [[nodiscard]] QRectF rectOf(const QWidget* widget) const;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  friend class OverlayEntry;

  struct Slot {
    OverlayEntryPtr entry;
    OverlayLayer layer;
  };

  void forget(const OverlayEntry* entry);
  void restack();

  QPointer<QWidget> _content;
  std::vector<Slot> _entries;  // by layer, then insertion order
};

}  // namespace qorvi::overlay
