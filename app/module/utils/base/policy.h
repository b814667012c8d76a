// The legal texts the user must be able to read: the user service agreement
// in a small HTML window in the colours of the current theme, and the IPO
// subscription statement in the system browser in the user's language.
//
// The agreement's HTML comes from the server: it is shown without a script
// bridge and with scripts off (the page fades in by a CSS animation), and
// its links open only through the application's link rules, which the HTML
// window's host applies.
#pragma once

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QColor;
class QWidget;

namespace qorvi::theme {
class CustomColor;
}

namespace qorvi::module {

// A window that shows an HTML text (not an address).
struct HtmlWindowRequest {
  QString html;
  QString title;
  QSize size;
};

// The web container registers the host that opens such windows; without
// one, nothing opens.
class HtmlWindowHost {
public:
  virtual ~HtmlWindowHost() = default;
  virtual void open(HtmlWindowRequest request) = 0;

  static void install(std::shared_ptr<HtmlWindowHost> host);
  [[nodiscard]] static std::shared_ptr<HtmlWindowHost> current();

protected:
  HtmlWindowHost() = default;
};

class Policy final {
public:
  Policy() = delete;

  inline static const QSize kUserPolicySize{375, 700};
  inline static const QString kIpoPolicyPath = QStringLiteral("/app-download/docs/IPO_subscripton_statement.html");
  // The deployment's own terms, beside its settings file; the packaged short
  // text when it has none.
  inline static const QString kTermsFileName = QStringLiteral("user_terms_zh_HK.html");

  // The remote agreement's HTML, when the configuration has one. Unset: the
  // application configuration's service agreement.
  using TermsSource = std::function<std::optional<QString>()>;
  static void setTermsSource(TermsSource source);

  // The agreement (remote, else built-in) in the palette's colours.
  static void directToUserPolicy(QWidget* context, const theme::CustomColor& palette);
  static QCoro::Task<void> directToIpoPolicy(QWidget* context);

  // The agreement's HTML: remote, else built-in.
  [[nodiscard]] static QString termsContent();
  [[nodiscard]] static QString builtInTerms();
  // public-site host + the statement's path + "?lang=" + "zh_HK".
  [[nodiscard]] static QString ipoPolicyUrl();

  [[nodiscard]] static QString _injectHtml(const theme::CustomColor& palette, const QString& content);
  // "rgb(255,255,255,1.00)": whole channels, then the opacity with two decimals.
  [[nodiscard]] static QString _toRGBAString(const QColor& color);
  // The system browser; when it will not take the address, the error toast
  // "无法加载链接：<address>".
  static QCoro::Task<void> _launchURL(QString address, QWidget* context);
};

}  // namespace qorvi::module
