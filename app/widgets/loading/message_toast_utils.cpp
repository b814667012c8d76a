#include "app/widgets/loading/message_toast_utils.h"

#include "app/widgets/loading/toast_slot_p.h"
#include "app/widgets/loading/toast_text.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/painting/box_shadow.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/svg_icon.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::ui {

namespace {

const theme::BannerStyle& bannerStyle(const QWidget* widget) { return theme::AppTheme::of(widget).styles().banner; }

ToastSlot& bannerSlot() {
  static ToastSlot slot(MessageToastUtils::kDuration);
  return slot;
}

class Icon final : public QWidget {
public:
  explicit Icon(int size) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
  }
  [[nodiscard]] QSize sizeHint() const override { return minimumSize(); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    theme::paintTintedSvg(p, QRectF(rect()), QStringLiteral("assets/icons/message_icon_account.svg"), QColor());
  }
};

class Banner final : public QWidget {
public:
  Banner(std::weak_ptr<overlay::OverlayEntry> entry, std::function<void()> onTap, const QString& content,
         const QString& title, QWidget* parent)
      : QWidget(parent), _entry(std::move(entry)), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("messageBanner"));
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    const theme::BannerStyle& st = bannerStyle(parent);
    const int inset = st.shadowRoom + st.padding;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(st.lineGap);
    auto* row = new QHBoxLayout;
    row->setSpacing(st.iconGap);
    row->addWidget(new Icon(st.iconSize));
    const ThemedColor text = ThemedColor::rule([](const theme::AppTheme& t) { return t.styles().banner.textFg; });
    auto* titleText = new ToastText(title, st.title, text, 1);
    titleText->setObjectName(QStringLiteral("bannerTitle"));
    titleText->setAlignment(Qt::AlignLeft);
    titleText->setFillWidth(true);
    row->addWidget(titleText, 1);
    column->addLayout(row);
    auto* contentText = new ToastText(content, st.content, text, 1);
    contentText->setObjectName(QStringLiteral("bannerContent"));
    contentText->setAlignment(Qt::AlignLeft);
    contentText->setFillWidth(true);
    column->addWidget(contentText);
    theme::AppTheme::repaintOnChange(this);
  }

  [[nodiscard]] QRect bannerRect() const {
    const int room = bannerStyle(this).shadowRoom;
    return rect().adjusted(room, room, -room, -room);
  }

  void place() {
    if (!parentWidget()) return;
    const theme::BannerStyle& st = bannerStyle(this);
    const QRect host = parentWidget()->rect();
    const int width = std::min(st.width, std::max(0, host.width() - 2 * st.sideMargin));
    const int height = heightForWidth(width + 2 * st.shadowRoom);
    const QSize size(width + 2 * st.shadowRoom, height > 0 ? height : sizeHint().height());
    const qreal free = host.height() - (size.height() - 2 * st.shadowRoom);
    const int top = int(std::lround((1 + st.alignment) / 2 * free)) - st.shadowRoom;
    setGeometry((host.width() - size.width()) / 2, top, size.width(), size.height());
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::BannerStyle& st = bannerStyle(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    painting::paintBoxDecoration(p, QRectF(bannerRect()),
                                 painting::BoxDecoration{.color = st.background,
                                                         .radius = st.radius,
                                                         .borderColor = st.border,
                                                         .borderWidth = st.borderWidth,
                                                         .shadows = {st.shadow}},
                                 st.background);
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !bannerRect().contains(event->position().toPoint())) {
      event->ignore();
      return;
    }
    _pressAt = event->position();
    _pressed = true;
    event->accept();
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!_pressed || event->button() != Qt::LeftButton) {
      event->ignore();
      return;
    }
    _pressed = false;
    event->accept();
    const QPointF moved = event->position() - _pressAt;
    const auto entry = _entry.lock();
    if (std::abs(moved.x()) >= MessageToastUtils::kSwipeDistance || -moved.y() >= MessageToastUtils::kSwipeDistance) {
      bannerSlot().close(entry);  // swiped away
      return;
    }
    if (std::abs(moved.x()) < 8 && std::abs(moved.y()) < 8) {
      const auto onTap = _onTap;
      if (onTap) onTap();
      bannerSlot().close(entry);
    }
  }

private:
  std::weak_ptr<overlay::OverlayEntry> _entry;
  std::function<void()> _onTap;
  QPointF _pressAt;
  bool _pressed = false;
};

}  // namespace

overlay::OverlayEntryPtr MessageToastUtils::showMessageNotification(QWidget* context, std::function<void()> onTap,
                                                                    const QString& content, const QString& title) {
  overlay::OverlayHost* host = overlay::OverlayHost::rootOf(context);
  if (host == nullptr) return nullptr;
  auto entry = overlay::OverlayEntry::create(
      [onTap = std::move(onTap), content, title](overlay::OverlayEntry& self, QWidget* parent) -> QWidget* {
        auto* banner = new Banner(self.weak_from_this(), onTap, content, title, parent);
        QObject::connect(&self, &overlay::OverlayEntry::needsBuild, banner, [banner] { banner->place(); });
        return banner;
      },
      false);
  // One at a time: the banner showing makes way.
  bannerSlot().show(*host, entry);
  if (auto* banner = static_cast<Banner*>(entry->widget())) banner->place();
  return entry;
}

overlay::OverlayEntryPtr MessageToastUtils::current() { return bannerSlot().current(); }

}  // namespace qorvi::ui
