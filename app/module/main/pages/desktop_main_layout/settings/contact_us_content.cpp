#include "app/module/main/pages/desktop_main_layout/settings/contact_us_content.h"

#include "app/providers/dynamic_config/config_new/contact_us_info_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

const theme::SettingsInfoStyle& contactStyleOf(const QWidget* widget) {
  return theme::AppTheme::of(widget).styles().settingsInfo;
}

bool isContactWebLink(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QCoro::Task<void> openContactLink(QUrl url, SettingUrlOpener opener) {
  try {
    QCoro::Task<bool> opening = opener.launch(url);
    if (!co_await std::move(opening)) app_core::QORVLog::debug(QStringLiteral("跳转失败: ") + url.toString());
  } catch (const std::exception& e) {
    app_core::QORVLog::debug(QStringLiteral("跳转失败: ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace

ContactUsBrowser::ContactUsBrowser(QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("contactUsBrowser"));
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setFrameShape(QFrame::NoFrame);
}

QVariant ContactUsBrowser::loadResource(int, const QUrl&) {
  ++_refused;
  return {};
}

ContactUsContent::ContactUsContent(QWidget* parent, providers::ContactUsInfoManager* manager, SettingUrlOpener opener)
    : QWidget(parent), _manager(manager), _opener(std::move(opener)) {
  setObjectName(QStringLiteral("contactUsContent"));
  if (!_manager && parent) _manager = state::maybeRead<providers::ContactUsInfoManager>(parent);
  if (!_manager) _manager = &providers::ContactUsInfoManager::shared();
  auto* layout = new QVBoxLayout(this);
  const theme::SettingsInfoStyle& style = contactStyleOf(this);
  layout->setContentsMargins(style.pagePaddingLeft, style.pagePaddingTop, style.pagePaddingLeft, 0);
  _browser = new ContactUsBrowser(this);
  layout->addWidget(_browser);
  connect(_browser, &QTextBrowser::anchorClicked, this, &ContactUsContent::activate);
  connect(_manager, &state::ChangeNotifier::changed, this, &ContactUsContent::rebuild);
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, &ContactUsContent::rebuild);
  rebuild();
}

bool ContactUsContent::isOpenable(const QUrl& url) {
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  if (isContactWebLink(url)) return !url.host().isEmpty();
  if (scheme == QLatin1String("mailto") || scheme == QLatin1String("tel")) return !url.path().isEmpty();
  return false;
}

void ContactUsContent::activate(const QUrl& url) {
  if (!isOpenable(url)) {
    app_core::QORVLog::debug(QStringLiteral("跳转失败: not a web, mail or phone link: ") + url.toString());
    return;
  }
  async::spawn(openContactLink(url, _opener));
}

void ContactUsContent::rebuild() {
  const auto& model = _manager->data();
  // The model falls back to the simplified text for another locale or a missing one.
  _markdown = model ? model->content(QLocale(l10n::L10nProvider::shared().locale().name())) : QString();
  if (model && _markdown.isEmpty()) _markdown = model->contentMdHans;
  const theme::SettingsInfoStyle& style = contactStyleOf(this);
  QTextDocument* document = _browser->document();
  QFont f = font();
  f.setPixelSize(style.fontPixelSize);
  document->setDefaultFont(f);
  document->setMarkdown(_markdown, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub | QTextDocument::MarkdownNoHTML));
  styleLinks();
}

// Muted paragraphs 8 apart; links in the link colour, underlined only when
// they lead to the web, plain text when they cannot be opened.
void ContactUsContent::styleLinks() {
  const theme::SettingsInfoStyle& style = contactStyleOf(this);
  QTextDocument* document = _browser->document();
  // Pictures the document names are dropped: the page shows text only.
  QList<QPair<int, int>> pictures;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().isImageFormat()) pictures.append({it.fragment().position(), it.fragment().length()});
    }
  }
  for (auto picture = pictures.crbegin(); picture != pictures.crend(); ++picture) {
    QTextCursor cursor(document);
    cursor.setPosition(picture->first);
    cursor.setPosition(picture->first + picture->second, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
  }
  QTextCursor all(document);
  all.select(QTextCursor::Document);
  QTextCharFormat text;
  text.setForeground(style.labelFg);
  all.mergeCharFormat(text);
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    QTextCursor blockCursor(block);
    QTextBlockFormat paragraph = block.blockFormat();
    paragraph.setBottomMargin(style.paragraphSpacing);
    blockCursor.setBlockFormat(paragraph);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      QTextCharFormat format = fragment.charFormat();
      if (!format.isAnchor()) continue;
      const QUrl target(format.anchorHref());
      QTextCursor cursor(document);
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      if (isOpenable(target)) {
        format.setForeground(style.linkFg);
        format.setFontUnderline(isContactWebLink(target));
        format.setUnderlineColor(style.linkFg);
      } else {
        format.setAnchor(false);
        format.setAnchorHref(QString());
        format.setFontUnderline(false);
        format.setForeground(style.labelFg);
      }
      cursor.setCharFormat(format);
    }
  }
}

}  // namespace qorvi::module::main
