// The legal texts: colour texts, the agreement page as handed to the HTML
// window (theme colours, no script), and the statement's address per locale.
#include "app/module/utils/base/policy.h"

#include "app/config/deployment_settings.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/custom_color.h"
#include "app_theme/themes.h"

#include <QColor>
#include <QWidget>
#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

class RecordingHost final : public HtmlWindowHost {
public:
  void open(HtmlWindowRequest request) override { opened.push_back(std::move(request)); }
  std::vector<HtmlWindowRequest> opened;
};

TEST(Policy, ColourTexts) {
  const struct {
    QColor color;
    const char* text;
  } cases[] = {
      {QColor(255, 255, 255), "rgb(255,255,255,1.00)"},
      {QColor(0, 0, 0, 0), "rgb(0,0,0,0.00)"},
      {QColor(16, 32, 48, 128), "rgb(16,32,48,0.50)"},
      {QColor(1, 2, 3, 64), "rgb(1,2,3,0.25)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Policy::_toRGBAString(c.color), QString::fromLatin1(c.text));
}

TEST(Policy, TheAgreementPageCarriesTheThemeColoursAndNoScript) {
  for (const theme::CustomColor& palette : {theme::PcLightTheme::palette(), theme::PcDarkTheme::palette()}) {
    const QString html = Policy::_injectHtml(
        palette, QStringLiteral("<p>條款 %2</p><SCRIPT src=\"x.js\"></SCRIPT><script>alert(1)</script><script defer>"));
    EXPECT_TRUE(html.contains(QStringLiteral("color: ") + Policy::_toRGBAString(palette.primaryText)));
    EXPECT_TRUE(html.contains(QStringLiteral("background-color: ") + Policy::_toRGBAString(palette.background)));
    EXPECT_TRUE(html.contains(QStringLiteral("<div><p>條款 %2</p></div>"))) << "content kept as given";
    EXPECT_FALSE(html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
    EXPECT_TRUE(html.contains(QStringLiteral("script-src 'none'")));
    // The fade-in without a script: the body starts transparent and animates in.
    EXPECT_TRUE(html.contains(QStringLiteral("opacity: 0;")));
    EXPECT_TRUE(html.contains(QStringLiteral("animation: page-fade-in")));
  }
  EXPECT_NE(Policy::_toRGBAString(theme::PcLightTheme::palette().primaryText),
            Policy::_toRGBAString(theme::PcDarkTheme::palette().primaryText));
}

TEST(Policy, TheAgreementOpensInTheHtmlWindowRemoteElseBuiltIn) {
  auto host = std::make_shared<RecordingHost>();
  HtmlWindowHost::install(host);
  QWidget context;
  const theme::CustomColor palette = theme::PcDarkTheme::palette();

  Policy::setTermsSource([] { return std::optional<QString>(); });
  Policy::directToUserPolicy(&context, palette);
  ASSERT_EQ(host->opened.size(), 1u);
  EXPECT_EQ(host->opened[0].size, QSize(375, 700));
  EXPECT_EQ(host->opened[0].title, QStringLiteral("用户服务协议"));
  EXPECT_FALSE(Policy::builtInTerms().isEmpty());
  EXPECT_TRUE(host->opened[0].html.contains(Policy::builtInTerms()));

  Policy::setTermsSource([] { return std::optional<QString>(QStringLiteral("<p>remote terms</p>")); });
  Policy::directToUserPolicy(&context, palette);
  ASSERT_EQ(host->opened.size(), 2u);
  EXPECT_TRUE(host->opened[1].html.contains(QStringLiteral("<p>remote terms</p>")));

  Policy::setTermsSource({});
  HtmlWindowHost::install(nullptr);
  Policy::directToUserPolicy(&context, palette);  // no host: nothing opens, nothing breaks
}

TEST(Policy, TheStatementAddressFollowsTheLocale) {
  auto& locale = l10n::L10nProvider::shared();
  const QString site =
      config::DeploymentSettings::shared().sharedHost(config::DeploymentSettings::SharedHost::publicWebsite);
  locale.setLocale(l10n::AppLocale::zhCN());
  EXPECT_EQ(Policy::ipoPolicyUrl(), site + "/app-download/docs/IPO_subscripton_statement.html?lang=zh_CN");
  locale.setLocale(l10n::AppLocale::zhHK());
  EXPECT_TRUE(Policy::ipoPolicyUrl().endsWith(QStringLiteral("?lang=zh_HK")));
  locale.setLocale(l10n::AppLocale::zhCN());
}

}  // namespace
}  // namespace qorvi::module
