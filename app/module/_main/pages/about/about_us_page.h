// The about page ("/main2/aboutUs"): the logo over the version line, then
// check for update, the web site, the service agreement and the guide
// preview. The logo hides the developer tools' entry, which works outside
// production only.
#pragma once

#include <QCoro/QCoroTask>
#include <QUrl>
#include <QWidget>
#include <functional>

namespace qorvi::module {
class HideEntry;
}

namespace qorvi::module::main2 {

class AboutInfoTile;

class AboutUsPage final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kLogoPath = QStringLiteral("assets/images/logo_about.png");
  inline static const QString kDevelopToolsRoute = QStringLiteral("/main2/develop_tools");
  inline static const QString kGuideRoute = QStringLiteral("/main2/landing_preview");

  // How the web site leaves the application: whether the system can open
  // the address, then the opening; either may throw.
  struct UrlOpener {
    std::function<QCoro::Task<bool>(QUrl)> canLaunch;
    std::function<QCoro::Task<bool>(QUrl)> launch;
  };

  explicit AboutUsPage(QWidget* parent = nullptr);
  AboutUsPage(UrlOpener opener, QWidget* parent);

  // The version name + ".1124." + the build number.
  [[nodiscard]] static QString versionText();
  [[nodiscard]] QString versionLine() const;
  [[nodiscard]] bool upgradeFlag() const { return _upgrade; }
  [[nodiscard]] static QUrl websiteAddress();

  [[nodiscard]] HideEntry* hideEntry() const { return _hideEntry; }
  [[nodiscard]] AboutInfoTile* checkRow() const { return _check; }
  [[nodiscard]] AboutInfoTile* websiteRow() const { return _website; }
  [[nodiscard]] AboutInfoTile* agreementRow() const { return _agreement; }
  [[nodiscard]] AboutInfoTile* guideRow() const { return _guide; }

  // The rows' actions.
  QCoro::Task<void> checkForUpdate();
  QCoro::Task<void> visitWebsite();

private:
  void setUpgrade(bool upgrade);

  UrlOpener _opener;
  QString _version;
  bool _upgrade = false;
  HideEntry* _hideEntry = nullptr;
  QWidget* _versionLabel = nullptr;
  AboutInfoTile* _check = nullptr;
  AboutInfoTile* _website = nullptr;
  AboutInfoTile* _agreement = nullptr;
  AboutInfoTile* _guide = nullptr;
};

}  // namespace qorvi::module::main2
