// The description of a window kind: its key, title, root screen, the state
// objects it offers, the method groups other windows may call in it and its
// event handler. One instance per engine is the current window's
// (WindowManager::currentWindowInfo); screens may listen to it (a kind may
// change its title later).
#pragma once

#include "app/core/window/w_event_handler.h"
#include "app/core/window/w_method_group.h"
#include "json/json.h"
#include "state/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QIcon>
#include <QString>
#include <memory>

class QWidget;

namespace qorvi::state {
class ProviderScope;
}

namespace qorvi::window {

// A registered window: its kind and what tells windows of one kind apart.
struct WindowTypeInfo {
  QString type;
  Json identify;  // null for most kinds

  friend bool operator==(const WindowTypeInfo&, const WindowTypeInfo&) = default;
};

class WindowInfo : public state::ChangeNotifier {
  Q_OBJECT

public:
  using state::ChangeNotifier::ChangeNotifier;

  // The kind key ("main" for the main window).
  [[nodiscard]] virtual QString type() const = 0;
  // The title shown in the window's title row (and natively, unless the kind
  // gives a native title of its own).
  [[nodiscard]] virtual QString title(const QWidget* context) const;
  // The native window title; the title by default.
  [[nodiscard]] virtual QString nativeTitle(const QWidget* context) const;
  // Tells windows of this kind apart; null unless the kind defines one.
  [[nodiscard]] virtual Json identify() const;
  // The groups other windows may call here; evaluated anew for every call.
  [[nodiscard]] virtual MethodGroupTable methodGroups();
  // Events of groups other than "common"; none by default (they are dropped).
  [[nodiscard]] virtual std::shared_ptr<WEventHandler> eventHandler();
  // Offers this kind's state objects to its screens, beyond those every
  // sub-window has.
  virtual void provide(state::ProviderScope& scope);
  // Run before the window's interface is built.
  [[nodiscard]] virtual QCoro::Task<void> initBeforeRunApp();
  // The root screen of the window's content.
  [[nodiscard]] virtual QWidget* windowEntry(QWidget* parent);
  // Shown before the title; a null icon for none.
  [[nodiscard]] virtual QIcon titleIcon(const QWidget* context) const;
  // A widget shown before the title in place of the icon (one that reacts to
  // the pointer or opens a tip); null for none. Built anew, as a child of
  // `parent`, whenever the description notifies.
  [[nodiscard]] virtual QWidget* titleRowWidget(QWidget* parent);

  // Installs this engine's receiver of window calls, then announces the
  // window to the main window (not awaited).
  void setupWindow();
};

}  // namespace qorvi::window
