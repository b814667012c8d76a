// The broker's captchas as the simulator keeps them:
//   /user/captcha/v2, /account/trade/captcha/v2   POST {"width", "height"} ->
//       {"base64Image": a PNG drawing a four-digit code, "id"}
//   /user/captcha/createEncryptedSceneId,
//   /account/captcha/createEncryptedSceneId       POST {"sceneId"} ->
//       {"encryptedSceneId", "region"}
//   /static/captcha/provider.js (web service)      the slider provider's
//       stand-in script: window.initAliyunCaptcha draws a slider whose click
//       calls the page's success callback with a fresh proof.
// Each picture code and each proof is good for one check. The script has a
// mode: normal, an initialisation failure, a close right after start, or an
// initialisation reported twice.
#pragma once

#include "json/json.h"
#include "simulator/http_reply.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>

namespace qorvi::sim {

inline constexpr char kUserCaptchaPath[] = "/user/captcha/v2";
inline constexpr char kTradeCaptchaPath[] = "/account/trade/captcha/v2";
inline constexpr char kUserSceneIdPath[] = "/user/captcha/createEncryptedSceneId";
inline constexpr char kTradeSceneIdPath[] = "/account/captcha/createEncryptedSceneId";
inline constexpr char kCaptchaProviderScriptPath[] = "/static/captcha/provider.js";

class CaptchaBook final {
public:
  using RouteAdder = std::function<void(Service service, const QString& path, HttpHandler handler)>;
  enum class ProviderMode { normal, initFail, close, doubleInit };

  CaptchaBook();
  void install(const RouteAdder& add);

  // The code of a picture by its id; empty when unknown.
  [[nodiscard]] QString codeOf(const QString& id) const;
  // The last picture handed out.
  [[nodiscard]] QString lastId() const { return _lastId; }
  [[nodiscard]] QString lastCode() const { return codeOf(_lastId); }
  // True when the code is the picture's; either way the picture is spent.
  bool checkCode(const QString& id, const QString& code);

  // The scene ids accepted with a proof (the deployment's two); none set: any.
  void setSceneIds(const QSet<QString>& sceneIds) { _sceneIds = sceneIds; }
  // What the scene answers carry as "region" (a test may make it hostile);
  // none: the key is left out.
  void setRegion(std::optional<QString> region) { _region = std::move(region); }
  void setProviderMode(ProviderMode mode) { _mode = mode; }
  // Proofs the script handed out, oldest first.
  [[nodiscard]] const QStringList& issuedProofs() const { return _proofs; }
  // True when the proof was issued and not yet used with a known scene id.
  bool checkProof(const QString& sceneId, const QString& proof);

  // The code drawn as a PNG (digits only, in a fixed pixel font).
  [[nodiscard]] static QByteArray drawPng(const QString& code, int width, int height);

private:
  HttpReply picture(const QString& prefix);
  HttpReply scene(const std::optional<Json>& body);
  HttpReply script();

  QHash<QString, QString> _codes;
  QString _lastId;
  qint64 _nextId = 1000;
  QSet<QString> _sceneIds;
  std::optional<QString> _region = QStringLiteral("cn-shanghai");
  ProviderMode _mode = ProviderMode::normal;
  QStringList _proofs;
  QSet<QString> _usedProofs;
  qint64 _scenes = 0;
};

}  // namespace qorvi::sim
