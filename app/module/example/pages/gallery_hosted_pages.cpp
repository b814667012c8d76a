#include "app/module/example/pages/gallery_hosted_pages.h"

#include "app/widgets/button/primary_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace qorvi::module::example {

namespace {

std::vector<GalleryHostedPage>& pages() {
  static std::vector<GalleryHostedPage> list;
  return list;
}

// The content area of the tab layout: a phone-wide column.
constexpr QSize kWindowSize(375, 760);

}  // namespace

void GalleryHostedPages::add(QString title, std::function<QWidget*(QWidget* parent)> build) {
  remove(title);
  pages().push_back({std::move(title), std::move(build)});
}

void GalleryHostedPages::remove(const QString& title) {
  auto& list = pages();
  list.erase(std::remove_if(list.begin(), list.end(), [&](const GalleryHostedPage& p) { return p.title == title; }),
             list.end());
}

const std::vector<GalleryHostedPage>& GalleryHostedPages::all() { return pages(); }

QWidget* GalleryHostedPages::open(const QString& title, QWidget* anchor) {
  const auto& list = pages();
  const auto it = std::find_if(list.begin(), list.end(), [&](const GalleryHostedPage& p) { return p.title == title; });
  if (it == list.end() || !it->build) return nullptr;
  // A window of the gallery's window: it closes with it and is deleted on close.
  auto* window = new QWidget(anchor ? anchor->window() : nullptr, Qt::Window);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setObjectName(QStringLiteral("galleryHostedWindow"));
  window->setWindowTitle(title);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  QWidget* page = it->build(window);
  if (!page) {
    delete window;
    return nullptr;
  }
  layout->addWidget(page);
  window->resize(kWindowSize);
  window->show();
  return window;
}

QWidget* hostedPagesSection() {
  auto* body = new QWidget;
  auto* row = new QHBoxLayout(body);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(16);
  for (const GalleryHostedPage& page : GalleryHostedPages::all()) {
    const QString title = page.title;
    auto* button = new ui::PrimaryButton({.onPressed = [body, title] { (void)GalleryHostedPages::open(title, body); },
                                          .text = title,
                                          .padding = QMargins(24, 8, 24, 8)});
    button->setObjectName(QStringLiteral("galleryHostedPage_") + title);
    row->addWidget(button);
  }
  if (GalleryHostedPages::all().empty()) row->addWidget(new QLabel(QStringLiteral("没有可打开的页面")));
  row->addStretch(1);
  return body;
}

}  // namespace qorvi::module::example
