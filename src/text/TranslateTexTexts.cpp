/*
 * Looks up fixed interface texts by language name and hands out pointers to constant tables, so
 * nothing is copied or built per call except the name map on its first use. The tables share one
 * layout: the position in the array is the text id, and the same position must carry the same
 * meaning in each language. English is kept out of the name map and has its own accessor, so a
 * caller asks for a language first and falls back to English on null. The tables have static
 * storage, so returned pointers and references stay valid while the program runs.
 */
#include "text/TranslateTexTexts.h"

#include <map>

namespace {

using Texts = TranslateTexTexts::Texts;

// The order here sets the ids: "Price" is 0, "Buy" is 6 and "Hard" is 37. A text inserted in the
// middle shifts every later id and has to be matched in the other tables. Too many entries fail to
// compile, but too few do not: std::array fills the tail with null pointers, and building a
// std::string from one is undefined.
const Texts kEnglish = {
    "Price", "Lives", "Speed", "Strength", "Cooling", "Jump", "Buy", "Apply", "Level", "Play",
    "Game Over", "Settings", "Main Menu", "Return to game", "First Person View", "Sensitivity",
    "Not enough coins", "Victory", "Rate this game!", "Later", "Rate", "Item is out", "Item already in use",
    "You have the maximum number of hearts", "Coins", "Watch", "Close", "Watch the video to get rewarded!",
    "Out of ammo", "You already own this item", "Reloading weapons", "Need a key", "Need an axe",
    "Need a hammer", "Game Mode", "Ghost", "Normal", "Hard"};

// Id 6 reads "Kaufen" here and "Buy" in English. Words left as in English, such as "Level" at 8
// and "Game Over" at 10, still need their entries, as dropping one would move the rest down.
const Texts kGerman = {
    "Preis", "Leben", "Tempo", "Stärke", "Abklingzeit", "Sprung", "Kaufen", "Anwenden", "Level", "Spielen",
    "Game Over", "Einstellungen", "Hauptmenü", "Zurück zum Spiel", "Ego-Perspektive", "Empfindlichkeit",
    "Nicht genug Münzen", "Sieg", "Bewerte dieses Spiel!", "Später", "Bewerten", "Gegenstand ist aufgebraucht",
    "Gegenstand wird bereits benutzt", "Du hast die maximale Anzahl an Herzen", "Münzen", "Ansehen", "Schließen",
    "Sieh dir das Video an, um belohnt zu werden!", "Keine Munition", "Du besitzt diesen Gegenstand bereits",
    "Waffen werden nachgeladen", "Schlüssel benötigt", "Axt benötigt", "Hammer benötigt", "Spielmodus", "Geist",
    "Normal", "Schwer"};

const Texts kRussian = {
    "Цена", "Жизни", "Скорость", "Сила", "Перезарядка", "Прыжок", "Купить", "Применить", "Уровень", "Играть",
    "Игра окончена", "Настройки", "Главное меню", "Вернуться в игру", "Вид от первого лица", "Чувствительность",
    "Не хватает монет", "Победа", "Оцените игру!", "Позже", "Оценить", "Предмет закончился",
    "Предмет уже используется", "У вас максимальное количество сердец", "Монет", "Смотреть", "Закрыть",
    "Посмотрите видео, чтобы получить вознаграждение! ", "Нет патронов", "У вас уже есть этот предмет",
    "Перезарядка оружия", "Нужен ключ", "Нужен топор", "Нужен молоток", "Режим игры", "Призрак", "Нормально",
    "Сложно"};

const Texts kFrench = {
    "Prix", "Vies", "Vitesse", "Force", "Recharge", "Saut", "Acheter", "Appliquer", "Niveau", "Jouer",
    "Jeu terminé", "Paramètres", "Menu principal", "Retour au jeu", "Vue à la première personne", "Sensibilité",
    "Pas assez de pièces", "Victoire", "Notez ce jeu\u00a0!", "Plus tard", "Noter", "Objet épuisé",
    "Objet déjà utilisé", "Vous avez le nombre maximal de cœurs", "Pièces", "Regarder", "Fermer",
    "Regardez la vidéo pour être récompensé\u00a0!", "Plus de munitions", "Vous possédez déjà cet objet",
    "Rechargement des armes", "Il faut une clé", "Il faut une hache", "Il faut un marteau", "Mode de jeu",
    "Fantôme", "Normal", "Dur"};

const Texts kSpanish = {
    "Precio", "Vidas", "Velocidad", "Fuerza", "Enfriamiento", "Salto", "Comprar", "Aplicar", "Nivel", "Jugar",
    "Se acabó el juego", "Ajustes", "Menú principal", "Volver al juego", "Vista en primera persona",
    "Sensibilidad", "No hay suficientes monedas", "Victoria", "¡Califica este juego!", "Más tarde", "Calificar",
    "Se acabó el objeto", "El objeto ya está en uso", "Tienes el número máximo de corazones", "Monedas", "Ver",
    "Cerrar", "¡Mira el video para obtener una recompensa!", "Sin munición", "Ya tienes este objeto",
    "Recargando armas", "Necesitas una llave", "Necesitas un hacha", "Necesitas un martillo", "Modo de juego",
    "Fantasma", "Normal", "Difícil"};

const Texts kPortuguese = {
    "Preço", "Vidas", "Velocidade", "Força", "Recarga", "Pulo", "Comprar", "Aplicar", "Nível", "Jogar",
    "Fim do jogo", "Configurações", "Menu principal", "Voltar ao jogo", "Visão em primeira pessoa",
    "Sensibilidade", "Não há moedas suficientes", "Vitória", "Avalie este jogo!", "Mais tarde", "Avaliar",
    "O item acabou", "O item já está em uso", "Você já tem o número máximo de corações", "Moedas", "Assistir",
    "Fechar", "Assista ao vídeo para ganhar uma recompensa!", "Sem munição", "Você já tem este item",
    "Recarregando armas", "Precisa de uma chave", "Precisa de um machado", "Precisa de um martelo",
    "Modo de jogo", "Fantasma", "Normal", "Difícil"};

const Texts kTurkish = {
    "Fiyat", "Yaşamlar", "Hız", "Güç", "Bekleme süresi", "Zıplama", "Satın al", "Uygula", "Seviye", "Oyna",
    "Oyun Bitti", "Ayarlar", "Ana menü", "Oyuna dön", "Birinci şahıs görünümü", "Hassasiyet",
    "Yeterli para yok", "Zafer", "Bu oyunu değerlendir!", "Daha sonra", "Değerlendir", "Eşya bitti",
    "Eşya zaten kullanımda", "Zaten en fazla kalbe sahipsin", "Jeton", "İzle", "Kapat",
    "Ödül almak için videoyu izle!", "Mermi bitti", "Bu eşyaya zaten sahipsin", "Silahlar dolduruluyor",
    "Anahtar gerekli", "Balta gerekli", "Çekiç gerekli", "Oyun Modu", "Hayalet", "Normal", "Zor"};

// Traditional characters, and the only table reachable under the name "Chinese".
const Texts kChinese = {
    "價格", "活著", "速度", "力量", "冷卻", "跳躍", "購買", "套用", "等級", "開始遊戲",
    "遊戲結束", "設定", "主選單", "返回遊戲", "第一人稱視角", "靈敏度",
    "沒有足夠的硬幣", "勝利", "為這款遊戲評分！", "稍後", "評分", "物品已用完",
    "物品已在使用中", "你的愛心已達上限", "金幣", "觀看", "關閉",
    "觀看影片即可獲得獎勵！", "彈藥耗盡", "你已擁有此物品", "正在裝填武器",
    "需要鑰匙", "需要斧頭", "需要錘子", "遊戲模式", "幽靈", "普通", "困難"};

const Texts kJapanese = {
    "価格", "ライブ", "スピード", "パワー", "クールダウン", "ジャンプ", "購入", "適用", "レベル", "プレイ",
    "ゲーム オーバー", "設定", "メインメニュー", "ゲームに戻る", "一人称視点", "感度",
    "コインが足りません", "勝利", "このゲームを評価してください！", "後で", "評価する", "アイテムがありません",
    "アイテムは使用中です", "ハートはすでに最大です", "コイン", "見る", "閉じる",
    "動画を見て報酬をもらおう！", "弾切れ", "このアイテムはすでに持っています", "武器をリロード中",
    "鍵が必要です", "斧が必要です", "ハンマーが必要です", "ゲームモード", "ゴースト", "ノーマル", "ハード"};

const Texts kKorean = {
    "가격", "생명", "속도", "힘", "재사용 대기시간", "점프", "구매", "적용", "레벨", "플레이",
    "게임 종료", "설정", "메인 메뉴", "게임으로 돌아가기", "1인칭 시점", "감도",
    "코인이 충분하지 않습니다", "승리", "이 게임을 평가해 주세요!", "나중에", "평가하기", "아이템이 없습니다",
    "아이템이 이미 사용 중입니다", "하트가 이미 최대입니다", "코인", "보기", "닫기",
    "동영상을 보고 보상을 받으세요!", "탄약이 없습니다", "이미 이 아이템을 가지고 있습니다", "무기 재장전 중",
    "열쇠가 필요합니다", "도끼가 필요합니다", "망치가 필요합니다", "게임 모드", "유령", "보통", "어려움"};

// The strings are stored in reading order. An editor that applies right-to-left layout may show
// neighbouring entries on a row in reverse, so count ids by the order in the file and not by their
// place on the screen.
const Texts kArabic = {
    "السعر", "يعيش", "السرعة", "القوة", "التبريد", "القفز", "شراء", "تطبيق", "المستوى", "العب",
    "انتهت اللعبة", "الإعدادات", "القائمة الرئيسية", "العودة إلى اللعبة", "منظور الشخص الأول", "الحساسية",
    "العملات المعدنية غير كافية", "النصر", "قيّم هذه اللعبة!", "لاحقًا", "تقييم", "نفد العنصر",
    "العنصر قيد الاستخدام بالفعل", "لديك الحد الأقصى من القلوب", "عملات", "مشاهدة", "إغلاق",
    "شاهد الفيديو لتحصل على مكافأة!", "نفدت الذخيرة", "أنت تملك هذا العنصر بالفعل", "إعادة تعبئة الأسلحة",
    "تحتاج إلى مفتاح", "تحتاج إلى فأس", "تحتاج إلى مطرقة", "وضع اللعب", "شبح", "عادي", "صعب"};

// The map is built on the first call and then reused. That makes a lookup valid even while other
// files' globals are still being set up, as the tables it points to are constants that need no
// run-time setup.
const std::map<std::string, const Texts*>& Languages() {
  // The keys are matched exactly, including case: "German" is found and "german" is not. A new
  // language needs both a table and a row here, and without the row its table is never reached.
  static const std::map<std::string, const Texts*> languages = {
      {"German", &kGerman},   {"Russian", &kRussian},   {"French", &kFrench},     {"Chinese", &kChinese},
      {"Japanese", &kJapanese}, {"Korean", &kKorean},   {"Spanish", &kSpanish},   {"Turkish", &kTurkish},
      {"Arabic", &kArabic},   {"Portuguese", &kPortuguese}};
  return languages;
}

}  // namespace

const Texts& TranslateTexTexts::English() { return kEnglish; }

// Null is a normal answer and must be checked before use. "English" gives null too, as it has no
// row in the map, so a caller cannot tell it from an unknown name by the result alone.
const Texts* TranslateTexTexts::Of(const std::string& language) {
  // find leaves the map as it was when a name is missing.
  auto it = Languages().find(language);
  return it == Languages().end() ? nullptr : it->second;
}
