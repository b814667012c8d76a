#include "app/module/example/config/routes.h"

#include "app/module/example/pages/component_gallery_page.h"
#include "app/module/example/pages/controller_test_page.h"

namespace qorvi::module::example {

namespace {

controller::ExtData development() {
  controller::ExtData data;
  data.setDevelopment(true);
  return data;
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
  controller::PageOptions page;
  page.extData = development();
  testController = define(
      QStringLiteral("/test_controller"),
      [](QWidget* parent, const controller::RouteArguments&) { return new ControllerTestPage(parent); },
      std::move(page));

  controller::ExtData signedIn = development();
  signedIn.setAccesses({controller::AccessType::userLogin});
  testInvoke = defineFunction(
      QStringLiteral("/test_invoke"),
      [](QVariantMap arguments) -> QCoro::Task<QVariant> { co_return QVariant(testInvokeText(arguments)); },
      std::move(signedIn));

  controller::PageOptions gallery;
  gallery.extData = development();
  componentGallery = define(
      QStringLiteral("/component_gallery"),
      [](QWidget* parent, const controller::RouteArguments&) { return new ComponentGalleryPage(parent); },
      std::move(gallery));
}

}  // namespace qorvi::module::example
