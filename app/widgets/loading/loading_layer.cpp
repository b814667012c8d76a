#include "app/widgets/loading/loading_layer.h"

#include "app/widgets/indicator/loading_indicator.h"
#include "app/widgets/loading/indicator_container.h"
#include "app/widgets/loading/network_toast.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/svg_icon.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace qorvi::ui {

namespace {

// An icon of the toasts, in the loading style's icon colour.
class ToastIcon final : public QWidget {
public:
  ToastIcon(QString path, int size, QWidget* parent) : QWidget(parent), _path(std::move(path)), _size(size) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(size, size);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    theme::paintTintedSvg(painter, QRectF(0, 0, _size, _size), _path,
                          theme::AppTheme::of(this).styles().loading.iconFg);
  }

private:
  QString _path;
  int _size;
};

}  // namespace

LoadingLayer::LoadingLayer(LoadingController& controller, QWidget* parent)
    : QWidget(parent), _controller(&controller) {
  setObjectName(QStringLiteral("loadingLayer"));
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  connect(&controller, &LoadingController::changed, this, &LoadingLayer::rebuild);
  rebuild();
}

bool LoadingLayer::absorbsClicks() const { return !testAttribute(Qt::WA_TransparentForMouseEvents); }

void LoadingLayer::setVisible(bool visible) {
  _shown = visible;
  QWidget::setVisible(visible && _box);
}

QWidget* LoadingLayer::makeIndicator(const LoadingContent& content) {
  const theme::LoadingStyle& st = theme::AppTheme::of(this).styles().loading;
  switch (content.indicator) {
    case LoadingIndicatorKind::spinner:
      return new LoadingIndicator(st.spinnerRadius);
    case LoadingIndicatorKind::successIcon:
      return new ToastIcon(QStringLiteral("assets/icons/toast_success.svg"), st.iconSize, nullptr);
    case LoadingIndicatorKind::errorIcon:
      return new ToastIcon(QStringLiteral("assets/icons/toast_error.svg"), st.iconSize, nullptr);
    case LoadingIndicatorKind::infoIcon:
      return new ToastIcon(QStringLiteral("assets/icons/toast_info.svg"), st.iconSize, nullptr);
    case LoadingIndicatorKind::customIcon:
      return new ToastIcon(QStringLiteral("assets/icons/toast_notice.svg"), st.customIconSize, nullptr);
    case LoadingIndicatorKind::networkToast:
    case LoadingIndicatorKind::none:
      break;
  }
  return nullptr;
}

void LoadingLayer::rebuild() {
  const std::optional<LoadingContent> content =
      _controller ? _controller->content() : std::optional<LoadingContent>();
  if (content && _box && content->key == _key) return;
  // On screen over the whole window (it takes the clicks), the layer has no
  // mask: hiding or showing it repaints all of the window under it. From one
  // such box to the next (the spinner to an order's answer) it stays, and
  // only the two boxes repaint.
  const bool takingClicks = isVisible() && absorbsClicks();
  const bool mask = content && content->maskType != LoadingMaskType::none;
  const bool stay = takingClicks && (!content || mask);
  // Replaced at once, without a transition. Hidden meanwhile otherwise: a
  // mask changed on screen repaints all of the window outside it.
  if (!stay) QWidget::setVisible(false);
  if (_box) {
    _box->hide();
    _box->deleteLater();
    _box = nullptr;
  }
  _key = content ? content->key : 0;
  if (!content) {
    // Off the screen on the next turn, unless a box came meanwhile (a
    // message replaced by the next one in the same call).
    if (stay) {
      QTimer::singleShot(0, this, [this] {
        if (!_box) QWidget::setVisible(false);
      });
    }
    setAttribute(Qt::WA_TransparentForMouseEvents, !stay);
    return;
  }
  setAttribute(Qt::WA_TransparentForMouseEvents, !mask);

  _position = content->position;
  if (content->indicator == LoadingIndicatorKind::networkToast && content->network) {
    _box = new NetworkToast(*content->network, this);
  } else {
    _box = new IndicatorContainer(makeIndicator(*content), content->status, this);
  }
  _box->setAttribute(Qt::WA_TransparentForMouseEvents, !mask);
  // Placed first: shown where it was made, it would repaint that corner too.
  placeBox();
  _box->show();
  if (_shown) QWidget::setVisible(true);
}

void LoadingLayer::placeBox() {
  if (!_box) return;
  const QSize size = _box->sizeHint();
  const int x = (width() - size.width()) / 2;
  int y = (height() - size.height()) / 2;
  const int edgeSpace = theme::AppTheme::of(this).styles().loading.edgeSpace;
  if (_position == LoadingToastPosition::top) y = edgeSpace;
  if (_position == LoadingToastPosition::bottom) y = height() - edgeSpace - size.height();
  _box->setGeometry(x, y, size.width(), size.height());
  if (absorbsClicks()) {
    clearMask();
  } else {
    setMask(_box->geometry());
  }
}

void LoadingLayer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeBox();
}

// The mask takes every click over the window; no click ever dismisses it.
void LoadingLayer::mousePressEvent(QMouseEvent* event) { event->accept(); }
void LoadingLayer::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void LoadingLayer::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void LoadingLayer::wheelEvent(QWheelEvent* event) { event->accept(); }

}  // namespace qorvi::ui
