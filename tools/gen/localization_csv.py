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
"English": ["No internet connection", "OK", "Watch", "Whoops!", "Please check your internet connection", "Cool",
  "Style Events", "Style Diary", "Coins earned", "You earned diamonds", "Free coins", "Free diamonds",
  "Not enough coins", "You need more coins", "Unlock Style Events", "This item is locked", "Unlock it to wear it",
  "Get {0} rewards", "Festive", "Party", "Wedding", "Work", "Casual", "Casual", "Work", "Shopping"],
"French": ["Pas de connexion Internet", "OK", "Regarder", "Oups !", "Vérifiez votre connexion Internet", "Super",
  "Défis de style", "Journal de style", "Pièces gagnées", "Vous avez gagné des diamants", "Pièces gratuites",
  "Diamants gratuits", "Pas assez de pièces", "Il vous faut plus de pièces", "Débloquer les défis de style",
  "Cet article est verrouillé", "Débloquez-le pour le porter", "Obtenez {0} récompenses", "Festif", "Soirée",
  "Mariage", "Travail", "Décontracté", "Décontracté", "Travail", "Shopping"],
"Italian": ["Nessuna connessione Internet", "OK", "Guarda", "Ops!", "Controlla la connessione Internet", "Fantastico",
  "Eventi di stile", "Diario di stile", "Monete guadagnate", "Hai guadagnato diamanti", "Monete gratis",
  "Diamanti gratis", "Monete insufficienti", "Ti servono più monete", "Sblocca gli eventi di stile",
  "Questo articolo è bloccato", "Sbloccalo per indossarlo", "Ottieni {0} premi", "Festivo", "Festa",
  "Matrimonio", "Lavoro", "Casual", "Casual", "Lavoro", "Shopping"],
"Spanish": ["Sin conexión a Internet", "Aceptar", "Ver", "¡Vaya!", "Revisa tu conexión a Internet", "Genial",
  "Eventos de estilo", "Diario de estilo", "Monedas ganadas", "Has ganado diamantes", "Monedas gratis",
  "Diamantes gratis", "No tienes suficientes monedas", "Necesitas más monedas", "Desbloquear eventos de estilo",
  "Este artículo está bloqueado", "Desbloquéalo para usarlo", "Consigue {0} premios", "Festivo", "Fiesta",
  "Boda", "Trabajo", "Informal", "Informal", "Trabajo", "Compras"],
"Portuguese": ["Sem conexão com a Internet", "OK", "Assistir", "Ops!", "Verifique sua conexão com a Internet", "Legal",
  "Eventos de estilo", "Diário de estilo", "Moedas ganhas", "Você ganhou diamantes", "Moedas grátis",
  "Diamantes grátis", "Moedas insuficientes", "Você precisa de mais moedas", "Desbloquear eventos de estilo",
  "Este item está bloqueado", "Desbloqueie para usar", "Ganhe {0} prêmios", "Festivo", "Festa",
  "Casamento", "Trabalho", "Casual", "Casual", "Trabalho", "Compras"],
"German": ["Keine Internetverbindung", "OK", "Ansehen", "Hoppla!", "Bitte prüfe deine Internetverbindung", "Super",
  "Stil-Events", "Stil-Tagebuch", "Verdiente Münzen", "Du hast Diamanten verdient", "Gratis-Münzen",
  "Gratis-Diamanten", "Nicht genug Münzen", "Du brauchst mehr Münzen", "Stil-Events freischalten",
  "Dieser Artikel ist gesperrt", "Schalte ihn frei, um ihn zu tragen", "Hol dir {0} Belohnungen", "Festlich",
  "Party", "Hochzeit", "Arbeit", "Freizeit", "Freizeit", "Arbeit", "Shopping"],
"Indonesian": ["Tidak ada koneksi internet", "OK", "Tonton", "Ups!", "Periksa koneksi internet Anda", "Keren",
  "Acara Gaya", "Buku Harian Gaya", "Koin didapat", "Kamu mendapat berlian", "Koin gratis", "Berlian gratis",
  "Koin tidak cukup", "Kamu butuh lebih banyak koin", "Buka Acara Gaya", "Item ini terkunci",
  "Buka untuk memakainya", "Dapatkan {0} hadiah", "Meriah", "Pesta", "Pernikahan", "Kerja", "Santai", "Santai",
  "Kerja", "Belanja"],
"Russian": ["Нет подключения к интернету", "ОК", "Смотреть", "Ой!", "Проверьте подключение к интернету", "Круто",
  "Стильные события", "Дневник стиля", "Заработано монет", "Вы заработали алмазы", "Бесплатные монеты",
  "Бесплатные алмазы", "Недостаточно монет", "Нужно больше монет", "Открыть стильные события",
  "Этот предмет заблокирован", "Откройте его, чтобы надеть", "Получите {0} наград", "Праздник", "Вечеринка",
  "Свадьба", "Работа", "Повседневный", "Повседневный", "Работа", "Шопинг"],
"Turkish": ["İnternet bağlantısı yok", "Tamam", "İzle", "Hay aksi!", "Lütfen internet bağlantını kontrol et", "Harika",
  "Stil Etkinlikleri", "Stil Günlüğü", "Kazanılan altın", "Elmas kazandın", "Ücretsiz altın", "Ücretsiz elmas",
  "Yeterli altın yok", "Daha fazla altın gerekli", "Stil Etkinliklerinin kilidini aç", "Bu ürün kilitli",
  "Giymek için kilidini aç", "{0} ödül kazan", "Şenlik", "Parti", "Düğün", "İş", "Günlük", "Günlük", "İş",
  "Alışveriş"],
"Japanese": ["インターネット接続がありません", "OK", "見る", "おっと！", "インターネット接続を確認してください", "いいね",
  "スタイルイベント", "スタイル日記", "獲得コイン", "ダイヤを獲得しました", "無料コイン", "無料ダイヤ",
  "コインが足りません", "コインがもっと必要です", "スタイルイベントを解放", "このアイテムはロックされています",
  "解放して着用しよう", "{0}個の報酬を獲得", "お祝い", "パーティー", "ウェディング", "仕事", "カジュアル", "カジュアル",
  "仕事", "ショッピング"],
"Mandarin": ["没有网络连接", "确定", "观看", "哎呀！", "请检查您的网络连接", "酷",
  "时尚活动", "时尚日记", "获得金币", "你获得了钻石", "免费金币", "免费钻石", "金币不足", "你需要更多金币",
  "解锁时尚活动", "此物品已锁定", "解锁后即可穿戴", "获得{0}个奖励", "节日", "派对", "婚礼", "工作", "休闲", "休闲",
  "工作", "购物"],
"TraditionalChinese": ["沒有網路連線", "確定", "觀看", "哎呀！", "請檢查您的網路連線", "酷",
  "時尚活動", "時尚日記", "獲得金幣", "你獲得了鑽石", "免費金幣", "免費鑽石", "金幣不足", "你需要更多金幣",
  "解鎖時尚活動", "此物品已鎖定", "解鎖後即可穿戴", "獲得{0}個獎勵", "節日", "派對", "婚禮", "工作", "休閒", "休閒",
  "工作", "購物"],
"Dutch": ["Geen internetverbinding", "OK", "Bekijken", "Oeps!", "Controleer je internetverbinding", "Cool",
  "Stijlevenementen", "Stijldagboek", "Munten verdiend", "Je hebt diamanten verdiend", "Gratis munten",
  "Gratis diamanten", "Niet genoeg munten", "Je hebt meer munten nodig", "Stijlevenementen ontgrendelen",
  "Dit item is vergrendeld", "Ontgrendel het om te dragen", "Krijg {0} beloningen", "Feestelijk", "Feest",
  "Bruiloft", "Werk", "Casual", "Casual", "Werk", "Winkelen"],
"Finnish": ["Ei internetyhteyttä", "OK", "Katso", "Hups!", "Tarkista internetyhteytesi", "Siistiä",
  "Tyylitapahtumat", "Tyylipäiväkirja", "Ansaitut kolikot", "Ansaitsit timantteja", "Ilmaisia kolikoita",
  "Ilmaisia timantteja", "Ei tarpeeksi kolikoita", "Tarvitset lisää kolikoita", "Avaa tyylitapahtumat",
  "Tämä tuote on lukittu", "Avaa se käyttääksesi", "Saat {0} palkintoa", "Juhla", "Bileet", "Häät", "Työ",
  "Rento", "Rento", "Työ", "Ostokset"],
"Swedish": ["Ingen internetanslutning", "OK", "Titta", "Hoppsan!", "Kontrollera din internetanslutning", "Coolt",
  "Stilevenemang", "Stildagbok", "Intjänade mynt", "Du har tjänat diamanter", "Gratis mynt", "Gratis diamanter",
  "Inte tillräckligt med mynt", "Du behöver fler mynt", "Lås upp stilevenemang", "Detta föremål är låst",
  "Lås upp det för att bära det", "Få {0} belöningar", "Festlig", "Fest", "Bröllop", "Arbete", "Vardag",
  "Vardag", "Arbete", "Shopping"],
"Vietnamese": ["Không có kết nối Internet", "OK", "Xem", "Ôi!", "Vui lòng kiểm tra kết nối Internet", "Tuyệt",
  "Sự kiện phong cách", "Nhật ký phong cách", "Xu kiếm được", "Bạn đã nhận kim cương", "Xu miễn phí",
  "Kim cương miễn phí", "Không đủ xu", "Bạn cần thêm xu", "Mở khóa sự kiện phong cách", "Món đồ này đã bị khóa",
  "Mở khóa để mặc", "Nhận {0} phần thưởng", "Lễ hội", "Tiệc", "Đám cưới", "Công sở", "Thường ngày",
  "Thường ngày", "Công sở", "Mua sắm"],
"Arabic": ["لا يوجد اتصال بالإنترنت", "موافق", "شاهد", "عفوًا!", "يرجى التحقق من اتصال الإنترنت", "رائع",
  "فعاليات الأناقة", "مذكرات الأناقة", "العملات المكتسبة", "لقد ربحت ماسات", "عملات مجانية", "ماسات مجانية",
  "لا توجد عملات كافية", "تحتاج إلى المزيد من العملات", "افتح فعاليات الأناقة", "هذا العنصر مقفل",
  "افتحه لترتديه", "احصل على {0} مكافآت", "احتفالي", "حفلة", "زفاف", "عمل", "كاجوال", "كاجوال", "عمل", "تسوق"],
"Thai": ["ไม่มีการเชื่อมต่ออินเทอร์เน็ต", "ตกลง", "ดู", "อุ๊ย!", "โปรดตรวจสอบการเชื่อมต่ออินเทอร์เน็ต", "เยี่ยม",
  "กิจกรรมสไตล์", "ไดอารี่สไตล์", "เหรียญที่ได้รับ", "คุณได้รับเพชร", "เหรียญฟรี", "เพชรฟรี", "เหรียญไม่พอ",
  "คุณต้องการเหรียญเพิ่ม", "ปลดล็อกกิจกรรมสไตล์", "ไอเทมนี้ถูกล็อก", "ปลดล็อกเพื่อสวมใส่", "รับรางวัล {0} รายการ",
  "เทศกาล", "ปาร์ตี้", "งานแต่งงาน", "ทำงาน", "ลำลอง", "ลำลอง", "ทำงาน", "ช้อปปิ้ง"],
"Norwegian": ["Ingen internettforbindelse", "OK", "Se", "Oisann!", "Sjekk internettforbindelsen din", "Kult",
  "Stilarrangementer", "Stildagbok", "Opptjente mynter", "Du har tjent diamanter", "Gratis mynter",
  "Gratis diamanter", "Ikke nok mynter", "Du trenger flere mynter", "Lås opp stilarrangementer",
  "Denne gjenstanden er låst", "Lås den opp for å bruke den", "Få {0} belønninger", "Festlig", "Fest",
  "Bryllup", "Jobb", "Hverdag", "Hverdag", "Jobb", "Shopping"],
"Korean": ["인터넷 연결 없음", "확인", "보기", "이런!", "인터넷 연결을 확인하세요", "좋아요",
  "스타일 이벤트", "스타일 다이어리", "획득한 코인", "다이아몬드를 획득했습니다", "무료 코인", "무료 다이아몬드",
  "코인이 부족합니다", "코인이 더 필요합니다", "스타일 이벤트 잠금 해제", "이 아이템은 잠겨 있습니다",
  "잠금 해제하고 착용하세요", "보상 {0}개 받기", "축제", "파티", "웨딩", "직장", "캐주얼", "캐주얼", "직장", "쇼핑"],
"Ukrainian": ["Немає підключення до інтернету", "ОК", "Дивитися", "Ой!", "Перевірте підключення до інтернету", "Круто",
  "Стильні події", "Щоденник стилю", "Зароблено монет", "Ви заробили діаманти", "Безкоштовні монети",
  "Безкоштовні діаманти", "Недостатньо монет", "Потрібно більше монет", "Відкрити стильні події",
  "Цей предмет заблоковано", "Відкрийте його, щоб одягнути", "Отримайте {0} нагород", "Святковий", "Вечірка",
  "Весілля", "Робота", "Повсякденний", "Повсякденний", "Робота", "Шопінг"],
"Kazakh": ["Интернет байланысы жоқ", "ОК", "Көру", "Ой!", "Интернет байланысын тексеріңіз", "Керемет",
  "Стиль іс-шаралары", "Стиль күнделігі", "Тапқан тиындар", "Сіз гауһар таптыңыз", "Тегін тиындар",
  "Тегін гауһарлар", "Тиын жеткіліксіз", "Көбірек тиын қажет", "Стиль іс-шараларын ашу", "Бұл зат құлыпталған",
  "Киюге оны ашыңыз", "{0} сыйлық алыңыз", "Мерекелік", "Кеш", "Той", "Жұмыс", "Күнделікті", "Күнделікті",
  "Жұмыс", "Сауда"],
"MalayBahasa": ["Tiada sambungan Internet", "OK", "Tonton", "Alamak!", "Sila semak sambungan Internet anda", "Hebat",
  "Acara Gaya", "Diari Gaya", "Syiling diperoleh", "Anda memperoleh berlian", "Syiling percuma",
  "Berlian percuma", "Syiling tidak mencukupi", "Anda perlukan lebih banyak syiling", "Buka Acara Gaya",
  "Item ini dikunci", "Buka untuk memakainya", "Dapatkan {0} ganjaran", "Meriah", "Parti", "Perkahwinan",
  "Kerja", "Santai", "Santai", "Kerja", "Membeli-belah"],
"Filipino": ["Walang koneksyon sa Internet", "OK", "Panoorin", "Naku!", "Pakisuri ang iyong koneksyon sa Internet",
  "Astig", "Mga Style Event", "Style Diary", "Mga barya na nakuha", "Nakakuha ka ng diyamante", "Libreng barya",
  "Libreng diyamante", "Kulang ang barya", "Kailangan mo ng mas maraming barya", "I-unlock ang Style Events",
  "Naka-lock ang item na ito", "I-unlock para maisuot", "Kumuha ng {0} gantimpala", "Pista", "Party", "Kasal",
  "Trabaho", "Kaswal", "Kaswal", "Trabaho", "Pamimili"],
"Romanian": ["Nu există conexiune la internet", "OK", "Vizionează", "Hopa!", "Verifică-ți conexiunea la internet",
  "Super", "Evenimente de stil", "Jurnal de stil", "Monede câștigate", "Ai câștigat diamante", "Monede gratuite",
  "Diamante gratuite", "Monede insuficiente", "Ai nevoie de mai multe monede", "Deblochează evenimentele de stil",
  "Acest articol este blocat", "Deblochează-l ca să-l porți", "Primește {0} recompense", "Festiv", "Petrecere",
  "Nuntă", "Serviciu", "Casual", "Casual", "Serviciu", "Cumpărături"],
"Polish": ["Brak połączenia z internetem", "OK", "Obejrzyj", "Ups!", "Sprawdź połączenie z internetem", "Super",
  "Wydarzenia stylu", "Pamiętnik stylu", "Zdobyte monety", "Zdobywasz diamenty", "Darmowe monety",
  "Darmowe diamenty", "Za mało monet", "Potrzebujesz więcej monet", "Odblokuj wydarzenia stylu",
  "Ten przedmiot jest zablokowany", "Odblokuj, aby go założyć", "Zdobądź {0} nagród", "Świąteczny", "Impreza",
  "Ślub", "Praca", "Na co dzień", "Na co dzień", "Praca", "Zakupy"],
"Hindi": ["इंटरनेट कनेक्शन नहीं है", "ठीक है", "देखें", "उफ़!", "कृपया अपना इंटरनेट कनेक्शन जांचें", "बढ़िया",
  "स्टाइल इवेंट", "स्टाइल डायरी", "कमाए गए सिक्के", "आपने हीरे कमाए", "मुफ़्त सिक्के", "मुफ़्त हीरे",
  "पर्याप्त सिक्के नहीं", "आपको और सिक्के चाहिए", "स्टाइल इवेंट अनलॉक करें", "यह आइटम लॉक है",
  "पहनने के लिए इसे अनलॉक करें", "{0} इनाम पाएं", "त्योहार", "पार्टी", "शादी", "काम", "कैज़ुअल", "कैज़ुअल",
  "काम", "खरीदारी"],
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


main()
