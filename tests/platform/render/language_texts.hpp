/*
 * Supplies constant tables of strings and no logic: a test walks the rows of kLabelTexts, then the
 * five texts of each row, and then the flat list kOtherTexts. Everything is constexpr, so the
 * tables are ready before any test runs and no setup or order of calls is needed. Being inline,
 * they can be included from several source files and still be one definition. The views point at
 * string literals, which live as long as the program, so a view may be kept without copying its
 * text. Leading and trailing spaces, as in " 秒", are part of the text.
 */
#pragma once
// Every fixed interface text of the game in its five languages (English, Turkish, Russian,
// German, Chinese), to prove that each one draws with the game's fonts.
#include <array>
#include <string_view>

namespace render_test {

// One label with its texts, where the position is the language: 0 English, 1 Turkish, 2 Russian, 3
// German, 4 Chinese. For CenterButtons_Garage, texts[1] is "Garaj" and texts[4] is "车库". Nothing
// but the order marks the language, so swapped entries compile. A sixth text does not compile, but
// a forgotten one does: the last view is then empty, and an empty text has no glyphs to check. The
// size of a view counts bytes, not characters: in UTF-8 "车库" has size 6 for two characters, so
// code that looks up glyphs must decode it first.
struct LabelTexts {
  std::string_view label;
  std::array<std::string_view, 5> texts;
};

// The array takes its length from the rows, so adding one needs no count changed. Rows may repeat
// texts, as LoadingText and LoadingText2 do; each label keeps its own. One text can mix scripts:
// "$5500或10个客户" needs a dollar sign, digits and Chinese glyphs, and Chinese rows also use
// full-width marks such as "？" and "：". The Russian "ОК" is typed in Cyrillic letters, so retyping
// it in Latin ones would check other glyphs. Long texts are split into adjacent literals that the
// compiler joins with nothing between, so the space before each break must stay inside the quotes.
inline constexpr LabelTexts kLabelTexts[] = {
    {"CenterButtons_Garage", {"Garage", "Garaj", "Гараж", "Garage", "车库"}},
    {"CenterButtons_Career", {"Career", "Kariyer", "Карьера", "Karriere", "工作"}},
    {"CenterButtons_Multiplayer", {"Challenge", "Meydan okuma", "Вызов", "Herausforderung", "挑战"}},
    {"CenterButtons_Settings", {"Settings", "Ayarlar", "Настройки", "Einstellungen", "设置"}},
    {"CenterButtons_Free", {"Free", "Serbest", "Свободно", "Frei", "自由"}},
    {"CenterButtons_Stats", {"Stats", "Istatistikler", "Статистика", "Stats", "统计"}},
    {"ExitDialog_Body",
     {"Are you sure you want to quit?", "Çıkmak istediğinden emin misin?", "Вы уверены, что хотите выйти?",
      "Sind Sie sicher, dass Sie aufhören wollen?", "您确定要退出吗？"}},
    {"ExitDialog_Yes", {"Yes", "Evet", "Да", "Ja", "是"}},
    {"ExitDialog_No", {"No", "Hayır", "Нет", "Nein", "否"}},
    {"SettingsDialog_Title", {"Settings", "Ayarlar", "Настройки", "Einstellungen", "设置"}},
    {"SettingsDialog_SoundsText", {"Sounds :", "Sesler :", "Звуки ", "Geräusche", "声音："}},
    {"SettingsDialog_GraphicText", {"Graphic :", "Grafik :", "графический", "Grafik", "图像："}},
    {"SettingsDialog_LanguageText", {"Language :", "Dil :", "язык", "Sprache", "语言："}},
    {"SettingsDialog_SaveCloseText",
     {"Save & Close", "Kaydet & Kapat", "Сохранить и закрыть", "Speichern & Schließen", "保存并关闭"}},
    {"MultiplayerDialog_Body",
     {"The multiplayer feature will be added soon.", "Çoklu oyuncu özelliği çok yakında eklenecektir!",
      "Многопользовательская функция будет добавлена в ближайшее время.",
      "Die Multiplayer-Funktion wird demnächst hinzugefügt.", "多人游戏功能将很快添加。"}},
    {"MultiplayerDialog_Okay", {"OK", "Tamam", "ОК.", "OK.", "好的"}},
    {"StatsDialog_Okay", {"OK", "Tamam", "ОК.", "OK.", "好的"}},
    {"LoadingText", {"Loading", "Yükleniyor", "загрузка", "Laden", "加载中"}},
    {"Garage_Back", {"Back", "Geri", "назад", "Zurück", "返回"}},
    {"Garage_Power", {"Power", "Güç", "Мощность", "Leistung", "动力"}},
    {"Garage_Weight", {"Weight", "Ağırlık", "вес", "Gewicht", "重量"}},
    {"Garage_MaxSpeed", {"Max Speed", "Max Hız", "Максимальная скорость", "Höchstgeschwindigkeit", "最高速度"}},
    {"Garage_PurchaseDialog_Body",
     {"Are you sure to buy this car?", "Bu arabayı satın almak istediğinden emin misin?",
      "Вы действительно хотите купить этот автомобиль?", "Sind Sie sicher, dieses Auto zu kaufen?",
      "您确定要购买这辆车吗？"}},
    {"Garage_PurchaseDialog_Yes", {"Yes", "Evet", "да", "Ja", "是"}},
    {"Garage_PurchaseDialog_No", {"No", "Hayır", "нет", "Nein", "否"}},
    {"Garage_NotEnoughDialog_Body",
     {"Not enough cash.", "Yetersiz para.", "Не достаточно наличных.", "Nicht genug Geld.", "现金不足。"}},
    {"Garage_NotEnoughDialog_Okay", {"OK", "Tamam", "ОК", "OK", "好的"}},
    {"Garage_PurchasedDialog_Body",
     {"The car was purchased.", "Araba satın alındı.", "Автомобиль был куплен.", "Das Auto wurde gekauft.",
      "该车已购买。"}},
    {"Garage_PurchasedDialog_Okay", {"OK", "Tamam", "ОК", "OK", "好的"}},
    {"Top_CashText", {"Cash", "Para", "Денежные средства", "Kasse", "现金"}},
    {"GiftPanel_RateTheGame", {"Rate The Game", "Oyunu değerlendir", "Оцените игру", "Rate The Game", "为游戏评分"}},
    {"GiftPanel_LikeUsOnFacebook",
     {"Like Us On Facebook", "Bizi Facebook'tan beğen", "Поставьте нам лайк на Facebook", "Like Us On Facebook",
      "在Facebook上关注我们"}},
    {"GiftPanel_SubscribeOnYoutube",
     {"Subscribe On Youtube", "Youtube!dan abone ol", "Подписаться на Youtube", "Subscribe On Youtube",
      "在YouTube上订阅我们"}},
    {"GiftPanel_FollowUsOnInstagram",
     {"Follow Us On Instagram", "Bizi Instagram'dan takip et", "Следуй за нами на Instagram", "Follow Us On Instagram",
      "在Instagram上关注我们"}},
    {"GiftPanel_JointToFacebook",
     {"Joint To Facebook", "Facebook grubuna katıl", "Совместное использование Facebook", "Joint To Facebook",
      "加入Facebook"}},
    {"GiftPanel_Close", {"Close", "Kapat", "Закрыть", "Schließen", "关闭"}},
    {"FreeCashButton", {"Free Cash", "Bedava Para", "Легкие деньги", "Freies Geld", "免费现金"}},
    {"Free_Mod_Text",
     {"$5500 or 10 Customer", "$5500 veya 10 Müşteri", "$5500 или 10 клиентов", "$5500 oder 10 Kunden",
      "$5500或10个客户"}},
    {"Collect_50_Cash",
     {"Collect 150 Cash", "150$ Nakit toplayın", "Сбор 150 наличных денег", "Sammle 150$ Bargeld", "收集150现金"}},
    {"FreeCashButton2", {"Free Cash", "Bedava Para", "Легкие деньги", "Freies Geld", "免费现金"}},
    {"LoadingText2", {"Loading", "Yükleniyor", "загрузка", "Laden", "加载中"}},
    {"Pause_Title", {"Paused", "Durduruldu", "Приостановлена", "Pausiert", "暂停"}},
    {"Pause_SteeringMode", {"Steering Mode", "Kontrol", "Рулевой режим", "Lenkmodus", "转向模式"}},
    {"Pause_Sound", {"Sound", "Ses", "звук", "Klingen", "声音"}},
    {"Pause_Resume", {"Resume", "Devam", "Продолжить", "Fortsetzen", "继续"}},
    {"Pause_MainMenu", {"Main Menu", "Ana Menü", "Главное меню", "Hauptmenü", "主菜单"}},
    {"ChooseSteeringMode",
     {"Choose Steering Mode", "Kontrol Seç", "Выберите режим рулевого управления", "Wählen Sie Lenkmodus",
      "选择转向模式"}},
    {"GameOver_Title", {"The time is over", "Süre Bitti", "Время вышло", "Die Zeit ist um", "时间已经结束"}},
    {"GameOver_MainMenu", {"Main Menu", "Ana Menü", "Главное меню", "Hauptmenü", "主菜单"}},
    {"FirstDialog_Title", {"Goal", "Hedef", "Цель", "Tor", "目标"}},
    {"FirstDialog_Body",
     {"Find a customer before time runs out and drive him to the requested address. You will get extra time for each "
      "customer you deliver",
      "Zaman bitmeden bir müşteri bul ve onu adresine teslim et. Her müşteriyi teslim ettiğinde ekstra puan süre "
      "kazanacaksın.",
      "Найдите клиента до истечения времени и отведите его по указанному адресу. Вы получите дополнительное время для "
      "каждого клиента, которого вы доставляете",
      "Finden Sie einen Kunden, bevor die Zeit abläuft und fährt ihn zur gewünschten Adresse. Sie erhalten zusätzliche "
      "Zeit für jeden Kunden, den Sie liefern",
      "在时间耗尽之前找到一个客户，并将他送到要求的地址。每送达一个客户，您将获得额外时间"}},
    {"FirstDialog_OK", {"OK", "Tamam", "ОК", "OK", "好的"}},
    {"Fuel_BuyFuelButton", {"Buy Fuel", "Satın al", "Купить топливо", "Treibstoff kaufen", "购买燃料"}},
    {"Fuel_Close", {"Close", "Kapat", "Закрыть", "Schließen", "关闭"}},
};

// Language names on the settings button and texts the play screen shows in one language.
inline constexpr std::string_view kOtherTexts[] = {"English", "Türkçe", "Русский", "Deutsch",
                                                   "中文",    " 经验",  "千米: ",  " 秒"};

}  // namespace render_test
