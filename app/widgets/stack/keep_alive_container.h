// The base of page containers that must survive being scrolled or paged away:
// the content is built from build() when first shown and is kept from then on.
// No lazy container of this library (sliver lists, stacks) ever drops one; it
// only hides it.
#pragma once

#include <QPointer>
#include <QWidget>

namespace qorvi::ui {

class KeepAliveContainer : public QWidget {
  Q_OBJECT

public:
  explicit KeepAliveContainer(QWidget* parent = nullptr);

  [[nodiscard]] bool wantKeepAlive() const { return true; }
  [[nodiscard]] QWidget* content() const { return _content; }
  [[nodiscard]] bool isBuilt() const { return _built; }
  // Builds now when not built yet.
  void ensureBuilt();

  // Whether a lazy container must keep `widget` (hide it, never delete it):
  // it is, or holds, a keep-alive container.
  [[nodiscard]] static bool wantsKeepAlive(const QWidget* widget);

protected:
  // The content, made once; parented to this container.
  [[nodiscard]] virtual QWidget* build() = 0;
  void showEvent(QShowEvent* event) override;

private:
  QPointer<QWidget> _content;
  bool _built = false;
};

}  // namespace qorvi::ui
