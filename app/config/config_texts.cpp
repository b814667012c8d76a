#include "app/config/config_texts.h"

namespace qorvi::config {

namespace {

ConfigTexts& slot() {
  static ConfigTexts texts;
  return texts;
}

}  // namespace

const ConfigTexts& ConfigTexts::installed() { return slot(); }

void ConfigTexts::install(ConfigTexts texts) { slot() = std::move(texts); }

}  // namespace qorvi::config
