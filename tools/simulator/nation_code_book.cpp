#include "simulator/nation_code_book.h"

#include <QFile>
#include <QStringList>
#include <stdexcept>

namespace qorvi::sim {

NationCodeBook::NationCodeBook() : _area(builtInArea()) {}

Json NationCodeBook::builtInArea() {
  QFile file(QStringLiteral(":/simulator/nation_codes.tsv"));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("simulator: the calling-code table is missing");
  Json usual = Json::array();
  Json groups = Json::object();
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
  for (const QString& line : lines) {
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const QStringList cells = line.split(u'\t');
    if (cells.size() != 4) throw std::runtime_error("simulator: a calling-code row has not four cells");
    Json region{{"code", cells[1].toStdString()}, {"nation", cells[2].toStdString()}, {"pinyin", cells[3].toStdString()}};
    if (cells[0] == u"*") {
      usual.push_back(std::move(region));
    } else {
      groups[cells[0].toStdString()].push_back(std::move(region));
    }
  }
  return Json{{"usualList", std::move(usual)}, {"nationCodeMap", std::move(groups)}};
}

int NationCodeBook::regionCount() const {
  size_t count = _area.value("usualList", Json::array()).size();
  const Json groups = _area.value("nationCodeMap", Json::object());
  for (const auto& [group, regions] : groups.items()) count += regions.size();
  return int(count);
}

HttpReply NationCodeBook::nationCode(const RecordedRequest&) const { return HttpReply::success(_area); }

void NationCodeBook::install(QHash<QString, HttpHandler>& handlers) {
  handlers.insert(QLatin1String(kNationCodePath), [this](const RecordedRequest& r) { return nationCode(r); });
}

}  // namespace qorvi::sim
