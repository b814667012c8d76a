// Internals of the navigator: the modal layer of a dialog route and the page
// shown for a route that failed to build.
#pragma once

#include "navigator/route.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

namespace qorvi::navigator::detail {

// Covers the pages below a dialog: swallows their input, dims them, and holds
// the dialog widget in its middle at the dialog's own size.
class ModalBarrier final : public QWidget {
  Q_OBJECT

public:
  ModalBarrier(std::weak_ptr<Route> route, bool dismissible, QWidget* parent,
               std::optional<QColor> color = std::nullopt);
  [[nodiscard]] QColor shade() const;

  void setContent(QWidget* content);
  [[nodiscard]] QWidget* content() const { return _content.data(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  void placeContent();

  std::weak_ptr<Route> _route;
  bool _dismissible;
  std::optional<QColor> _color;
  QPointer<QWidget> _content;
};

// The stand-in for a page whose building failed.
[[nodiscard]] QWidget* makeErrorPage(const QString& message, QWidget* parent);

}  // namespace qorvi::navigator::detail
