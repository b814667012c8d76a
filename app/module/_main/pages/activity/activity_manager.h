// The activity pop-ups of one run: the broker's list of the last load, the
// position of the next entry, the ids taken up so far (never forgotten, not
// even by a reload) and whether a user was signed in at the last load. Each
// `next` shows at most one pop-up, in server order; an id is shown at most once
// per run, an id flagged "activity_" + id in the global cache never, and a
// change of the sign-in state between two pop-ups loads the list again.
//
// The launch queue owns one for the run of the main window and awaits each
// `next` before it starts another.
#pragma once

#include "app/module/_main/pages/activity/pop_activity_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <functional>
#include <optional>

class QWidget;

namespace qorvi::module::main2 {

class ActivityManager final {
public:
  // What the manager reads and opens; an empty member takes the engine's own.
  struct Services {
    std::function<QCoro::Task<QList<PopActivityModel>>()> request;
    std::function<bool()> loggedIn;
    // The global-cache flag under `key` (false when absent or not a boolean).
    std::function<bool(const QString& key)> flag;
    // Completes when the pop-up at `url` has closed (or was refused).
    std::function<QCoro::Task<void>(QWidget* context, QString url)> open;
  };

  inline static const QString kFlagPrefix = QStringLiteral("activity_");

  // No request yet: the owner calls updatePopupActivities right after.
  ActivityManager();
  explicit ActivityManager(Services services);

  // A new list from the broker; the position goes back to 0.
  QCoro::Task<void> updatePopupActivities();
  // Shows the next due pop-up and completes when it has closed, or at once.
  QCoro::Task<void> next(QWidget* context);
  // The entry at the position, advancing it; null at the end.
  [[nodiscard]] std::optional<PopActivityModel> getNextPopActivityModel();
  // The general web address + `popUpUrl` + "?aid=" + `activityId`, as toast.
  QCoro::Task<void> openPopUp(QWidget* context, const QString& popUpUrl, const QString& activityId);
  [[nodiscard]] static QString popUpAddress(const QString& popUpUrl, const QString& activityId);

  [[nodiscard]] bool hasRemaining() const { return _position < _list.size(); }
  [[nodiscard]] int position() const { return int(_position); }
  [[nodiscard]] int length() const { return int(_list.size()); }
  [[nodiscard]] const QList<PopActivityModel>& activities() const { return _list; }
  [[nodiscard]] const QSet<QString>& shown() const { return _shown; }
  [[nodiscard]] bool loginAtLastLoad() const { return _loginAtLastLoad; }

private:
  [[nodiscard]] bool loggedIn() const;

  Services _services;
  QList<PopActivityModel> _list;
  qsizetype _position = 0;
  QSet<QString> _shown;
  bool _loginAtLastLoad = false;
};

}  // namespace qorvi::module::main2
