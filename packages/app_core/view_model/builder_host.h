// A widget that shows one child made by a builder callback and fills itself
// with it. Rebuilding asks the builder again: when it answers with the widget
// already shown, that widget stays (a page that refreshed itself in place);
// another widget replaces it, and the old one is hidden at once and deleted on
// the next loop turn (it may be the one whose event started the rebuild).
// Builders run inside a build phase, so setState calls they cause wait for the
// phase to end.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace qorvi::view_model {

class BuilderHost : public QWidget {
  Q_OBJECT

public:
  explicit BuilderHost(QWidget* parent = nullptr);
  ~BuilderHost() override;

  // The widget shown now; null before the first build or when the builder gave none.
  [[nodiscard]] QWidget* child() const { return _child; }
  // How many times a builder ran here.
  [[nodiscard]] int buildCount() const { return _builds; }

protected:
  // Runs `build` in a build phase and shows what it returns.
  void buildChild(const std::function<QWidget*()>& build);
  // Deletes the shown child now: an owner whose child refers to what it is
  // about to release calls this first.
  void destroyChild();

private:
  void show(QWidget* next);

  QVBoxLayout* _layout;
  QPointer<QWidget> _child;
  int _builds = 0;
};

}  // namespace qorvi::view_model
