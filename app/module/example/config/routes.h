// The route table of "/example": developer demonstration and test pages. They
// are marked as development routes: links reach them only in a development
// build.
#pragma once

#include "app/core/controller/module.h"

namespace qorvi::module::example {

class RouterList final : public controller::Module {
public:
  RouterList();

  std::shared_ptr<controller::PageRouter> hook;
  std::shared_ptr<controller::PageRouter> theme;
  std::shared_ptr<controller::PageRouter> bigTable;
  // Two targets share "/demo": a lookup by path finds the first one.
  std::shared_ptr<controller::PageRouter> demo;
  std::shared_ptr<controller::PageRouter> demoPage;
  std::shared_ptr<controller::PageRouter> quoteDemo;
  std::shared_ptr<controller::PageRouter> modelProvider;
  // "/test_controller": runs links and paths by hand.
  std::shared_ptr<controller::PageRouter> testController;
  // "/test_invoke": needs a signed-in user; yields "testInvoke >> " and its arguments.
  std::shared_ptr<controller::Action> testInvoke;
  // "/component_gallery": every shared component on one page, in the current theme.
  std::shared_ptr<controller::PageRouter> componentGallery;
};

// The text "testInvoke >> {key: value, ...}" that /example/test_invoke gives.
[[nodiscard]] QString testInvokeText(const QVariantMap& arguments);

}  // namespace qorvi::module::example
