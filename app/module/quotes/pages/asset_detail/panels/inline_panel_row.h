// The one-row strip the detail page's inline panels draw (33 high): texts on
// the left, a flexible space, texts on the right; the whole row takes a
// pointer cursor and reports a click. The owner panel recomputes the content
// at each rebuild; the row paints it, eliding the last left text that does not
// fit.
#pragma once

#include "app/core/enums/market_enums.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::ui {
class BatchAssetSubscribe;
}
namespace qorvi::quote {
struct Dispatcher;
}

namespace qorvi::module::quotes {

struct InlinePanelText {
  QString text;
  QColor color;
  int pixelSize = 12;
  int weight = 400;
  // Space before this text (the first text of a side takes none).
  qreal gapBefore = 4;

  friend bool operator==(const InlinePanelText&, const InlinePanelText&) = default;
};

struct InlinePanelContent {
  std::vector<InlinePanelText> left;
  std::vector<InlinePanelText> right;

  // Every text in order, left then right, joined by one space (for tests and logs).
  [[nodiscard]] QString joined() const;
  friend bool operator==(const InlinePanelContent&, const InlinePanelContent&) = default;
};

class InlinePanelRow final : public QWidget {
  Q_OBJECT

public:
  explicit InlinePanelRow(std::function<void()> onClick, QWidget* parent = nullptr);

  void setContent(InlinePanelContent content);
  [[nodiscard]] const InlinePanelContent& content() const { return _content; }
  // Times the content was set to something else (a rebuild that changed nothing repaints nothing).
  [[nodiscard]] int repaints() const { return _repaints; }

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  std::function<void()> _onClick;
  InlinePanelContent _content;
  int _repaints = 0;
};

// What every inline panel builds: its row as its whole content, the text
// scale pinned, a tap calling `onClick`.
[[nodiscard]] InlinePanelRow* placeInlinePanelRow(QWidget* owner, std::function<void()> onClick);
// A subscription of `symbol` beside the row (taking no space), off until the
// panel's visibility turns it on; pushes go to `onPush` while `owner` lives.
[[nodiscard]] ui::BatchAssetSubscribe* addPanelSubscription(QWidget* owner, const QString& symbol,
                                                            std::vector<core::MessageReqCmd> types,
                                                            std::function<void(const quote::Dispatcher&)> onPush);
// Calls `rebuild` after each change of theme (the rise/fall reversal
// included) or language, while `owner` lives.
void rebuildOnStyleChange(QWidget* owner, std::function<void()> rebuild);

}  // namespace qorvi::module::quotes
