// The controllers of a StickyListView. StickySliverListController holds the
// index of the item pinned at the top (none while nothing is pinned);
// StickyListController is the list's scroll controller and owns one of them.
#pragma once

#include <QObject>
#include <QPointer>
#include <optional>

namespace qorvi::ui {

class StickyListView;

class StickySliverListController final : public QObject {
  Q_OBJECT

public:
  explicit StickySliverListController(QObject* parent = nullptr) : QObject(parent) {}

  [[nodiscard]] std::optional<int> stickyIndex() const { return _stickyIndex; }
  // Notifies only on a change.
  void setStickyIndex(std::optional<int> index);

Q_SIGNALS:
  void stickyIndexChanged(std::optional<int> index);

private:
  std::optional<int> _stickyIndex;
};

class StickyListController final : public QObject {
  Q_OBJECT

public:
  explicit StickyListController(QObject* parent = nullptr);
  ~StickyListController() override;

  [[nodiscard]] StickySliverListController& sliverController() { return *_sliver; }
  [[nodiscard]] const StickySliverListController& sliverController() const { return *_sliver; }

  // The scroll position of the list it drives; 0 while it drives none.
  [[nodiscard]] qreal offset() const;
  [[nodiscard]] qreal maxScrollExtent() const;
  [[nodiscard]] bool hasClients() const { return !_view.isNull(); }
  void jumpTo(qreal offset);

private:
  friend class StickyListView;
  StickySliverListController* _sliver;
  QPointer<StickyListView> _view;
};

}  // namespace qorvi::ui
