#include "app/core/window/sub_window_entry.h"

#include "app/core/engine_host.h"
#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/core/window/sub_window.h"
#include "app/core/window/window_manager.h"
#include "async/spawn.h"
#include "error_guard/error_guard.h"
#include "plugin_host/engine_abi.h"
#include "state/provider_scope.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::window {

namespace {

struct Registry {
  QList<SubWindowStartup::Step> steps;
  QList<SubWindowStartup::Provide> providers;
  QList<SubWindowStartup::PageWrapper> wrappers;
};

Registry& registry() {
  static Registry r;
  return r;
}

QVBoxLayout* fillingLayout(QWidget* widget) {
  if (auto* existing = qobject_cast<QVBoxLayout*>(widget->layout())) {
    return existing;
  }
  if (widget->layout() != nullptr) {
    return nullptr;
  }
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

}  // namespace

void SubWindowStartup::addStep(Step step) { registry().steps.append(std::move(step)); }
void SubWindowStartup::addRootProvider(Provide provide) { registry().providers.append(std::move(provide)); }
void SubWindowStartup::addPageWrapper(PageWrapper wrapper) { registry().wrappers.append(std::move(wrapper)); }
const QList<SubWindowStartup::Step>& SubWindowStartup::steps() { return registry().steps; }
const QList<SubWindowStartup::Provide>& SubWindowStartup::rootProviders() { return registry().providers; }
const QList<SubWindowStartup::PageWrapper>& SubWindowStartup::pageWrappers() { return registry().wrappers; }

void runSubWindow(const QStringList& arguments, const QString& flag, QWidget* view) {
  ErrorGuard& guard = ErrorGuard::instance();
  guard.setWindowFlag(flag);
  guard.installTerminateHandler();
  core::EngineHost::routeUncaughtToGuard();
  guard.run([&] {
    // Installs the receiver of window calls before anything else of the window.
    std::shared_ptr<WindowInfo> info = WindowManager::instance().setup(arguments);
    if (!info) {
      return;
    }
    async::spawn(runSubWindowInterface(std::move(info), view));
  });
}

QCoro::Task<void> runSubWindowInterface(std::shared_ptr<WindowInfo> info, QWidget* view) {
  const QPointer<QWidget> target(view);
  const QList<SubWindowStartup::Step> steps = SubWindowStartup::steps();
  for (const SubWindowStartup::Step& step : steps) {
    QCoro::Task<void> started = step();
    co_await std::move(started);
  }
  QCoro::Task<void> prepared = info->initBeforeRunApp();
  co_await std::move(prepared);
  if (!target) {
    co_return;
  }
  QVBoxLayout* layout = fillingLayout(target);
  auto* root = new QWidget(target);
  root->setObjectName(QStringLiteral("TopProvider"));
  state::ProviderScope& scope = state::ProviderScope::of(root);
  scope.provide<WindowInfo>(info);
  for (const SubWindowStartup::Provide& provide : SubWindowStartup::rootProviders()) {
    provide(scope);
  }
  info->provide(scope);
  auto* rootLayout = new QVBoxLayout(root);
  rootLayout->setContentsMargins(0, 0, 0, 0);
  rootLayout->addWidget(new SubWindowEntry(std::move(info), root));
  if (layout != nullptr) {
    layout->addWidget(root);
  } else {
    root->setGeometry(target->rect());
  }
  root->show();
}

SubWindowEntry::SubWindowEntry(std::shared_ptr<WindowInfo> info, QWidget* parent)
    : QWidget(parent), _info(std::move(info)) {
  setObjectName(QStringLiteral("SubWindowEntry"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // Outermost layer first; the frame with the kind's entry screen inside.
  const QList<SubWindowStartup::PageWrapper> wrappers = SubWindowStartup::pageWrappers();
  QWidget* host = this;
  auto* frame = new SubWindow(_info, [info = _info](QWidget* page) { return info ? info->windowEntry(page) : nullptr; });
  QWidget* page = frame;
  for (auto it = wrappers.rbegin(); it != wrappers.rend(); ++it) {
    if (QWidget* wrapped = (*it)(page, host)) {
      page = wrapped;
    }
  }
  page->setParent(this);
  layout->addWidget(page);

  applyNativeTitle();
  if (_info) {
    _info->listen(this, [this] { applyNativeTitle(); });
  }
  _localeChanges = AppUtils::instance().eventBus().on<events::LocaleChangeEvent>(
      [this](const events::LocaleChangeEvent&) { applyNativeTitle(); });
}

void SubWindowEntry::applyNativeTitle() {
  if (!_info) {
    return;
  }
  async::spawn(WindowManager::currentWindowController().setTitle(_info->nativeTitle(this)));
}

}  // namespace qorvi::window
