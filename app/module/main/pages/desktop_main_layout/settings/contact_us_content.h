// The settings window's contact page: the configured contact document as
// Markdown for the locale (the simplified text when that one is missing),
// scrolling. The document is shown as text only: no raw HTML and no images
// are taken from it. Links open only for web, mail and phone addresses (web
// ones underlined); any other link is plain text that does nothing.
#pragma once

#include "app/module/main/pages/desktop_main_layout/settings/setting_url.h"

#include <QTextBrowser>
#include <QWidget>

namespace qorvi::providers {
class ContactUsInfoManager;
}

namespace qorvi::module::main {

// Never fetches a resource the document names.
class ContactUsBrowser final : public QTextBrowser {
  Q_OBJECT

public:
  explicit ContactUsBrowser(QWidget* parent = nullptr);

  [[nodiscard]] QVariant loadResource(int type, const QUrl& name) override;
  // How many resources the document asked for (all refused).
  [[nodiscard]] int refusedResources() const { return _refused; }

private:
  int _refused = 0;
};

class ContactUsContent final : public QWidget {
  Q_OBJECT

public:
  // A null manager: the one offered to the window, else the shared one.
  explicit ContactUsContent(QWidget* parent = nullptr, providers::ContactUsInfoManager* manager = nullptr,
                            SettingUrlOpener opener = systemUrlOpener());

  [[nodiscard]] ContactUsBrowser* browser() const { return _browser; }
  // The Markdown shown.
  [[nodiscard]] const QString& markdown() const { return _markdown; }
  // Whether a tap on `url` opens it.
  [[nodiscard]] static bool isOpenable(const QUrl& url);
  // A tap on a link.
  void activate(const QUrl& url);

private:
  void rebuild();
  void styleLinks();

  providers::ContactUsInfoManager* _manager = nullptr;
  SettingUrlOpener _opener;
  ContactUsBrowser* _browser = nullptr;
  QString _markdown;
};

}  // namespace qorvi::module::main
