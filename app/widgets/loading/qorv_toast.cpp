#include "app/widgets/loading/qorv_toast.h"

#include "app/widgets/loading/toast_slot_p.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace qorvi::ui {

namespace {

ToastSlot& bottomToastSlot() {
  static ToastSlot slot(QORVToast::kDuration);
  return slot;
}

// Holds the content centred at its own size, kept off the side edges and
// lifted off the bottom; clicks outside the content reach the page.
class ToastFrame final : public QWidget {
public:
  ToastFrame(QWidget* content, QWidget* parent) : QWidget(parent), _content(content) {
    setAttribute(Qt::WA_NoSystemBackground);
    if (_content) _content->setParent(this);
  }

  void place() {
    if (!parentWidget() || !_content) return;
    const theme::ToastStyle& st = theme::AppTheme::of(this).styles().toast;
    const QRect host = parentWidget()->rect();
    const int maxWidth = std::max(0, host.width() - 2 * st.sideMargin);
    const QSize size = _content->sizeHint().boundedTo(QSize(maxWidth, host.height()));
    setGeometry((host.width() - size.width()) / 2, host.height() - st.bottomSpace - size.height(), size.width(),
                size.height());
    _content->setGeometry(rect());
  }

private:
  QPointer<QWidget> _content;
};

}  // namespace

overlay::OverlayEntryPtr QORVToast::show(QWidget* context, QWidget* content) {
  overlay::OverlayHost* host = overlay::OverlayHost::rootOf(context);
  if (host == nullptr) {
    delete content;
    return nullptr;
  }
  QPointer<QWidget> pending(content);
  auto entry = overlay::OverlayEntry::create(
      [pending](overlay::OverlayEntry& self, QWidget* parent) -> QWidget* {
        auto* frame = new ToastFrame(pending.data(), parent);
        QObject::connect(&self, &overlay::OverlayEntry::needsBuild, frame, [frame] { frame->place(); });
        return frame;
      },
      false);
  // The queue is cleared: the one showing makes way at once.
  bottomToastSlot().show(*host, entry);
  if (auto* frame = static_cast<ToastFrame*>(entry->widget())) frame->place();
  return entry;
}

overlay::OverlayEntryPtr QORVToast::current() { return bottomToastSlot().current(); }

}  // namespace qorvi::ui
