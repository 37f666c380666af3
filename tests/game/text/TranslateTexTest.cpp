/*
 * Checks how the two text tables choose a language and what they then hold. A non-empty
 * StaticS::_Language decides; otherwise the device locale does, and a language without a table of
 * its own gets the English text. The main table is built either by TranslateTex::InitializationRun
 * or by starting its component for a frame, the second one here by its component. Once built, a
 * table is kept, so a test that wants another language must call SharedState::ResetAll first, then
 * set the locale or override, then build.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "game/text/TextTablesReset.h"
#include "text/TextTables.h"
#include "text/TranslateTexTexts.h"

namespace {

class TextTablesTest : public bh::test::EngineTest {
 protected:
  // Pins the locale so that the results don't depend on the machine running the tests. A test that
  // needs another one sets it again before the first build.
  void SetUp() override {
    EngineTest::SetUp();
    textreset::SetDeviceLocale("en_US.UTF-8");
  }
  // The main table built afresh with a language override.
  static const std::vector<std::string>& MainTableIn(const std::string& language) {
    // The reset has to come first: a table that is already built is kept, and the next language in
    // a loop would see the previous one's text. The returned reference is to the shared table
    // itself, so it is good only until the next reset or build.
    bh::SharedState::ResetAll();
    StaticS::_Language = language;
    TranslateTex::InitializationRun();
    return TranslateTex::_TranslateTex;
  }
  // Starts the two table components the way the global state object does.
  void StartTableComponents() {
    auto* obj = engine->CreateGameObject("Tables");
    obj->AddComponent<Translate>();
    obj->AddComponent<TranslateTex>();
    // The components build their tables when they start, which takes a frame.
    Frames(1);
  }
};

// One way of choosing a language and what both tables should show for it. An empty override leaves
// the choice to deviceLocale, and an empty deviceLocale means that LANG is unset.
struct LanguageCase {
  const char* label;
  const char* deviceLocale;
  const char* override;
  const char* mainLanguage;  // TranslateTex::_Language after the build
  const char* main0;         // "Price" in the main table's language
  const char* main10;
  const char* second0;       // "Caught" in the second table's language
};

// The reported language and the text can differ: an Italian device reports "Italian" but reads
// "Price", as there is no Italian main table. Both Chinese locales are folded into "Chinese", yet
// an override is taken letter for letter, so "ChineseSimplified" and "russian" match no table and
// read English. "Caught" changes for Russian alone, even where the main table is German or
// Chinese.
const LanguageCase kLanguageCases[] = {
    {"Italian device", "it_IT.UTF-8", "", "Italian", "Price", "Game Over", "Caught"},
    {"English device", "en_GB.UTF-8", "", "English", "Price", "Game Over", "Caught"},
    {"No locale", "", "", "Unknown", "Price", "Game Over", "Caught"},
    {"ChineseSimplified device", "zh_CN.UTF-8", "", "Chinese", "價格", "遊戲結束", "Caught"},
    {"ChineseTraditional device", "zh_TW.UTF-8", "", "Chinese", "價格", "遊戲結束", "Caught"},
    {"German device", "de_DE.UTF-8", "", "German", "Preis", "Game Over", "Caught"},
    {"Russian device", "ru_RU.UTF-8", "", "Russian", "Цена", "Игра окончена", "Поймано"},
    {"German override on a Russian device", "ru_RU.UTF-8", "German", "German", "Preis", "Game Over", "Caught"},
    {"ChineseSimplified override stays English", "ru_RU.UTF-8", "ChineseSimplified", "ChineseSimplified",
     "Price", "Game Over", "Caught"},
    {"Override is case-sensitive", "en_US.UTF-8", "russian", "russian", "Price", "Game Over", "Caught"},
    {"Russian override on an English device", "en_US.UTF-8", "Russian", "Russian", "Цена", "Игра окончена",
     "Поймано"},
};

TEST_F(TextTablesTest, LanguageSelection) {
  for (const auto& c : kLanguageCases) {
    SCOPED_TRACE(c.label);
    bh::SharedState::ResetAll();
    textreset::SetDeviceLocale(c.deviceLocale);
    StaticS::_Language = c.override;
    StartTableComponents();
    // An unbuilt table is empty, so the test has to stop here before the checks below index into
    // it.
    ASSERT_TRUE(TranslateTex::initialization);
    ASSERT_TRUE(Translate::initialization);
    EXPECT_EQ(TranslateTex::_Language, c.mainLanguage);
    EXPECT_EQ(Translate::_Language, c.mainLanguage);
    EXPECT_EQ(TranslateTex::_TranslateTex[0], c.main0);
    EXPECT_EQ(TranslateTex::_TranslateTex[10], c.main10);
    EXPECT_EQ(Translate::_Translate[0], c.second0);
  }
}

// The number in each field name is the table id that its text is compared with; 37 is the last id
// with a real text.
struct TellingRows {
  const char* language;
  const char* id0;
  const char* id1;
  const char* id10;
  const char* id16;
  const char* id37;
};

// Also serves as the list of languages for the fill test below, so a language added here is
// checked there too.
const TellingRows kTellingRows[] = {
    {"English", "Price", "Lives", "Game Over", "Not enough coins", "Hard"},
    {"German", "Preis", "Leben", "Game Over", "Nicht genug Münzen", "Schwer"},
    {"Russian", "Цена", "Жизни", "Игра окончена", "Не хватает монет", "Сложно"},
    {"French", "Prix", "Vies", "Jeu terminé", "Pas assez de pièces", "Dur"},
    {"Spanish", "Precio", "Vidas", "Se acabó el juego", "No hay suficientes monedas", "Difícil"},
    {"Portuguese", "Preço", "Vidas", "Fim do jogo", "Não há moedas suficientes", "Difícil"},
    {"Turkish", "Fiyat", "Yaşamlar", "Oyun Bitti", "Yeterli para yok", "Zor"},
    {"Chinese", "價格", "活著", "遊戲結束", "沒有足夠的硬幣", "困難"},
    {"Japanese", "価格", "ライブ", "ゲーム オーバー", "コインが足りません", "ハード"},
    {"Korean", "가격", "생명", "게임 종료", "코인이 충분하지 않습니다", "어려움"},
    {"Arabic", "السعر", "يعيش", "انتهت اللعبة", "العملات المعدنية غير كافية", "صعب"},
};

TEST_F(TextTablesTest, TellingRowsOfEveryLanguage) {
  for (const auto& row : kTellingRows) {
    SCOPED_TRACE(row.language);
    const auto& t = MainTableIn(row.language);
    EXPECT_EQ(t[0], row.id0);
    EXPECT_EQ(t[1], row.id1);
    EXPECT_EQ(t[10], row.id10);
    EXPECT_EQ(t[16], row.id16);
    EXPECT_EQ(t[37], row.id37);
  }
}

TEST_F(TextTablesTest, EveryLanguageFillsIds0To37AndLeavesTheRestEmpty) {
  for (const auto& row : kTellingRows) {
    SCOPED_TRACE(row.language);
    const auto& t = MainTableIn(row.language);
    // Ids run from 0 to 100, hence 101 entries: 38 texts and 63 fillers. Asserted so that the
    // loops below can't index past the end.
    ASSERT_EQ(t.size(), 101u);
    for (int id = 0; id < 38; ++id) {
      EXPECT_FALSE(t[id].empty()) << "id " << id;
      EXPECT_NE(t[id], "empty") << "id " << id;
    }
    // Unused ids hold the word "empty", not an empty string.
    for (int id = 38; id <= 100; ++id) EXPECT_EQ(t[id], "empty") << "id " << id;
    if (std::string(row.language) != "English") {
      // A translation, not the English table again (a few words legitimately match).
      int same = 0;
      // Each match adds 1, so up to five of the 38 rows may equal the English ones, as German
      // "Game Over" does. Six or more fail the language as mostly untranslated.
      for (int id = 0; id < 38; ++id) same += t[id] == TranslateTexTexts::English()[id];
      EXPECT_LT(same, 6);
    }
  }
}

TEST_F(TextTablesTest, SecondTableHas101EntriesAndTheTitle) {
  StartTableComponents();
  ASSERT_EQ(Translate::_Translate.size(), 101u);
  EXPECT_EQ(Translate::_Translate[1], "Your cubes have been stolen! Bring them back!");
  EXPECT_EQ(Translate::_Translate[2], "Blue Hunt");
  EXPECT_EQ(Translate::_Translate[13], "empty");
  EXPECT_EQ(Translate::_Translate[100], "empty");
  EXPECT_EQ(TranslateTex::_TranslateTex.size(), 101u);
  EXPECT_EQ(TranslateTex::_TranslateTex[38], "empty");

  // Without this reset the second start would keep the English table and the Russian checks would
  // fail.
  bh::SharedState::ResetAll();
  StaticS::_Language = "Russian";
  StartTableComponents();
  EXPECT_EQ(Translate::_Translate[1], "Ваши кубики украли! Верните их!");
  EXPECT_EQ(Translate::_Translate[2], "Синяя охота");
}

// The conversation lines follow every language of the main table, while ids
// 0-2 still change only for Russian.
TEST_F(TextTablesTest, ConversationLinesInEveryLanguage) {
  struct Case {
    const char* language;
    const char* line3;
  };
  // Italian has no lines of its own and falls back to the English ones, as in the main table.
  const Case cases[] = {
      {"English", "I'm James. Bring coins to my stand: food, keys and weapons!"},
      {"Italian", "I'm James. Bring coins to my stand: food, keys and weapons!"},
      {"German", "Ich bin James. Bring Münzen an meinen Stand: Essen, Schlüssel, Waffen!"},
      {"Arabic", "أنا جيمس. أحضر العملات إلى كشكي: طعام ومفاتيح وأسلحة!"},
      {"Japanese", "ぼくはジェームズ。コインを持って店へ：食べ物、鍵、武器があるよ！"},
  };
  for (const Case& c : cases) {
    bh::SharedState::ResetAll();
    StaticS::_Language = c.language;
    StartTableComponents();
    EXPECT_EQ(Translate::_Translate[3], c.line3) << c.language;
    EXPECT_EQ(Translate::_Translate[1], "Your cubes have been stolen! Bring them back!") << c.language;
    // The conversation takes ids 3 to 12; 13 is the first filler after it.
    for (int id = 3; id <= 12; ++id) EXPECT_NE(Translate::_Translate[id], "empty") << c.language << " id " << id;
    EXPECT_EQ(Translate::_Translate[13], "empty") << c.language;
  }
}

TEST_F(TextTablesTest, PunctuationKeptExactly) {
  StaticS::_Language = "Russian";
  TranslateTex::InitializationRun();
  // The trailing space is part of the expected text, and the French row below has a no-break space
  // before its exclamation mark. An editor that trims or normalises blanks would break both.
  EXPECT_EQ(TranslateTex::_TranslateTex[27], "Посмотрите видео, чтобы получить вознаграждение! ");
  EXPECT_EQ(TranslateTex::_TranslateTex[11], "Настройки");
  bh::SharedState::ResetAll();
  StaticS::_Language = "French";
  TranslateTex::InitializationRun();
  EXPECT_EQ(TranslateTex::_TranslateTex[27], "Regardez la vidéo pour être récompensé\u00a0!");
}

TEST_F(TextTablesTest, BuiltOncePerProcess) {
  textreset::SetDeviceLocale("ru_RU.UTF-8");
  StartTableComponents();
  ASSERT_EQ(TranslateTex::_TranslateTex[0], "Цена");
  // A later scene's components, a changed device and override: nothing changes.
  textreset::SetDeviceLocale("de_DE.UTF-8");
  // Three chances to rebuild follow: a new locale, a new override, and both the components and a
  // direct call. The Russian text from the first build has to survive them all.
  StaticS::_Language = "French";
  StartTableComponents();
  TranslateTex::InitializationRun();
  EXPECT_EQ(TranslateTex::_Language, "Russian");
  EXPECT_EQ(TranslateTex::_TranslateTex[0], "Цена");
  EXPECT_EQ(Translate::_Translate[0], "Поймано");
}

TEST_F(TextTablesTest, InitializationRunBeforeAnyComponent) {
  textreset::SetDeviceLocale("ko_KR.UTF-8");
  // No override is set, so the Korean locale decides, without any component in the scene.
  TranslateTex::InitializationRun();
  ASSERT_TRUE(TranslateTex::initialization);
  EXPECT_EQ(TranslateTex::_TranslateTex[36], "보통");
  // The marker shows whether the components build again: a second build would put the Korean word
  // back over it.
  TranslateTex::_TranslateTex[36] = "marker";
  StartTableComponents();
  EXPECT_EQ(TranslateTex::_TranslateTex[36], "marker");
}

}  // namespace
