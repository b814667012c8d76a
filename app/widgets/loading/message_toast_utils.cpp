#include "app/widgets/loading/message_toast_utils.h"

#include "app/widgets/loading/toast_slot_p.h"
#include "app/widgets/loading/toast_text.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/painting/box_shadow.h"
#include "app_theme/app_theme.h"
#include "app_theme/svg_icon.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::ui {

namespace {

constexpr qreal kRadius = 12;
constexpr int kPadding = 12;
// Room for the shadow around the banner.
constexpr int kShadowRoom = 20;

ToastSlot& bannerSlot() {
  static ToastSlot slot(MessageToastUtils::kDuration);
  return slot;
}

class Icon final : public QWidget {
public:
  Icon() {
    setFixedSize(24, 24);
    setAttribute(Qt::WA_TranslucentBackground);
  }
  [[nodiscard]] QSize sizeHint() const override { return QSize(24, 24); }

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
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kShadowRoom + kPadding, kShadowRoom + kPadding, kShadowRoom + kPadding,
                               kShadowRoom + kPadding);
    column->setSpacing(6);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(new Icon);
    const ThemedColor text = ThemedColor::named(theme::ColorType::primaryText);
    auto* titleText = new ToastText(title, theme::TextStyle{.pixelSize = 15, .weight = 500}, text, 1);
    titleText->setObjectName(QStringLiteral("bannerTitle"));
    titleText->setAlignment(Qt::AlignLeft);
    titleText->setFillWidth(true);
    row->addWidget(titleText, 1);
    column->addLayout(row);
    auto* contentText = new ToastText(content, theme::TextStyle{.pixelSize = 13, .weight = 400}, text, 1);
    contentText->setObjectName(QStringLiteral("bannerContent"));
    contentText->setAlignment(Qt::AlignLeft);
    contentText->setFillWidth(true);
    column->addWidget(contentText);
    theme::AppTheme::repaintOnChange(this);
  }

  [[nodiscard]] QRect bannerRect() const { return rect().adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom); }

  void place() {
    if (!parentWidget()) return;
    const QRect host = parentWidget()->rect();
    const int width = std::min(MessageToastUtils::kWidth, std::max(0, host.width() - 2 * MessageToastUtils::kSideMargin));
    const int height = heightForWidth(width + 2 * kShadowRoom);
    const QSize size(width + 2 * kShadowRoom, height > 0 ? height : sizeHint().height());
    const qreal free = host.height() - (size.height() - 2 * kShadowRoom);
    const int top = int(std::lround((1 + MessageToastUtils::kAlignment) / 2 * free)) - kShadowRoom;
    setGeometry((host.width() - size.width()) / 2, top, size.width(), size.height());
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::CustomColor& c = theme::AppTheme::of(this).color();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    painting::paintBoxDecoration(
        p, QRectF(bannerRect()),
        painting::BoxDecoration{.color = c.panelBackground,
                                .radius = kRadius,
                                .borderColor = c.flat,
                                .borderWidth = 0.5,
                                .shadows = {{QColor(0, 0, 0, 61), QPointF(0, 4), 16, 0}}},
        c.panelBackground);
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
