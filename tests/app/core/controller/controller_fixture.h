// A window with a controller over small test tables: "/main" with its home
// page, "/quotes" with pages of each argument kind, "/function" with
// actions, and a page meant for developers in "/example".
#pragma once

#include "app/root/router/http_navigator.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/navigation_error.h"
#include "app/core/controller/protocol_navigator.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "navigator/navigator.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace qorvi::controller::test {

// A page that keeps what it was opened with.
inline QWidget* probe(QWidget* parent, const RouteArguments& arguments, const QString& name) {
  auto* page = new QLabel(name, parent);
  page->setProperty("received", arguments.value());
  page->setProperty("receivedNone", arguments.isNone());
  return page;
}

inline PageBuilder probing(const QString& name) {
  return [name](QWidget* parent, const RouteArguments& arguments) { return probe(parent, arguments, name); };
}

class HomeTable final : public Module {
public:
  HomeTable() {
    PageOptions options;
    options.description = QStringLiteral("首页");
    options.transitionType = navigator::TransitionType::none;
    home = define(QStringLiteral("/"), probing(QStringLiteral("home")), std::move(options));
  }
  std::shared_ptr<PageRouter> home;
};

class QuotesTable final : public Module {
public:
  QuotesTable() {
    plain = define(QStringLiteral("/plain"), probing(QStringLiteral("plain")));
    PageOptions map;
    map.arguments = ArgumentKind::map;
    needsMap = define(QStringLiteral("/needs_map"), probing(QStringLiteral("needs_map")), map);
    PageOptions mapOrNone;
    mapOrNone.arguments = ArgumentKind::mapOrNone;
    define(QStringLiteral("/map_or_none"), probing(QStringLiteral("map_or_none")), mapOrNone);
    // Reads an integer count and an optional text title.
    typed = define(QStringLiteral("/typed"), [](QWidget* parent, const RouteArguments& args) {
      const int count = args.get<int>(QStringLiteral("count"));
      const QString title = args.getOr<QString>(QStringLiteral("title"), QString());
      return new QLabel(QStringLiteral("%1 %2").arg(count).arg(title), parent);
    }, map);
    define(QStringLiteral("/twice"), probing(QStringLiteral("first")));
    define(QStringLiteral("/twice"), probing(QStringLiteral("second")));
    define(QStringLiteral("/a"), probing(QStringLiteral("a")));
    define(QStringLiteral("/b"), probing(QStringLiteral("b")));
    define(QStringLiteral("/c"), probing(QStringLiteral("c")));
  }
  std::shared_ptr<PageRouter> plain;
  std::shared_ptr<PageRouter> needsMap;
  std::shared_ptr<PageRouter> typed;
};

// Actions that record the arguments they were called with.
class FunctionTable final : public Module {
public:
  explicit FunctionTable(std::shared_ptr<QList<QVariantMap>> calls) {
    deposit = defineFunction(QStringLiteral("/deposit"), [calls](QVariantMap arguments) -> QCoro::Task<QVariant> {
      calls->append(arguments);
      co_return QVariant(QStringLiteral("deposited"));
    });
  }
  std::shared_ptr<Action> deposit;
};

class ExampleTable final : public Module {
public:
  ExampleTable() {
    PageOptions options;
    ExtData data;
    data.setDevelopment(true);
    options.extData = data;
    define(QStringLiteral("/dev"), probing(QStringLiteral("dev")), options);
  }
};

class TestModules final : public Modules {
public:
  std::shared_ptr<QList<QVariantMap>> calls = std::make_shared<QList<QVariantMap>>();
  std::shared_ptr<HomeTable> main = define(QStringLiteral("/main"), std::make_shared<HomeTable>());
  std::shared_ptr<QuotesTable> quotes = define(QStringLiteral("/quotes"), std::make_shared<QuotesTable>());
  std::shared_ptr<FunctionTable> function = define(QStringLiteral("/function"), std::make_shared<FunctionTable>(calls));
  std::shared_ptr<ExampleTable> example = define(QStringLiteral("/example"), std::make_shared<ExampleTable>());
};

struct ControllerFixture : ::testing::Test {
  navigator::NavigatorKey key;
  std::shared_ptr<TestModules> modules = std::make_shared<TestModules>();
  AppController* app = nullptr;
  std::unique_ptr<navigator::Navigator> navigator;
  QStringList reports;

  explicit ControllerFixture(bool reachDevelopmentRoutes = false, AppController::Interceptors interceptors = {}) {
    app = &AppController::init(
        {std::make_shared<config::HttpNavigator>(),
         std::make_shared<ProtocolNavigator>(QStringLiteral("qorv"), reachDevelopmentRoutes)},
        std::move(interceptors), modules->main->home, modules, key);
    app->setDataReachesDevelopmentRoutes(reachDevelopmentRoutes);
    ErrorGuard::instance().setReporter([this](const ErrorReport& r) { reports << r.message(); });
  }
  ~ControllerFixture() override {
    ErrorGuard::instance().clearReporter();
    navigator.reset();
    AppController::resetInstance();
  }

  // The window's navigator with the router's observers and the home page "/".
  // A sub-window's navigator has none (`observed` false).
  void mount(bool observed = true) {
    navigator = std::make_unique<navigator::Navigator>(&key);
    navigator->resize(400, 300);
    navigator->setRouteFactory(app->generator());
    if (observed) {
      for (const auto& o : app->appRouter().routeObservers()) {
        navigator->addObserver(o);
      }
    }
    navigator::RouteHandler home = app->mainRoute()->handler();
    (void)navigator->push(navigator::Route::page(
        navigator::RouteSettings{QStringLiteral("/"), {}},
        [home](QWidget* parent, const navigator::RouteSettings& s) { return home(parent, s.arguments); },
        navigator::TransitionType::none));
  }

  [[nodiscard]] QStringList stack() const {
    QStringList names;
    for (const auto& r : navigator->routes()) {
      names << r->name();
    }
    return names;
  }
  [[nodiscard]] QStringList recorded() const {
    QStringList names;
    for (const auto& r : app->appRouter().record().routes()) {
      names << r->name();
    }
    return names;
  }
  [[nodiscard]] QWidget* top() const { return navigator->topRoute()->widget(); }

  // The failure message of a task that must fail with a NavigationError.
  template <class T>
  static QString failure(QCoro::Task<T> task, NavigationErrorKind* kind = nullptr) {
    try {
      (void)async::blockingWait(std::move(task));
    } catch (const NavigationError& e) {
      if (kind != nullptr) {
        *kind = e.kind();
      }
      return e.message();
    }
    return QStringLiteral("<no failure>");
  }
};

}  // namespace qorvi::controller::test
