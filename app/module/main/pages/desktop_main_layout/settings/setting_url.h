// The about page's addresses and how the settings pages open one: ask the
// system whether it can, then open it with the system's handler; an address
// it cannot open is dropped without a message.
#pragma once

#include <QCoro/QCoroTask>
#include <QUrl>
#include <functional>

namespace qorvi::module::main {

class SettingUrl final {
public:
  SettingUrl() = delete;

  // The public web site in production, else the document host.
  [[nodiscard]] static QUrl serviceAgreement();
  [[nodiscard]] static QUrl privacyPolicy();
  [[nodiscard]] static QUrl websiteHome();
  // Either address for an explicit environment.
  [[nodiscard]] static QUrl document(const QString& fileName, bool production);
};

// How an address leaves the application: whether the system can open it,
// and the opening (true when the system took it).
struct SettingUrlOpener {
  std::function<QCoro::Task<bool>(QUrl)> canLaunch;
  std::function<QCoro::Task<bool>(QUrl)> launch;
};

// The url_launcher channel of this engine.
[[nodiscard]] SettingUrlOpener systemUrlOpener();

// Asks, then opens; false when the address was not opened.
QCoro::Task<bool> openSettingAddress(QUrl url, SettingUrlOpener opener = systemUrlOpener());

}  // namespace qorvi::module::main
