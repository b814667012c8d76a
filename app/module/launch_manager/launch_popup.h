// One pop-up of the launch queue. Page pop-ups (landing, splash) supply a page
// the home page draws over its content; dialog pop-ups (upgrade, activity)
// open their own dialog in handler(). Each carries a one-shot signal,
// completed when it is done for this run.
#pragma once

#include "async/completer.h"

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace qorvi::module {

class LaunchPopup {
public:
  enum class Kind { page, dialog };

  static constexpr int kLandingPriority = 1000;
  static constexpr int kSplashPriority = 900;
  static constexpr int kUpgradePriority = 800;
  static constexpr int kActivityPriority = 700;

  virtual ~LaunchPopup() = default;
  LaunchPopup(const LaunchPopup&) = delete;
  LaunchPopup& operator=(const LaunchPopup&) = delete;

  [[nodiscard]] const QString& type() const { return _type; }
  [[nodiscard]] int priority() const { return _priority; }
  [[nodiscard]] Kind kind() const { return _kind; }
  [[nodiscard]] bool isPage() const { return _kind == Kind::page; }

  [[nodiscard]] const async::Completer<void>& completer() const { return _completer; }
  [[nodiscard]] bool isCompleted() const { return _completer.isCompleted(); }
  void complete() const { _completer.complete(); }

  // Whether it should be shown now.
  [[nodiscard]] virtual QCoro::Task<bool> needShow() = 0;
  // A dialog pop-up's showing; nothing in the base.
  virtual QCoro::Task<void> handler(QWidget* context);
  // A page pop-up's page, parented to `parent`; null for a dialog pop-up or
  // when nothing can draw it.
  [[nodiscard]] virtual QWidget* buildPage(QWidget* parent);

protected:
  // Priority by type: the four known ones, 700 for any other.
  explicit LaunchPopup(QString type, Kind kind);
  LaunchPopup(QString type, int priority, Kind kind);

private:
  QString _type;
  int _priority;
  Kind _kind;
  async::Completer<void> _completer;
};

[[nodiscard]] int launchPopupPriority(const QString& type);

}  // namespace qorvi::module
