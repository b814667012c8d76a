#include "app/module/example/config/routes.h"

#include "app/module/example/pages/big_table_page.h"
#include "app/module/example/pages/component_gallery_page.h"
#include "app/module/example/pages/controller_test_page.h"
#include "app/module/example/pages/counter_example_page.h"
#include "app/module/example/pages/demo_page.h"
#include "app/module/example/pages/my_home_page.h"
#include "app/module/example/pages/provider_page.h"
#include "app/module/example/pages/quote_demo.h"
#include "app/widgets/loading/qorv_loading.h"

namespace qorvi::module::example {

namespace {

controller::ExtData development() {
  controller::ExtData data;
  data.setDevelopment(true);
  return data;
}

controller::PageOptions developmentPage() {
  controller::PageOptions page;
  page.extData = development();
  return page;
}

template <class Page>
controller::PageBuilder plain() {
  return [](QWidget* parent, const controller::RouteArguments&) { return new Page(parent); };
}

}  // namespace

QString testInvokeText(const QVariantMap& arguments) {
  QStringList entries;
  for (auto it = arguments.cbegin(); it != arguments.cend(); ++it) {
    entries << it.key() + QStringLiteral(": ") + it.value().toString();
  }
  return QStringLiteral("testInvoke >> {") + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
}

RouterList::RouterList() {
  hook = define(QStringLiteral("/hook"), plain<HooksExample>(), developmentPage());
  theme = define(QStringLiteral("/theme"), plain<ThemeExample>(), developmentPage());
  bigTable = define(QStringLiteral("/big-table"), plain<BigTablePage>(), developmentPage());
  demo = define(QStringLiteral("/demo"), plain<MyHomePage>(), developmentPage());
  demoPage = define(
      QStringLiteral("/demo"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        const QVariant& title = arguments.value();
        return new DemoPage(title.metaType().id() == QMetaType::QString ? title.toString() : QString(), parent);
      },
      developmentPage());
  quoteDemo = define(QStringLiteral("/quote-demo"), plain<QuoteDemo>(), developmentPage());
  modelProvider = define(QStringLiteral("/model-provider"), plain<ProviderPage>(), developmentPage());
  testController = define(QStringLiteral("/test_controller"), plain<ControllerTestPage>(), developmentPage());

  controller::ExtData signedIn = development();
  signedIn.setAccesses({controller::AccessType::userLogin});
  testInvoke = defineFunction(
      QStringLiteral("/test_invoke"),
      [](QVariantMap arguments) -> QCoro::Task<QVariant> {
        const QString text = testInvokeText(arguments);
        ui::QORVLoading::showSuccess(text);
        co_return QVariant(text);
      },
      std::move(signedIn));

  componentGallery = define(QStringLiteral("/component_gallery"), plain<ComponentGalleryPage>(), developmentPage());
}

}  // namespace qorvi::module::example
