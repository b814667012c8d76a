// The per-widget owner of its watches: batches notifications into one pass
// on the next loop turn.
#pragma once

#include "state/change_notifier.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace qorvi::state::detail {

class WatchHub final : public QObject {
  Q_OBJECT

public:
  // The hub of `widget`, created as its child on first use.
  static WatchHub& of(QWidget* widget);

  quint64 add(ChangeNotifier* source, std::function<void(ChangeNotifier&)> callback);
  void remove(quint64 id);
  [[nodiscard]] bool contains(quint64 id) const { return _entries.count(id) > 0; }

private:
  explicit WatchHub(QWidget* widget);
  void markPending(quint64 id);
  void flush();

  struct Entry {
    QPointer<ChangeNotifier> source;
    std::shared_ptr<std::function<void(ChangeNotifier&)>> callback;
    QMetaObject::Connection changed;
    QMetaObject::Connection destroyed;
    bool pending = false;
  };

  std::map<quint64, Entry> _entries;  // ids grow, so this is registration order
  quint64 _nextId = 1;
  bool _scheduled = false;
};

}  // namespace qorvi::state::detail
