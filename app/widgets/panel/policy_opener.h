// How the component library opens the user service agreement and reports
// that it was viewed. Both live above this layer (the web container and the
// usage statistics); the composition root fills them once per engine. Until
// it does, a tap on the agreement's name opens and reports nothing.
#pragma once

#include <memory>

class QWidget;

namespace qorvi::theme {
class CustomColor;
}

namespace qorvi::ui {

class PolicyOpener {
public:
  virtual ~PolicyOpener() = default;
  // Opens the user service agreement, styled for `palette`.
  virtual void directToUserPolicy(QWidget* context, const theme::CustomColor& palette) = 0;
  // Reports the "viewPolicy" click event.
  virtual void reportViewPolicy() = 0;
};

// The engine's opener; null until one is set.
[[nodiscard]] PolicyOpener* policyOpener();
// Null clears it.
void setPolicyOpener(std::shared_ptr<PolicyOpener> opener);

}  // namespace qorvi::ui
