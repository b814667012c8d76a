// What a sub-window engine runs: under its own error guard it learns its kind
// from its start arguments, sets up the window runtime, starts the services a
// sub-window needs, and builds its interface from the window's description.
#pragma once

#include "streams/subscription.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

namespace qorvi::state {
class ProviderScope;
}

namespace qorvi::window {

class WindowInfo;

// The sub-window start-up. `flag` is the window kind read from the arguments
// ("sub_window" when unreadable); `view` is the engine's view. Nothing is
// built when the arguments name no registered kind; failures go to the guard.
void runSubWindow(const QStringList& arguments, const QString& flag, QWidget* view);

// Start-up pieces owned by the services that need them, registered before the
// engine starts (in every engine, at the composition root).
class SubWindowStartup final {
public:
  using Step = std::function<QCoro::Task<void>()>;
  using Provide = std::function<void(state::ProviderScope& scope)>;
  using PageWrapper = std::function<QWidget*(QWidget* page, QWidget* parent)>;

  // Services started before the interface, in the order added (the key-value
  // store and the remembered locale, the proxy, the web domains, the
  // application controller, usage statistics). A failing step stops the
  // start.
  static void addStep(Step step);
  // State objects every sub-window offers at its root, after the window's
  // description, before the kind's own (the locale provider first).
  static void addRootProvider(Provide provide);
  // Layers around every page, outermost first (hot-key scope, loading overlay).
  static void addPageWrapper(PageWrapper wrapper);

  [[nodiscard]] static const QList<Step>& steps();
  [[nodiscard]] static const QList<Provide>& rootProviders();
  [[nodiscard]] static const QList<PageWrapper>& pageWrappers();
};

// The root screen of a sub-window: sets the native title from the
// description whenever it changes, and frames the kind's entry screen.
class SubWindowEntry final : public QWidget {
  Q_OBJECT

public:
  explicit SubWindowEntry(std::shared_ptr<WindowInfo> info, QWidget* parent = nullptr);

  [[nodiscard]] const std::shared_ptr<WindowInfo>& windowInfo() const { return _info; }

private:
  void applyNativeTitle();

  std::shared_ptr<WindowInfo> _info;
  // The native title is a text of the current language.
  streams::Subscription _localeChanges;
};

// Builds the interface of a set-up sub-window into `view`: the root scope
// "TopProvider" offering the description and the shared state objects, and
// the entry screen. Runs the start-up steps and initBeforeRunApp first.
QCoro::Task<void> runSubWindowInterface(std::shared_ptr<WindowInfo> info, QWidget* view);

}  // namespace qorvi::window
