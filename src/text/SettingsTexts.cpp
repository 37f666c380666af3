/*
 * Looks up short interface labels by id and language, and lists the languages on offer with their
 * own names. The one-argument Text resolves the language through TextTables and passes it to the
 * other overload. A language without a row gets the English one.
 */
#include "text/SettingsTexts.h"

#include <array>
#include <map>

#include "text/TextTables.h"

namespace {

using Row = std::array<const char*, SettingsTexts::kCount>;

// Built on the first call and kept for the life of the process. The texts in a row follow the
// order of the Id enum, so a new id needs a text at the same place in every row; a row left short
// would hold a null pointer there.
const std::map<std::string, Row>& Rows() {
  static const std::map<std::string, Row> rows = {
      {"English", {"Music", "Effects", "Invert look", "Field of view", "Language", "Device", "Play again"}},
      {"German", {"Musik", "Effekte", "Blick umkehren", "Sichtfeld", "Sprache", "Gerät", "Nochmal spielen"}},
      {"Russian", {"Музыка", "Эффекты", "Инверсия обзора", "Поле зрения", "Язык", "Как в системе", "Играть снова"}},
      {"French", {"Musique", "Effets", "Inverser la vue", "Champ de vision", "Langue", "Appareil", "Rejouer"}},
      {"Chinese", {"音乐", "音效", "反转视角", "视野", "语言", "跟随系统", "再玩一次"}},
      {"Japanese", {"音楽", "効果音", "視点反転", "視野角", "言語", "端末の設定", "もう一度遊ぶ"}},
      {"Korean", {"음악", "효과음", "시점 반전", "시야", "언어", "기기 설정", "다시 하기"}},
      {"Spanish", {"Música", "Efectos", "Invertir vista", "Campo de visión", "Idioma", "Dispositivo", "Jugar de nuevo"}},
      {"Turkish", {"Müzik", "Efektler", "Bakışı ters çevir", "Görüş alanı", "Dil", "Cihaz", "Tekrar oyna"}},
      {"Arabic", {"الموسيقى", "المؤثرات", "عكس النظر", "مجال الرؤية", "اللغة", "لغة الجهاز", "العب مجددًا"}},
      {"Portuguese", {"Música", "Efeitos", "Inverter visão", "Campo de visão", "Idioma", "Dispositivo", "Jogar de novo"}},
  };
  return rows;
}

}  // namespace

const char* SettingsTexts::Text(int id, const std::string& language) {
  if (id < 0 || id >= kCount) return "";
  auto it = Rows().find(language);
  // The English row must stay in the table, because the result is used without another check.
  if (it == Rows().end()) it = Rows().find("English");
  return it->second[id];
}

const std::vector<std::string>& SettingsTexts::Choices() {
  // Apart from the first entry, these names must match the keys of Rows and of OwnName exactly, or
  // a choice falls back to other text.
  static const std::vector<std::string> choices = {"",        "English",  "German", "Russian", "French",  "Chinese",
                                                   "Japanese", "Korean", "Spanish", "Turkish", "Arabic", "Portuguese"};
  return choices;
}

const char* SettingsTexts::OwnName(const std::string& language) {
  static const std::map<std::string, const char*> names = {
      {"English", "English"}, {"German", "Deutsch"},   {"Russian", "Русский"}, {"French", "Français"},
      {"Chinese", "中文"},     {"Japanese", "日本語"},   {"Korean", "한국어"},    {"Spanish", "Español"},
      {"Turkish", "Türkçe"},  {"Arabic", "العربية"},  {"Portuguese", "Português"}};
  auto it = names.find(language);
  // A name not listed here shows the device-language label, itself in the resolved language.
  return it == names.end() ? Text(kDeviceLanguage) : it->second;
}

const char* SettingsTexts::Text(int id) { return Text(id, TextTables::ResolveLanguage()); }
