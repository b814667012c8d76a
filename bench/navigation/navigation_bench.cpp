// Pushing and popping a page of 200 widgets on a window's navigator: building
// the page, placing it, the observers, and dropping it again.
#include "app/core/controller/app_controller.h"
#include "navigator/navigator.h"
#include "navigator/route_observer.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;

QWidget* bigPage(QWidget* parent) {
  auto* page = new QWidget(parent);
  auto* grid = new QGridLayout(page);
  for (int i = 0; i < 200; ++i) {
    QWidget* w = (i % 4 == 0) ? static_cast<QWidget*>(new QPushButton(QStringLiteral("action %1").arg(i), page))
                              : static_cast<QWidget*>(new QLabel(QStringLiteral("cell %1").arg(i), page));
    grid->addWidget(w, i / 10, i % 10);
  }
  return page;
}

navigator::RoutePtr route(const QString& name, navigator::TransitionType transition) {
  return navigator::Route::page(navigator::RouteSettings{name, {}},
                                [](QWidget* parent, const navigator::RouteSettings&) { return bigPage(parent); },
                                transition);
}

struct Window {
  navigator::NavigatorKey key;
  navigator::Navigator navigator{&key};
  Window() {
    navigator.resize(1440, 860);
    navigator.addObserver(std::make_shared<navigator::RouteObserver>());
    (void)navigator.push(route(QStringLiteral("/"), navigator::TransitionType::none));
    navigator.show();
    QCoreApplication::processEvents();
  }
};

// Stack change plus the page's first layout and paint, with the widgets freed.
void BM_PushPopBigPage(benchmark::State& state) {
  Window w;
  const auto transition = state.range(0) != 0 ? navigator::TransitionType::slideFromRight
                                              : navigator::TransitionType::none;
  for (auto _ : state) {
    (void)w.navigator.push(route(QStringLiteral("quotes/big"), transition));
    w.navigator.finishTransitions();
    w.navigator.topRoute()->widget()->grab();  // laid out and painted once
    w.navigator.pop();
    w.navigator.finishTransitions();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
BENCHMARK(BM_PushPopBigPage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The page alone, shown and dropped in the same window: what the navigator adds
// is the difference to the benchmarks above.
void BM_BigPageWithoutNavigator(benchmark::State& state) {
  Window w;
  for (auto _ : state) {
    QWidget* page = bigPage(&w.navigator);
    page->setGeometry(w.navigator.rect());
    page->show();
    page->grab();
    page->hide();
    page->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
BENCHMARK(BM_BigPageWithoutNavigator)->Unit(benchmark::kMicrosecond);

// Through the controller: path lookup, router match, route and page.
class BigTable final : public controller::Module {
public:
  BigTable() {
    define(QStringLiteral("/big"), [](QWidget* parent, const controller::RouteArguments&) { return bigPage(parent); });
  }
};

void BM_ControllerPushPop(benchmark::State& state) {
  Window w;
  auto modules = std::make_shared<controller::Modules>();
  modules->define(QStringLiteral("/quotes"), std::make_shared<BigTable>());
  controller::AppController& app = controller::AppController::init({}, {}, nullptr, modules, w.key);
  w.navigator.setRouteFactory(app.generator());
  for (auto _ : state) {
    (void)app.push(QStringLiteral("quotes/big"));
    app.pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  controller::AppController::resetInstance();
}
BENCHMARK(BM_ControllerPushPop)->Unit(benchmark::kMicrosecond);

}  // namespace
