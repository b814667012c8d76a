// The main window's page area: the offline tip over one page per side-bar
// key. A page is built the first time its key becomes active and kept, with
// its state, from then on; a key outside the side bar's shows no page.
//
// The pages belong to other features: the composition root registers a
// factory per key. A key with no factory shows the "coming soon" placeholder.
#pragma once

#include "streams/subscription.h"

#include <QString>
#include <QWidget>
#include <functional>

namespace qorvi::main_layout {
class MainLayoutNavigator;
}
namespace qorvi::ui {
class OffstageIndexedStack;
}

namespace qorvi::module::main {

class IndexedStackBody final : public QWidget {
  Q_OBJECT

public:
  using PageFactory = std::function<QWidget*()>;

  // The page of `barKey`, for every layout built from now on.
  static void registerPage(const QString& barKey, PageFactory factory);
  static void unregisterPage(const QString& barKey);

  // Follows `navigator`'s active key; `tip` is the offline tip above the
  // pages (null: the banner on the engine's connectivity).
  explicit IndexedStackBody(main_layout::MainLayoutNavigator& navigator, QWidget* tip = nullptr,
                            QWidget* parent = nullptr);

  [[nodiscard]] ui::OffstageIndexedStack& stack() const { return *_stack; }
  // The built page of `barKey`, or null.
  [[nodiscard]] QWidget* builtPage(const QString& barKey) const;

private:
  void follow();

  main_layout::MainLayoutNavigator& _navigator;
  ui::OffstageIndexedStack* _stack;
  streams::Subscription _keySubscription;
};

}  // namespace qorvi::module::main
