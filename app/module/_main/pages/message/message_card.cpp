#include "app/module/_main/pages/message/message_card.h"

#include "app/module/_main/pages/message/message_rules.h"
#include "app/module/utils/base/jump_to_target.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::main2 {

namespace {

MessageCard::LinkOpener& linkOpener() {
  static MessageCard::LinkOpener opener;
  return opener;
}

}  // namespace

void MessageCard::setLinkOpener(LinkOpener opener) { linkOpener() = std::move(opener); }

void MessageCard::openLink(const std::optional<QString>& link) {
  if (!link) return;
  const std::optional<QUrl> url = openableMessageLink(*link);
  if (!url) {
    app_core::QORVLog::info(QStringLiteral("message link not opened (only http and https): ") +
                            (link->isEmpty() ? QStringLiteral("<empty>") : link->left(200)));
    return;
  }
  LinkOpener opener = linkOpener() ? linkOpener() : LinkOpener(&module::launchUrl);
  async::spawn([opener, target = *url]() -> QCoro::Task<void> {
    auto opening = opener(target);
    if (!co_await std::move(opening)) {
      app_core::QORVLog::info(QStringLiteral("message link refused: ") + target.toString());
    }
  });
}

MessageCard::MessageCard(const Json& message, QWidget* parent) : QWidget(parent), _card(message) {
  setMouseTracking(true);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QSize MessageCard::sizeHint() const {
  const int w = width() > 0 ? width() : 520;
  return {w, heightForWidth(w)};
}

void MessageCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A new width decides over-length again.
  (void)_card.overLong(width());
}

void MessageCard::setExpanded(bool expanded) {
  if (_card.expanded() == expanded) return;
  _card.setExpanded(expanded);
  updateGeometry();
  update();
}

void MessageCard::mouseMoveEvent(QMouseEvent* event) {
  setCursor(actionRect().contains(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

void MessageCard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && actionRect().contains(event->position().toPoint())) {
    if (externalLink()) {
      openLink();
    } else if (overLong()) {
      setExpanded(!expanded());
    }
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void MessageCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  _card.paint(painter, rect(), this);
}

}  // namespace qorvi::module::main2
