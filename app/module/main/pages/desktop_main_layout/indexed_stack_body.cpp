#include "app/module/main/pages/desktop_main_layout/indexed_stack_body.h"

#include "app/module/utils/no_net_tip/no_net_tip_container.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/widgets/stack/indexed_stacks.h"
#include "app/widgets/status/status_placeholder.h"

#include <QHash>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

QHash<QString, IndexedStackBody::PageFactory>& registeredPages() {
  static QHash<QString, IndexedStackBody::PageFactory> registry;
  return registry;
}

}  // namespace

void IndexedStackBody::registerPage(const QString& barKey, PageFactory factory) {
  registeredPages().insert(barKey, std::move(factory));
}

void IndexedStackBody::unregisterPage(const QString& barKey) { registeredPages().remove(barKey); }

IndexedStackBody::IndexedStackBody(main_layout::MainLayoutNavigator& navigator, QWidget* tip, QWidget* parent)
    : QWidget(parent), _navigator(navigator) {
  setObjectName(QStringLiteral("IndexedStackBody"));
  std::vector<ui::WidgetFactory> children;
  for (const QString& key : main_layout::MainLayoutNavigator::kBarKeys) {
    children.emplace_back([key]() -> QWidget* {
      const auto it = registeredPages().constFind(key);
      QWidget* page = it != registeredPages().constEnd() && *it ? (*it)() : nullptr;
      if (!page) page = new ui::StatusPlaceholder(ui::StatusPlaceholderType::comingSoon);
      page->setObjectName(page->objectName().isEmpty() ? QStringLiteral("page_") + key : page->objectName());
      return page;
    });
  }
  // Pages fill the area; hidden ones keep their state and never paint.
  ui::OffstageIndexedStack::Options options;
  options.sizing = ui::StackFit::expand;
  options.maintainState = true;
  options.maintainAnimation = true;
  _stack = new ui::OffstageIndexedStack(
      std::move(children), int(main_layout::MainLayoutNavigator::kBarKeys.indexOf(navigator.activeBarKey())),
      options);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tip ? tip : new NoNetTipContainer(false));
  layout->addWidget(_stack, 1);
  navigator.listen(this, [this] { follow(); });
  // A key published without notifying (another window's share) is followed too.
  _keySubscription = navigator.barKeySubject().stream().listen([this](const QString&) { follow(); });
}

void IndexedStackBody::follow() {
  _stack->setIndex(int(main_layout::MainLayoutNavigator::kBarKeys.indexOf(_navigator.activeBarKey())));
}

QWidget* IndexedStackBody::builtPage(const QString& barKey) const {
  return _stack->builtChild(int(main_layout::MainLayoutNavigator::kBarKeys.indexOf(barKey)));
}

}  // namespace qorvi::module::main
