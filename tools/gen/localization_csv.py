#!/usr/bin/env python3
"""Writes assets/Localization/ui_texts.csv (the table below) and one CSV per screen area
from tools/gen/texts/<area>.json, and the file list assets/Localization.json.
Every key needs a text in all 27 languages. Run from the repository root."""
import csv, json, os, sys

LANGS = ["English", "French", "Italian", "Spanish", "Portuguese", "German", "Indonesian", "Russian",
         "Turkish", "Japanese", "Mandarin", "TraditionalChinese", "Dutch", "Finnish", "Swedish",
         "Vietnamese", "Arabic", "Thai", "Norwegian", "Korean", "Ukrainian", "Kazakh", "MalayBahasa",
         "Filipino", "Romanian", "Polish", "Hindi"]

KEYS = ["nointernetpopuptext", "okaybutton", "watch_text", "whoops_text", "better_internet", "coolbutton",
        "multiplayer", "stylediary_ingame", "coins_earned", "you_earned_diamond(s)", "timedrewardscoins",
        "timedrewardsdiamonds", "notenoughcoin", "coinsnotenough", "unlockstyleevent", "Locked_Popup_text",
        "Locked_Popup_text1", "get_x_rewards", "festive", "party", "wedding", "workglobal", "casualglobal",
        "casualindo", "workindo", "shop"]

T = {
"English": ["No internet connection", "OK", "Watch", "Whoops!", "Please check your internet connection", "Cool", "Style Events", "Style Diary", "You earned {0} coins", "You earned diamonds", "Free coins", "Free diamonds", "Play {0} levels to unlock", "You need {0} coins but have {1}", "You have {0} coins. Unlock for {1} coins", "This item is locked", "Play {0} more levels to unlock", "Get {0} rewards", "Festive", "Party", "Wedding", "Work", "Casual", "Casual", "Work", "Shopping"],
"French": ["Pas de connexion Internet", "OK", "Regarder", "Oups !", "Vérifiez votre connexion Internet", "Super", "Défis de style", "Journal de style", "Vous avez gagné {0} pièces", "Vous avez gagné des diamants", "Pièces gratuites", "Diamants gratuits", "Jouez {0} niveaux pour débloquer", "Il vous faut {0} pièces, vous en avez {1}", "Vous avez {0} pièces. Débloquez pour {1} pièces", "Cet article est verrouillé", "Jouez encore {0} niveaux pour débloquer", "Obtenez {0} récompenses", "Festif", "Soirée", "Mariage", "Travail", "Décontracté", "Décontracté", "Travail", "Shopping"],
"Italian": ["Nessuna connessione Internet", "OK", "Guarda", "Ops!", "Controlla la connessione Internet", "Fantastico", "Eventi di stile", "Diario di stile", "Hai guadagnato {0} monete", "Hai guadagnato diamanti", "Monete gratis", "Diamanti gratis", "Gioca {0} livelli per sbloccare", "Ti servono {0} monete, ne hai {1}", "Hai {0} monete. Sblocca per {1} monete", "Questo articolo è bloccato", "Gioca altri {0} livelli per sbloccare", "Ottieni {0} premi", "Festivo", "Festa", "Matrimonio", "Lavoro", "Casual", "Casual", "Lavoro", "Shopping"],
"Spanish": ["Sin conexión a Internet", "Aceptar", "Ver", "¡Vaya!", "Revisa tu conexión a Internet", "Genial", "Eventos de estilo", "Diario de estilo", "Has ganado {0} monedas", "Has ganado diamantes", "Monedas gratis", "Diamantes gratis", "Juega {0} niveles para desbloquear", "Necesitas {0} monedas y tienes {1}", "Tienes {0} monedas. Desbloquea por {1} monedas", "Este artículo está bloqueado", "Juega {0} niveles más para desbloquear", "Consigue {0} premios", "Festivo", "Fiesta", "Boda", "Trabajo", "Informal", "Informal", "Trabajo", "Compras"],
"Portuguese": ["Sem conexão com a Internet", "OK", "Assistir", "Ops!", "Verifique sua conexão com a Internet", "Legal", "Eventos de estilo", "Diário de estilo", "Você ganhou {0} moedas", "Você ganhou diamantes", "Moedas grátis", "Diamantes grátis", "Jogue {0} níveis para desbloquear", "Você precisa de {0} moedas e tem {1}", "Você tem {0} moedas. Desbloqueie por {1} moedas", "Este item está bloqueado", "Jogue mais {0} níveis para desbloquear", "Ganhe {0} prêmios", "Festivo", "Festa", "Casamento", "Trabalho", "Casual", "Casual", "Trabalho", "Compras"],
"German": ["Keine Internetverbindung", "OK", "Ansehen", "Hoppla!", "Bitte prüfe deine Internetverbindung", "Super", "Stil-Events", "Stil-Tagebuch", "Du hast {0} Münzen verdient", "Du hast Diamanten verdient", "Gratis-Münzen", "Gratis-Diamanten", "Spiele {0} Level zum Freischalten", "Du brauchst {0} Münzen und hast {1}", "Du hast {0} Münzen. Freischalten für {1} Münzen", "Dieser Artikel ist gesperrt", "Spiele noch {0} Level zum Freischalten", "Hol dir {0} Belohnungen", "Festlich", "Party", "Hochzeit", "Arbeit", "Freizeit", "Freizeit", "Arbeit", "Shopping"],
"Indonesian": ["Tidak ada koneksi internet", "OK", "Tonton", "Ups!", "Periksa koneksi internet Anda", "Keren", "Acara Gaya", "Buku Harian Gaya", "Kamu mendapat {0} koin", "Kamu mendapat berlian", "Koin gratis", "Berlian gratis", "Mainkan {0} level untuk membuka", "Kamu butuh {0} koin, kamu punya {1}", "Kamu punya {0} koin. Buka dengan {1} koin", "Item ini terkunci", "Mainkan {0} level lagi untuk membuka", "Dapatkan {0} hadiah", "Meriah", "Pesta", "Pernikahan", "Kerja", "Santai", "Santai", "Kerja", "Belanja"],
"Russian": ["Нет подключения к интернету", "ОК", "Смотреть", "Ой!", "Проверьте подключение к интернету", "Круто", "Стильные события", "Дневник стиля", "Вы заработали {0} монет", "Вы заработали алмазы", "Бесплатные монеты", "Бесплатные алмазы", "Пройдите {0} уровней, чтобы открыть", "Нужно {0} монет, у вас {1}", "У вас {0} монет. Открыть за {1} монет", "Этот предмет заблокирован", "Пройдите ещё {0} уровней, чтобы открыть", "Получите {0} наград", "Праздник", "Вечеринка", "Свадьба", "Работа", "Повседневный", "Повседневный", "Работа", "Шопинг"],
"Turkish": ["İnternet bağlantısı yok", "Tamam", "İzle", "Hay aksi!", "Lütfen internet bağlantını kontrol et", "Harika", "Stil Etkinlikleri", "Stil Günlüğü", "{0} altın kazandın", "Elmas kazandın", "Ücretsiz altın", "Ücretsiz elmas", "Kilidi açmak için {0} seviye oyna", "{0} altın gerekli, sende {1} var", "{0} altının var. {1} altına kilidi aç", "Bu ürün kilitli", "Kilidi açmak için {0} seviye daha oyna", "{0} ödül kazan", "Şenlik", "Parti", "Düğün", "İş", "Günlük", "Günlük", "İş", "Alışveriş"],
"Japanese": ["インターネット接続がありません", "OK", "見る", "おっと！", "インターネット接続を確認してください", "いいね", "スタイルイベント", "スタイル日記", "{0}コイン獲得", "ダイヤを獲得しました", "無料コイン", "無料ダイヤ", "{0}レベルプレイで解除", "コインが{0}枚必要です（所持{1}枚）", "コイン{0}枚所持。{1}枚で解除", "このアイテムはロックされています", "あと{0}レベルプレイで解除", "{0}個の報酬を獲得", "お祝い", "パーティー", "ウェディング", "仕事", "カジュアル", "カジュアル", "仕事", "ショッピング"],
"Mandarin": ["没有网络连接", "确定", "观看", "哎呀！", "请检查您的网络连接", "酷", "时尚活动", "时尚日记", "你获得了{0}金币", "你获得了钻石", "免费金币", "免费钻石", "玩{0}关即可解锁", "需要{0}金币，你有{1}", "你有{0}金币。用{1}金币解锁", "此物品已锁定", "再玩{0}关即可解锁", "获得{0}个奖励", "节日", "派对", "婚礼", "工作", "休闲", "休闲", "工作", "购物"],
"TraditionalChinese": ["沒有網路連線", "確定", "觀看", "哎呀！", "請檢查您的網路連線", "酷", "時尚活動", "時尚日記", "你獲得了{0}金幣", "你獲得了鑽石", "免費金幣", "免費鑽石", "玩{0}關即可解鎖", "需要{0}金幣，你有{1}", "你有{0}金幣。用{1}金幣解鎖", "此物品已鎖定", "再玩{0}關即可解鎖", "獲得{0}個獎勵", "節日", "派對", "婚禮", "工作", "休閒", "休閒", "工作", "購物"],
"Dutch": ["Geen internetverbinding", "OK", "Bekijken", "Oeps!", "Controleer je internetverbinding", "Cool", "Stijlevenementen", "Stijldagboek", "Je hebt {0} munten verdiend", "Je hebt diamanten verdiend", "Gratis munten", "Gratis diamanten", "Speel {0} levels om te ontgrendelen", "Je hebt {0} munten nodig en hebt er {1}", "Je hebt {0} munten. Ontgrendel voor {1} munten", "Dit item is vergrendeld", "Speel nog {0} levels om te ontgrendelen", "Krijg {0} beloningen", "Feestelijk", "Feest", "Bruiloft", "Werk", "Casual", "Casual", "Werk", "Winkelen"],
"Finnish": ["Ei internetyhteyttä", "OK", "Katso", "Hups!", "Tarkista internetyhteytesi", "Siistiä", "Tyylitapahtumat", "Tyylipäiväkirja", "Ansaitsit {0} kolikkoa", "Ansaitsit timantteja", "Ilmaisia kolikoita", "Ilmaisia timantteja", "Pelaa {0} tasoa avataksesi", "Tarvitset {0} kolikkoa, sinulla on {1}", "Sinulla on {0} kolikkoa. Avaa {1} kolikolla", "Tämä tuote on lukittu", "Pelaa vielä {0} tasoa avataksesi", "Saat {0} palkintoa", "Juhla", "Bileet", "Häät", "Työ", "Rento", "Rento", "Työ", "Ostokset"],
"Swedish": ["Ingen internetanslutning", "OK", "Titta", "Hoppsan!", "Kontrollera din internetanslutning", "Coolt", "Stilevenemang", "Stildagbok", "Du tjänade {0} mynt", "Du har tjänat diamanter", "Gratis mynt", "Gratis diamanter", "Spela {0} nivåer för att låsa upp", "Du behöver {0} mynt och har {1}", "Du har {0} mynt. Lås upp för {1} mynt", "Detta föremål är låst", "Spela {0} nivåer till för att låsa upp", "Få {0} belöningar", "Festlig", "Fest", "Bröllop", "Arbete", "Vardag", "Vardag", "Arbete", "Shopping"],
"Vietnamese": ["Không có kết nối Internet", "OK", "Xem", "Ôi!", "Vui lòng kiểm tra kết nối Internet", "Tuyệt", "Sự kiện phong cách", "Nhật ký phong cách", "Bạn nhận được {0} xu", "Bạn đã nhận kim cương", "Xu miễn phí", "Kim cương miễn phí", "Chơi {0} màn để mở khóa", "Bạn cần {0} xu, bạn có {1}", "Bạn có {0} xu. Mở khóa với {1} xu", "Món đồ này đã bị khóa", "Chơi thêm {0} màn để mở khóa", "Nhận {0} phần thưởng", "Lễ hội", "Tiệc", "Đám cưới", "Công sở", "Thường ngày", "Thường ngày", "Công sở", "Mua sắm"],
"Arabic": ["لا يوجد اتصال بالإنترنت", "موافق", "شاهد", "عفوًا!", "يرجى التحقق من اتصال الإنترنت", "رائع", "فعاليات الأناقة", "مذكرات الأناقة", "ربحت {0} عملة", "لقد ربحت ماسات", "عملات مجانية", "ماسات مجانية", "العب {0} مستويات لفتح القفل", "تحتاج إلى {0} عملة ولديك {1}", "لديك {0} عملة. افتح مقابل {1} عملة", "هذا العنصر مقفل", "العب {0} مستويات أخرى لفتح القفل", "احصل على {0} مكافآت", "احتفالي", "حفلة", "زفاف", "عمل", "كاجوال", "كاجوال", "عمل", "تسوق"],
"Thai": ["ไม่มีการเชื่อมต่ออินเทอร์เน็ต", "ตกลง", "ดู", "อุ๊ย!", "โปรดตรวจสอบการเชื่อมต่ออินเทอร์เน็ต", "เยี่ยม", "กิจกรรมสไตล์", "ไดอารี่สไตล์", "คุณได้รับ {0} เหรียญ", "คุณได้รับเพชร", "เหรียญฟรี", "เพชรฟรี", "เล่น {0} ด่านเพื่อปลดล็อก", "ต้องใช้ {0} เหรียญ คุณมี {1}", "คุณมี {0} เหรียญ ปลดล็อกด้วย {1} เหรียญ", "ไอเทมนี้ถูกล็อก", "เล่นอีก {0} ด่านเพื่อปลดล็อก", "รับรางวัล {0} รายการ", "เทศกาล", "ปาร์ตี้", "งานแต่งงาน", "ทำงาน", "ลำลอง", "ลำลอง", "ทำงาน", "ช้อปปิ้ง"],
"Norwegian": ["Ingen internettforbindelse", "OK", "Se", "Oisann!", "Sjekk internettforbindelsen din", "Kult", "Stilarrangementer", "Stildagbok", "Du tjente {0} mynter", "Du har tjent diamanter", "Gratis mynter", "Gratis diamanter", "Spill {0} nivåer for å låse opp", "Du trenger {0} mynter og har {1}", "Du har {0} mynter. Lås opp for {1} mynter", "Denne gjenstanden er låst", "Spill {0} nivåer til for å låse opp", "Få {0} belønninger", "Festlig", "Fest", "Bryllup", "Jobb", "Hverdag", "Hverdag", "Jobb", "Shopping"],
"Korean": ["인터넷 연결 없음", "확인", "보기", "이런!", "인터넷 연결을 확인하세요", "좋아요", "스타일 이벤트", "스타일 다이어리", "코인 {0}개 획득", "다이아몬드를 획득했습니다", "무료 코인", "무료 다이아몬드", "{0}레벨을 플레이하면 잠금 해제", "코인 {0}개가 필요합니다(보유 {1}개)", "코인 {0}개 보유. {1}개로 잠금 해제", "이 아이템은 잠겨 있습니다", "{0}레벨 더 플레이하면 잠금 해제", "보상 {0}개 받기", "축제", "파티", "웨딩", "직장", "캐주얼", "캐주얼", "직장", "쇼핑"],
"Ukrainian": ["Немає підключення до інтернету", "ОК", "Дивитися", "Ой!", "Перевірте підключення до інтернету", "Круто", "Стильні події", "Щоденник стилю", "Ви заробили {0} монет", "Ви заробили діаманти", "Безкоштовні монети", "Безкоштовні діаманти", "Пройдіть {0} рівнів, щоб відкрити", "Потрібно {0} монет, у вас {1}", "У вас {0} монет. Відкрити за {1} монет", "Цей предмет заблоковано", "Пройдіть ще {0} рівнів, щоб відкрити", "Отримайте {0} нагород", "Святковий", "Вечірка", "Весілля", "Робота", "Повсякденний", "Повсякденний", "Робота", "Шопінг"],
"Kazakh": ["Интернет байланысы жоқ", "ОК", "Көру", "Ой!", "Интернет байланысын тексеріңіз", "Керемет", "Стиль іс-шаралары", "Стиль күнделігі", "Сіз {0} тиын таптыңыз", "Сіз гауһар таптыңыз", "Тегін тиындар", "Тегін гауһарлар", "Ашу үшін {0} деңгей ойнаңыз", "{0} тиын керек, сізде {1}", "Сізде {0} тиын бар. {1} тиынға ашу", "Бұл зат құлыпталған", "Ашу үшін тағы {0} деңгей ойнаңыз", "{0} сыйлық алыңыз", "Мерекелік", "Кеш", "Той", "Жұмыс", "Күнделікті", "Күнделікті", "Жұмыс", "Сауда"],
"MalayBahasa": ["Tiada sambungan Internet", "OK", "Tonton", "Alamak!", "Sila semak sambungan Internet anda", "Hebat", "Acara Gaya", "Diari Gaya", "Anda memperoleh {0} syiling", "Anda memperoleh berlian", "Syiling percuma", "Berlian percuma", "Main {0} tahap untuk membuka", "Anda perlu {0} syiling, anda ada {1}", "Anda ada {0} syiling. Buka dengan {1} syiling", "Item ini dikunci", "Main {0} tahap lagi untuk membuka", "Dapatkan {0} ganjaran", "Meriah", "Parti", "Perkahwinan", "Kerja", "Santai", "Santai", "Kerja", "Membeli-belah"],
"Filipino": ["Walang koneksyon sa Internet", "OK", "Panoorin", "Naku!", "Pakisuri ang iyong koneksyon sa Internet", "Astig", "Mga Style Event", "Style Diary", "Nakakuha ka ng {0} barya", "Nakakuha ka ng diyamante", "Libreng barya", "Libreng diyamante", "Maglaro ng {0} level para ma-unlock", "Kailangan mo ng {0} barya, may {1} ka", "May {0} barya ka. I-unlock sa halagang {1} barya", "Naka-lock ang item na ito", "Maglaro ng {0} pang level para ma-unlock", "Kumuha ng {0} gantimpala", "Pista", "Party", "Kasal", "Trabaho", "Kaswal", "Kaswal", "Trabaho", "Pamimili"],
"Romanian": ["Nu există conexiune la internet", "OK", "Vizionează", "Hopa!", "Verifică-ți conexiunea la internet", "Super", "Evenimente de stil", "Jurnal de stil", "Ai câștigat {0} monede", "Ai câștigat diamante", "Monede gratuite", "Diamante gratuite", "Joacă {0} niveluri pentru deblocare", "Ai nevoie de {0} monede și ai {1}", "Ai {0} monede. Deblochează cu {1} monede", "Acest articol este blocat", "Mai joacă {0} niveluri pentru deblocare", "Primește {0} recompense", "Festiv", "Petrecere", "Nuntă", "Serviciu", "Casual", "Casual", "Serviciu", "Cumpărături"],
"Polish": ["Brak połączenia z internetem", "OK", "Obejrzyj", "Ups!", "Sprawdź połączenie z internetem", "Super", "Wydarzenia stylu", "Pamiętnik stylu", "Zdobywasz {0} monet", "Zdobywasz diamenty", "Darmowe monety", "Darmowe diamenty", "Zagraj {0} poziomów, aby odblokować", "Potrzebujesz {0} monet, masz {1}", "Masz {0} monet. Odblokuj za {1} monet", "Ten przedmiot jest zablokowany", "Zagraj jeszcze {0} poziomów, aby odblokować", "Zdobądź {0} nagród", "Świąteczny", "Impreza", "Ślub", "Praca", "Na co dzień", "Na co dzień", "Praca", "Zakupy"],
"Hindi": ["इंटरनेट कनेक्शन नहीं है", "ठीक है", "देखें", "उफ़!", "कृपया अपना इंटरनेट कनेक्शन जांचें", "बढ़िया", "स्टाइल इवेंट", "स्टाइल डायरी", "आपने {0} सिक्के कमाए", "आपने हीरे कमाए", "मुफ़्त सिक्के", "मुफ़्त हीरे", "अनलॉक करने के लिए {0} लेवल खेलें", "आपको {0} सिक्के चाहिए, आपके पास {1} हैं", "आपके पास {0} सिक्के हैं। {1} सिक्कों में अनलॉक करें", "यह आइटम लॉक है", "अनलॉक करने के लिए {0} और लेवल खेलें", "{0} इनाम पाएं", "त्योहार", "पार्टी", "शादी", "काम", "कैज़ुअल", "कैज़ुअल", "काम", "खरीदारी"],
}

TEXTS_DIR = "tools/gen/texts"  # one JSON table per screen area: {"key": {"English": "...", ...}}


def write_csv(path, keys, rows):
    with open(path, "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["KEY"] + LANGS)
        for key in keys:
            w.writerow([key] + [rows[key][lang] for lang in LANGS])


def area_tables():
    """Each tools/gen/texts/<area>.json becomes assets/Localization/<area>.csv."""
    tables = []
    if not os.path.isdir(TEXTS_DIR):
        return tables
    for name in sorted(os.listdir(TEXTS_DIR)):
        if not name.endswith(".json"):
            continue
        area = name[:-5]
        with open(os.path.join(TEXTS_DIR, name), encoding="utf-8") as f:
            table = json.load(f)
        for key, texts in table.items():
            missing = [lang for lang in LANGS if not texts.get(lang)]
            if missing:
                sys.exit(f"{name}: {key}: no text for {', '.join(missing)}")
        tables.append((area, table))
    return tables


def main():
    for lang in LANGS:
        if len(T[lang]) != len(KEYS) or any(not t for t in T[lang]):
            sys.exit(f"{lang}: {len(T[lang])} texts for {len(KEYS)} keys")
    base = {key: {lang: T[lang][i] for lang in LANGS} for i, key in enumerate(KEYS)}
    write_csv("assets/Localization/ui_texts.csv", KEYS, base)
    files = ["Localization/ui_texts"]
    seen = set(KEYS)
    for area, table in area_tables():
        for key in table:
            if key in seen:
                sys.exit(f"{area}.json: key {key} is already defined in another table")
            seen.add(key)
        write_csv(f"assets/Localization/{area}.csv", list(table), table)
        files.append(f"Localization/{area}")
    with open("assets/Localization.json", "w", encoding="utf-8") as f:
        json.dump({"files": files}, f)
        f.write("\n")


if __name__ == "__main__":
    main()
