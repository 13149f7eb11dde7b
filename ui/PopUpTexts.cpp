/*
 * Builds two popup sentences by joining fixed pieces of text around decimal numbers. Each function
 * starts from the English row of its table and switches to the row of the requested language if
 * there is one, so a language without a row reads English. The Turkish coins line is kept outside
 * the table because it begins with a number. The tables are constant and nothing is stored between
 * calls, so the result depends on the arguments alone.
 */
#include "ui/PopUpTexts.h"

#include <array>

namespace PopUpTexts {
namespace {

using L = MyGame::Languages;

// One language's bonus message, cut where the amount goes. The pieces carry their own spaces and
// line breaks, since nothing is added around the number when they are joined.
struct Halves {
    L language;
    const char* before;
    const char* after;
};

// Four message sets; each lists its languages, English first.
constexpr std::array<std::array<Halves, 7>, kBonusMessageSets> kBonus{{
    {{{L::English, "Congratulations!\n You've been awarded ", " coins for a job well done!"},
      {L::French, "Toutes nos félicitations!\n Vous avez reçu ", " pièces pour un travail bien fait!"},
      {L::German, "Herzlichen Glückwunsch!\n Du bekommst  ", " Münzen für einen Job, sehr gut!"},
      {L::Italian, "Congratulazioni!\n Hai ottenuto ", " monete per un lavoro ben fatto!"},
      {L::Spanish, "¡Felicidades!\n ¡Has sido recompensado con ", " monedas por un trabajo bien hecho!"},
      {L::Portuguese, "Parabéns!\n Você recebeu ", " Moedas por um trabalho bem feito!"},
      {L::Indonesian, "Selamat!\n Kamu telah meraih ", " koin atas keberhasilanmu!"}}},
    {{{L::English, "Superb!\n You just earned ", " coins for amazing styling!"},
      {L::French, "Superbe!\n Vous venez de gagner ", " pièces pour un style incroyable!"},
      {L::German, "Klasse!\n Du hast gerade ", " Münzen für ein unglaubliches Styling verdient!"},
      {L::Italian, "Superbo!\n Hai appena guadagnato ", " monete per uno stile meraviglioso!"},
      {L::Spanish, "¡Impresionante!\n ¡Acabas de ganar ", " monedas por tu genial estilo!"},
      {L::Portuguese, "Soberbo!\n Você acabou de ganhar ", " Moedas por um modelito maravilhoso!"},
      {L::Indonesian, "Keren!\n Kamu telah mendapatkan ", " koin untuk styling yang sensasional!"}}},
    {{{L::English, "Wow!\n That was great styling! Here's ", " coins for you!"},
      {L::French, "Génial!\n C'était un super style ! Voici ", " pièces pour vous!"},
      {L::German, "WOW!\n Was für ein unglaubliches Styling! Hier sind ", " Münzen für dich!"},
      {L::Italian, "Wow!\n Questo sì che era un gran look! Ecco ", " monete per te!"},
      {L::Spanish, "¡Guau!\n ¡Eso ha sido un diseño muy bueno! ¡Ten estas ", " monedas, para ti!"},
      {L::Portuguese, "Uau!\n Isso foi excelente! Aqui estão ", " moedas para você!"},
      {L::Indonesian, "Wah!\n Wah, bagus stylingnya! Ini ", " koin untukmu!"}}},
    {{{L::English, "Good Job!\n Here's ", " coins for some great styling!"},
      {L::French, "Bon travail!\n Voici ", " pièces pour un style génial!"},
      {L::German, "Gute Arbeit!\n Hier sind ", " Münzen für ein großartiges Styling!"},
      {L::Italian, "Ottimo lavoro!\n Ecco ", " monete per uno stile grandioso!"},
      {L::Spanish, "¡Buen trabajo!\n ¡Ten estas ", " monedas para que hagas diseños geniales!"},
      {L::Portuguese, "Bom trabalho!\n Aqui estão ", " Moedas pelo seu trabalho excelente!"},
      {L::Indonesian, "Kerja bagus!\n Ini ", " koin kamu dapat atas stylingnya yang begitu hebat!"}}},
}};

// The pieces around two numbers, joined as a, balance, b, cost, c. That order is fixed for every
// row, so a translation has to mention the balance before the cost; a language that cannot start
// with text needs its own branch, as Turkish has.
struct CoinsLine {
    L language;
    const char* a;
    const char* b;
    const char* c;
};

// English first.
constexpr std::array<CoinsLine, 10> kCoinsLine{{
    {L::English, "You've ", " coins.\nYou need ", " coins to unlock Style Events! Would you like to unlock it now?"},
    {L::French, "Tu as ", " Pièces.\nVous avez besoin de ",
     " pièces pour débloquer des événements de style ! Voulez-vous le débloquer maintenant ?\t"},
    {L::German, "Du hast ", " Münzen.\nDu brauchst ",
     " Münzen, um Style-Events freizuschalten! Möchtest du jetzt freischalten?"},
    {L::Italian, "Hai ", " Monete.\nHai bisogno di ",
     " monete per sbloccare gli Eventi di Stile! Vuoi sbloccare l'opzione ora?"},
    {L::Spanish, "Tienes ", " Monedas.\n¡Necesitas ",
     " monedas para desbloquear Eventos de Estilo! ¿Te gustaría desbloquearlo ahora?"},
    {L::Portuguese, "Você ", " Moedas.\nVocê precisa de ",
     " moedas para desbloquear eventos de estilo! Gostaria de fazer isso agora?"},
    {L::Indonesian, "Kamu punya ", " Koin.\nKamu butuh ",
     " koin untuk membuka Style Event! Kamu ingin membukanya sekarang?"},
    {L::Russian, "У вас ", " монет.\nВам нужно ",
     " монет, чтобы разблокировать Стильные Мероприятия! Хотите разблокировать сейчас?"},
    {L::Japanese, "あなたは ", " コイン \nあなたが必要 ",
     " スタイルイベントのロックを解除するためのコイン！今すぐアンロックしますか？"},
    {L::Mandarin, "你已经 ", " 硬币。\n你需要 ", " 硬币解锁风格活动！你想现在解锁吗？"},
}};

// Only two pieces, because the sentence opens with the balance itself: balance, this text, cost,
// then kTurkishAfterCost.
constexpr const char* kTurkishAfterBalance = " Altının Var.\nBu eşyayı almak için ";
constexpr const char* kTurkishAfterCost = " altın lazım! Şimdi açmak ister misin?";

}  // namespace

// Set 1 in English with amount 50 gives "Superb!", a line break and " You just earned 50 coins for
// amazing styling!". Russian has no row in the bonus sets, so it gives the same text.
std::string LevelBonusMessage(int set, MyGame::Languages language, int amount) {
    // A set outside 0 to 3 becomes set 0 instead of indexing past the table, so -1 and 4 both give
    // the "Congratulations!" messages.
    if (set < 0 || set >= kBonusMessageSets) set = 0;
    const Halves* chosen = &kBonus[set][0];
    // The scan runs to the end without stopping at a match. Each language has one row per set, so
    // this changes nothing, but if one were listed twice the later row would win.
    for (const Halves& h : kBonus[set])
        if (h.language == language) chosen = &h;
    return std::string(chosen->before) + std::to_string(amount) + chosen->after;
}

// Balance 120 and cost 500 in English give "You've 120 coins." and, on the next line, "You need
// 500 coins to unlock Style Events!" with the question after it. The cost goes in as passed, not
// as the 380 still missing.
std::string StyleEventCoinsLine(MyGame::Languages language, int balance, int cost) {
    // Has to come before the table lookup: kCoinsLine has no Turkish row, so without this branch
    // the English line would be returned.
    if (language == L::Turkish)
        return std::to_string(balance) + kTurkishAfterBalance + std::to_string(cost) + kTurkishAfterCost;
    const CoinsLine* chosen = &kCoinsLine[0];
    for (const CoinsLine& line : kCoinsLine)
        if (line.language == language) chosen = &line;
    // The first piece is a bare pointer, but the std::string from to_string next to it makes every
    // + in this chain a text join.
    return chosen->a + std::to_string(balance) + chosen->b + std::to_string(cost) + chosen->c;
}

}  // namespace PopUpTexts
