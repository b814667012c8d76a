// The bordered card of the quote centre pages: a 32-px title bar (title, an
// optional refresh button, an optional pair of sort arrows, an optional
// trailing link) above a body that fills the rest.
//
// The arrows show the direction the owner passes in. A tap reports the other
// direction and shows nothing new until the owner passes it back with
// setDirection(), so an owner that keeps the old direction keeps it shown and
// every tap reports the same flipped value.
#pragma once

#include "app/core/enums/panel_enums.h"
#include "app/widgets/panel/refresh_loading_button.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qorvi::ui {

// What lies under a point of the title bar.
enum class TitlePanelHit { none, arrows, trailing };

class TitlePanel final : public QWidget {
  Q_OBJECT

public:
  static inline const QString kSortIcon = QStringLiteral("assets/images/sort.svg");

  struct Options {
    QString title;
    // Not shown when empty.
    QString trailingText;
    QWidget* body = nullptr;
    bool showSortArrows = false;
    core::PanelDirection direction = core::PanelDirection::first;
    std::function<void(core::PanelDirection)> onDirection;
    bool showRefresh = false;
    // The refresh button shows only while the pointer is over the panel.
    bool refreshOnHover = false;
    RefreshLoadingButton::OnPressed onRefresh;
    std::function<void()> onTrailing;
  };

  explicit TitlePanel(Options options, QWidget* parent = nullptr);

  // The owner's direction; the arrows show it.
  void setDirection(core::PanelDirection direction);
  [[nodiscard]] core::PanelDirection shownDirection() const { return _options.direction; }
  void setTrailingText(const QString& text);
  // A new title (the language changed).
  void setTitle(const QString& title);

  [[nodiscard]] QRectF barRect() const;
  [[nodiscard]] QRectF arrowsRect() const;
  [[nodiscard]] QRectF trailingRect() const;
  [[nodiscard]] TitlePanelHit hitTest(QPointF point) const;
  [[nodiscard]] RefreshLoadingButton* refreshButton() const { return _refresh; }
  [[nodiscard]] QWidget* body() const { return _body; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void place();
  [[nodiscard]] qreal trailingWidth() const;

  Options _options;
  QPointer<QWidget> _body;
  RefreshLoadingButton* _refresh = nullptr;
  TitlePanelHit _pressed = TitlePanelHit::none;
};

}  // namespace qorvi::ui
