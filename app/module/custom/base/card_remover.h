// What the workspace page offers its cards to close them: removes the card
// from the page's tab. False when the canvas is locked or the tab is gone.
#pragma once

#include <QString>

namespace qorvi::module::custom {

class CardRemover {
public:
  virtual ~CardRemover() = default;
  [[nodiscard]] virtual bool removeCCViewConfig(const QString& cardId) = 0;
};

}  // namespace qorvi::module::custom
