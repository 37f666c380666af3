#include "text/SettingsTexts.h"

#include <array>
#include <map>

#include "text/TextTables.h"

namespace {

using Row = std::array<const char*, SettingsTexts::kCount>;

const std::map<std::string, Row>& Rows() {
  static const std::map<std::string, Row> rows = {
      {"English", {"Music", "Effects", "Invert look", "Field of view"}},
      {"German", {"Musik", "Effekte", "Blick umkehren", "Sichtfeld"}},
      {"Russian", {"Музыка", "Эффекты", "Инверсия обзора", "Поле зрения"}},
      {"French", {"Musique", "Effets", "Inverser la vue", "Champ de vision"}},
      {"Chinese", {"音乐", "音效", "反转视角", "视野"}},
      {"Japanese", {"音楽", "効果音", "視点反転", "視野角"}},
      {"Korean", {"음악", "효과음", "시점 반전", "시야"}},
      {"Spanish", {"Música", "Efectos", "Invertir vista", "Campo de visión"}},
      {"Turkish", {"Müzik", "Efektler", "Bakışı ters çevir", "Görüş alanı"}},
      {"Arabic", {"الموسيقى", "المؤثرات", "عكس النظر", "مجال الرؤية"}},
      {"Portuguese", {"Música", "Efeitos", "Inverter visão", "Campo de visão"}},
  };
  return rows;
}

}  // namespace

const char* SettingsTexts::Text(int id, const std::string& language) {
  if (id < 0 || id >= kCount) return "";
  auto it = Rows().find(language);
  if (it == Rows().end()) it = Rows().find("English");
  return it->second[id];
}

const char* SettingsTexts::Text(int id) { return Text(id, TextTables::ResolveLanguage()); }
