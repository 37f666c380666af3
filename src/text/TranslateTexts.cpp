#include "text/TranslateTexts.h"

#include <map>

namespace {

using Texts = TranslateTexts::Texts;

// 3 trader, 4 cube keeper, 5-9 the lobby guide, 10-12 the hunt's talker.
const Texts kEnglish = {
    "I'm James. Bring coins to my stand: food, keys and weapons!",
    "The thieves ran into the purple room. Catch every one!",
    "Welcome to the lobby! Three rooms start three games.",
    "Stand on the blue circle, pick a difficulty: the hunt begins.",
    "Purple room: you are the monster. Catch the cube thieves!",
    "Orange room: a monster train is coming. Run or fight!",
    "Good luck out there!",
    "Psst! The blue monster lives in the big hall.",
    "If it sees you, run and hide behind the pillars!",
    "The green door at the far end is the way out."};

const Texts kRussian = {
    "Я Джеймс. Неси монеты к прилавку: еда, ключи и оружие!",
    "Воры убежали в фиолетовую комнату. Поймай их всех!",
    "Добро пожаловать в лобби! Три комнаты — три игры.",
    "Встань на синий круг и выбери сложность: начнётся охота.",
    "Фиолетовая комната: монстр — это ты. Лови воров кубиков!",
    "Оранжевая комната: едет поезд-монстр. Беги или сражайся!",
    "Удачи!",
    "Тсс! Синий монстр живёт в большом зале.",
    "Если он тебя увидит, беги и прячься за колоннами!",
    "Зелёная дверь в конце — это выход."};

const Texts kGerman = {
    "Ich bin James. Bring Münzen an meinen Stand: Essen, Schlüssel, Waffen!",
    "Die Diebe sind in den lila Raum gerannt. Fang sie alle!",
    "Willkommen in der Lobby! Drei Räume, drei Spiele.",
    "Stell dich auf den blauen Kreis, wähle die Schwierigkeit: die Jagd beginnt.",
    "Lila Raum: Du bist das Monster. Fang die Würfeldiebe!",
    "Oranger Raum: Ein Monsterzug kommt. Lauf oder kämpfe!",
    "Viel Glück!",
    "Psst! Das blaue Monster wohnt in der großen Halle.",
    "Wenn es dich sieht, lauf und versteck dich hinter den Säulen!",
    "Die grüne Tür am Ende ist der Ausgang."};

const Texts kFrench = {
    "Je suis James. Apporte des pièces à mon stand : nourriture, clés et armes !",
    "Les voleurs ont filé dans la salle violette. Attrape-les tous !",
    "Bienvenue dans le hall ! Trois salles, trois jeux.",
    "Monte sur le cercle bleu et choisis la difficulté : la chasse commence.",
    "Salle violette : c'est toi le monstre. Attrape les voleurs de cubes !",
    "Salle orange : un train monstre arrive. Fuis ou bats-toi !",
    "Bonne chance !",
    "Psst ! Le monstre bleu vit dans la grande salle.",
    "S'il te voit, cours te cacher derrière les piliers !",
    "La porte verte au fond, c'est la sortie."};

const Texts kSpanish = {
    "Soy James. Trae monedas a mi puesto: comida, llaves y armas.",
    "Los ladrones huyeron a la sala morada. ¡Atrápalos a todos!",
    "¡Bienvenido al vestíbulo! Tres salas, tres juegos.",
    "Súbete al círculo azul y elige la dificultad: empieza la caza.",
    "Sala morada: tú eres el monstruo. ¡Atrapa a los ladrones de cubos!",
    "Sala naranja: viene un tren monstruo. ¡Corre o lucha!",
    "¡Buena suerte!",
    "¡Psst! El monstruo azul vive en el gran salón.",
    "Si te ve, ¡corre y escóndete tras los pilares!",
    "La puerta verde del fondo es la salida."};

const Texts kPortuguese = {
    "Sou o James. Traga moedas à minha banca: comida, chaves e armas!",
    "Os ladrões fugiram para a sala roxa. Apanhe todos!",
    "Bem-vindo ao saguão! Três salas, três jogos.",
    "Suba no círculo azul e escolha a dificuldade: a caçada começa.",
    "Sala roxa: você é o monstro. Apanhe os ladrões de cubos!",
    "Sala laranja: um trem monstro está chegando. Corra ou lute!",
    "Boa sorte!",
    "Psiu! O monstro azul mora no grande salão.",
    "Se ele te vir, corra e se esconda atrás das colunas!",
    "A porta verde no fim é a saída."};

const Texts kTurkish = {
    "Ben James. Tezgâhıma para getir: yiyecek, anahtar ve silah!",
    "Hırsızlar mor odaya kaçtı. Hepsini yakala!",
    "Lobiye hoş geldin! Üç oda, üç oyun.",
    "Mavi dairenin üstüne çık, zorluğu seç: av başlasın.",
    "Mor oda: canavar sensin. Küp hırsızlarını yakala!",
    "Turuncu oda: canavar bir tren geliyor. Kaç ya da savaş!",
    "Bol şans!",
    "Pst! Mavi canavar büyük salonda yaşıyor.",
    "Seni görürse koş ve sütunların arkasına saklan!",
    "Sondaki yeşil kapı çıkış."};

const Texts kJapanese = {
    "ぼくはジェームズ。コインを持って店へ：食べ物、鍵、武器があるよ！",
    "泥棒たちは紫の部屋へ逃げた。全員つかまえて！",
    "ロビーへようこそ！三つの部屋で三つのゲーム。",
    "青い円に立って難易度を選ぶと、狩りが始まる。",
    "紫の部屋：きみがモンスター。キューブ泥棒をつかまえろ！",
    "オレンジの部屋：モンスター列車が来る。逃げるか戦え！",
    "がんばって！",
    "しっ！青いモンスターは大広間にいる。",
    "見つかったら、走って柱のうしろに隠れて！",
    "奥の緑のドアが出口だよ。"};

const Texts kKorean = {
    "난 제임스야. 코인을 가져와: 음식, 열쇠, 무기가 있어!",
    "도둑들이 보라색 방으로 도망쳤어. 모두 잡아!",
    "로비에 온 걸 환영해! 방 세 개, 게임 세 개.",
    "파란 원 위에 서서 난이도를 고르면 사냥이 시작돼.",
    "보라색 방: 네가 괴물이야. 큐브 도둑을 잡아!",
    "주황색 방: 괴물 기차가 온다. 도망치거나 싸워!",
    "행운을 빌어!",
    "쉿! 파란 괴물은 큰 홀에 살아.",
    "괴물이 널 보면 뛰어서 기둥 뒤에 숨어!",
    "끝에 있는 초록 문이 출구야."};

const Texts kChinese = {
    "我是詹姆斯。帶硬幣來我的攤位：食物、鑰匙和武器！",
    "小偷跑進了紫色房間。把他們全部抓住！",
    "歡迎來到大廳！三個房間，三種遊戲。",
    "站上藍色圓圈，選擇難度：狩獵開始。",
    "紫色房間：你就是怪物。抓住偷方塊的小偷！",
    "橙色房間：怪物火車來了。快跑或戰鬥！",
    "祝你好運！",
    "噓！藍色怪物住在大廳裡。",
    "如果它看到你，快跑，躲到柱子後面！",
    "盡頭的綠色門就是出口。"};

const Texts kArabic = {
    "أنا جيمس. أحضر العملات إلى كشكي: طعام ومفاتيح وأسلحة!",
    "هرب اللصوص إلى الغرفة البنفسجية. أمسك بهم جميعًا!",
    "مرحبًا بك في الردهة! ثلاث غرف، ثلاث ألعاب.",
    "قف على الدائرة الزرقاء واختر الصعوبة: يبدأ الصيد.",
    "الغرفة البنفسجية: أنت الوحش. أمسك لصوص المكعبات!",
    "الغرفة البرتقالية: قطار وحش قادم. اهرب أو قاتل!",
    "حظًا سعيدًا!",
    "صه! الوحش الأزرق يعيش في القاعة الكبيرة.",
    "إذا رآك، اركض واختبئ خلف الأعمدة!",
    "الباب الأخضر في النهاية هو المخرج."};

}  // namespace

const Texts& TranslateTexts::Of(const std::string& language) {
  static const std::map<std::string, const Texts*> kByLanguage = {
      {"Russian", &kRussian}, {"German", &kGerman},   {"French", &kFrench},     {"Spanish", &kSpanish},
      {"Turkish", &kTurkish}, {"Chinese", &kChinese}, {"Japanese", &kJapanese}, {"Korean", &kKorean},
      {"Arabic", &kArabic},   {"Portuguese", &kPortuguese}};
  auto it = kByLanguage.find(language);
  return it == kByLanguage.end() ? kEnglish : *it->second;
}
