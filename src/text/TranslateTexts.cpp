/*
 * Picks the conversation lines for a language name and always returns a complete table, with
 * English standing in for names that have none. A line's place in its table is its id minus
 * kFirstId, so id 3 is element 0 and id 12 is element 9. Each translation has to keep that order,
 * since speakers are tied to ids and the guide's talk is split into alternating questions and
 * answers. The tables are constants with static storage, so the returned reference stays valid
 * while the program runs.
 */
#include "text/TranslateTexts.h"

#include <map>

namespace {

using Texts = TranslateTexts::Texts;

// 3 trader, 4 cube keeper, 5-9 the lobby guide and the player in turn,
// 10-12 the hunt's talker (world texts, so in two short rows).
const Texts kEnglish = {
    "I'm James. Bring coins to my stand: food, keys and weapons!",
    "The thieves ran into the purple room. Catch every one!",
    "Welcome to the lobby! Three rooms, three games.",
    "Where do I start?",
    "The blue pad where you arrived starts the hunt. Pick how hard!",
    "And the coloured doorways?",
    "Purple: you are the monster. Orange: a monster train hunts you!",
    "Psst! The blue monster\nlives in the big hall.",
    "If it sees you, run and\nhide behind the pillars!",
    "The green door at the\nfar end is the way out."};

// Ids 5, 7 and 9 are the guide speaking, 6 and 8 the player. Id 6, element 3, asks where to start
// and id 7 answers it, so swapping two lines puts words in the wrong mouth.
const Texts kRussian = {
    "Я Джеймс. Неси монеты к прилавку: еда, ключи и оружие!",
    "Воры убежали в фиолетовую комнату. Поймай их всех!",
    "Добро пожаловать в лобби! Три комнаты — три игры.",
    "С чего начать?",
    "Синяя площадка, где ты появился, начинает охоту. Выбери сложность!",
    "А цветные проходы?",
    "Фиолетовый: монстр — это ты. Оранжевый: за тобой гонится поезд-монстр!",
    "Тсс! Синий монстр\nживёт в большом зале.",
    "Если он тебя увидит, беги\nи прячься за колоннами!",
    "Зелёная дверь в\nконце — это выход."};

// Translations may be much longer than the English, as the line for id 7 is here. Ids 3-9 carry no
// line breaks, so their wrapping is left to whatever displays them.
const Texts kGerman = {
    "Ich bin James. Bring Münzen an meinen Stand: Essen, Schlüssel, Waffen!",
    "Die Diebe sind in den lila Raum gerannt. Fang sie alle!",
    "Willkommen in der Lobby! Drei Räume, drei Spiele.",
    "Wo fange ich an?",
    "Die blaue Fläche, auf der du angekommen bist, startet die Jagd. Wähle die Schwierigkeit!",
    "Und die bunten Durchgänge?",
    "Lila: Du bist das Monster. Orange: Ein Monsterzug jagt dich!",
    "Psst! Das blaue Monster\nwohnt in der großen Halle.",
    "Wenn es dich sieht, lauf und\nversteck dich hinter den Säulen!",
    "Die grüne Tür am Ende\nist der Ausgang."};

// The colours are directions, not decoration: purple room, blue pad, orange doorway and green door
// have to name the same places in each language.
const Texts kFrench = {
    "Je suis James. Apporte des pièces à mon stand : nourriture, clés et armes !",
    "Les voleurs ont filé dans la salle violette. Attrape-les tous !",
    "Bienvenue dans le hall ! Trois salles, trois jeux.",
    "Par où commencer ?",
    "Le socle bleu où tu es arrivé lance la chasse. Choisis la difficulté !",
    "Et les passages colorés ?",
    "Violet : c'est toi le monstre. Orange : un train monstre te poursuit !",
    "Psst ! Le monstre bleu\nvit dans la grande salle.",
    "S'il te voit, cours te cacher\nderrière les piliers !",
    "La porte verte au\nfond, c'est la sortie."};

const Texts kSpanish = {
    "Soy James. Trae monedas a mi puesto: comida, llaves y armas.",
    "Los ladrones huyeron a la sala morada. ¡Atrápalos a todos!",
    "¡Bienvenido al vestíbulo! Tres salas, tres juegos.",
    "¿Por dónde empiezo?",
    "La plataforma azul donde llegaste inicia la caza. ¡Elige la dificultad!",
    "¿Y los pasillos de colores?",
    "Morado: tú eres el monstruo. Naranja: ¡un tren monstruo te persigue!",
    "¡Psst! El monstruo azul\nvive en el gran salón.",
    "Si te ve, ¡corre y\nescóndete tras los pilares!",
    "La puerta verde del\nfondo es la salida."};

// The break in ids 10-12 falls where this language allows two rows of fair length, not after the
// same word as in English. Each of these lines has exactly one \n, and a second would make a third
// row.
const Texts kPortuguese = {
    "Sou o James. Traga moedas à minha banca: comida, chaves e armas!",
    "Os ladrões fugiram para a sala roxa. Apanhe todos!",
    "Bem-vindo ao saguão! Três salas, três jogos.",
    "Por onde eu começo?",
    "A plataforma azul onde você chegou começa a caçada. Escolha a dificuldade!",
    "E as passagens coloridas?",
    "Roxa: você é o monstro. Laranja: um trem monstro te persegue!",
    "Psiu! O monstro azul\nmora no grande salão.",
    "Se ele te vir, corra e se\nesconda atrás das colunas!",
    "A porta verde no\nfim é a saída."};

const Texts kTurkish = {
    "Ben James. Tezgâhıma para getir: yiyecek, anahtar ve silah!",
    "Hırsızlar mor odaya kaçtı. Hepsini yakala!",
    "Lobiye hoş geldin! Üç oda, üç oyun.",
    "Nereden başlayayım?",
    "Geldiğin mavi zemin avı başlatır. Zorluğu seç!",
    "Peki renkli geçitler?",
    "Mor: canavar sensin. Turuncu: canavar bir tren seni kovalıyor!",
    "Pst! Mavi canavar\nbüyük salonda yaşıyor.",
    "Seni görürse koş ve\nsütunların arkasına saklan!",
    "Sondaki yeşil\nkapı çıkış."};

// The punctuation is full-width and there are no spaces between words, so the \n in ids 10-12 is
// placed by hand at the end of a phrase.
const Texts kJapanese = {
    "ぼくはジェームズ。コインを持って店へ：食べ物、鍵、武器があるよ！",
    "泥棒たちは紫の部屋へ逃げた。全員つかまえて！",
    "ロビーへようこそ！三つの部屋で三つのゲーム。",
    "何から始めればいい？",
    "最初に立っていた青い床で狩りが始まる。難易度を選んで！",
    "色のついた通路は？",
    "紫：きみがモンスター。オレンジ：モンスター列車が追ってくる！",
    "しっ！青いモンスターは\n大広間にいる。",
    "見つかったら、\n走って柱のうしろに隠れて！",
    "奥の緑のドアが\n出口だよ。"};

const Texts kKorean = {
    "난 제임스야. 코인을 가져와: 음식, 열쇠, 무기가 있어!",
    "도둑들이 보라색 방으로 도망쳤어. 모두 잡아!",
    "로비에 온 걸 환영해! 방 세 개, 게임 세 개.",
    "어디서부터 시작하지?",
    "처음 도착한 파란 바닥에서 사냥이 시작돼. 난이도를 골라!",
    "색깔 있는 통로는?",
    "보라색: 네가 괴물이야. 주황색: 괴물 기차가 널 쫓아와!",
    "쉿! 파란 괴물은\n큰 홀에 살아.",
    "괴물이 널 보면 뛰어서\n기둥 뒤에 숨어!",
    "끝에 있는 초록\n문이 출구야."};

const Texts kChinese = {
    "我是詹姆斯。帶硬幣來我的攤位：食物、鑰匙和武器！",
    "小偷跑進了紫色房間。把他們全部抓住！",
    "歡迎來到大廳！三個房間，三種遊戲。",
    "我該從哪裡開始？",
    "你抵達的藍色平台會開始狩獵。選擇難度吧！",
    "那些彩色的通道呢？",
    "紫色：你就是怪物。橙色：怪物火車會追你！",
    "噓！藍色怪物\n住在大廳裡。",
    "如果它看到你，\n快跑，躲到柱子後面！",
    "盡頭的綠色門\n就是出口。"};

// Stored in reading order, so \n still splits the first row from the second, whatever direction an
// editor shows the text in.
const Texts kArabic = {
    "أنا جيمس. أحضر العملات إلى كشكي: طعام ومفاتيح وأسلحة!",
    "هرب اللصوص إلى الغرفة البنفسجية. أمسك بهم جميعًا!",
    "مرحبًا بك في الردهة! ثلاث غرف، ثلاث ألعاب.",
    "من أين أبدأ؟",
    "المنصة الزرقاء حيث وصلت تبدأ الصيد. اختر الصعوبة!",
    "وماذا عن الممرات الملونة؟",
    "البنفسجي: أنت الوحش. البرتقالي: قطار وحش يطاردك!",
    "صه! الوحش الأزرق يعيش\nفي القاعة الكبيرة.",
    "إذا رآك، اركض\nواختبئ خلف الأعمدة!",
    "الباب الأخضر في\nالنهاية هو المخرج."};

}  // namespace

// Never fails, unlike the main table's lookup, which returns null for a missing language. The
// caller can index the result straight away with id - kFirstId, provided the id is within 3-12.
const Texts& TranslateTexts::Of(const std::string& language) {
  // Built once, on the first call. English is absent on purpose of the lookup below: it is reached
  // through the miss. A table without a row here is not an error, the language just shows English.
  static const std::map<std::string, const Texts*> kByLanguage = {
      {"Russian", &kRussian}, {"German", &kGerman},   {"French", &kFrench},     {"Spanish", &kSpanish},
      {"Turkish", &kTurkish}, {"Chinese", &kChinese}, {"Japanese", &kJapanese}, {"Korean", &kKorean},
      {"Arabic", &kArabic},   {"Portuguese", &kPortuguese}};
  auto it = kByLanguage.find(language);
  // Both branches are existing constant arrays, so the expression yields a reference to one of
  // them. A branch that built a temporary would leave the caller with a dangling reference.
  return it == kByLanguage.end() ? kEnglish : *it->second;
}
