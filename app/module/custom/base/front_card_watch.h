// Whether the hot keys of a card's body may be live: the body on screen in
// a shown window, its visibility builder (when it has one) reporting it
// visible, and its frame the front card. The watch calls back whenever one
// of those may have changed.
#pragma once

#include "app/widgets/watchers/visibility_builder.h"
#include "ccview/cc_view_container.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace qorvi::module::custom {

class FrontCardWatch final : public QObject {
  Q_OBJECT

public:
  FrontCardWatch(QWidget* body, std::function<void()> changed);

  // The builder whose report counts too; none until set.
  void setVisibility(const ui::VisibilityBuilder* visibility) { _visibility = visibility; }
  [[nodiscard]] bool hotKeysLive() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void watchFrame();

  QWidget* _body;
  std::function<void()> _changed;
  QPointer<const ui::VisibilityBuilder> _visibility;
  QPointer<ccview::CCViewContainer> _frame;
};

}  // namespace qorvi::module::custom
