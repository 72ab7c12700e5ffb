/*
 * Writes a scene's fixed interface words from tables that hold every text in five languages.
 * SetTexts picks the menu or the play tables, settles which language index applies and checks its
 * range; fill then writes the matching column into the labels. Labels are named by pointers to
 * members, so the constant tables work for whichever manager is passed in. A second, smaller table
 * lets a label borrow the row of another.
 */
#include "foundation/language_manager.hpp"

namespace foundation {

namespace {

using Field = LanguageManager::Label LanguageManager::*;

// One label and its texts, in the order of the language indices: text[0] is English and text[4]
// Chinese. A row given fewer than five texts still compiles and leaves null pointers in the
// missing places, so each row has to be complete.
struct Row {
  Field label;
  std::array<const char*, kLanguageCount> text;
};

// Labels that always show the same words as another label of their branch.
struct SharedText {
  // The label that is written.
  Field label;
  // The label whose row supplies the words. It needs a row in the table passed to fill along with
  // this pair; without one, the label keeps the text it had.
  Field same_as;
};

// Rows may stand in any order, since each writes only its own label. Rows that look alike are not
// always equal: the Russian "Yes" is capitalised in the exit dialog and in lower case in the
// purchase dialog, so merging them would change what is shown. Amounts such as $5500 are part of
// the words, and a new amount has to be entered in all five columns.
const Row kMenuRows[] = {
    {&LanguageManager::CenterButtons_Garage, {"Garage", "Garaj", "Гараж", "Garage", "车库"}},
    {&LanguageManager::CenterButtons_Career, {"Career", "Kariyer", "Карьера", "Karriere", "工作"}},
    {&LanguageManager::CenterButtons_Multiplayer, {"Challenge", "Meydan okuma", "Вызов", "Herausforderung", "挑战"}},
    {&LanguageManager::CenterButtons_Settings, {"Settings", "Ayarlar", "Настройки", "Einstellungen", "设置"}},
    {&LanguageManager::CenterButtons_Free, {"Free", "Serbest", "Свободно", "Frei", "自由"}},
    {&LanguageManager::CenterButtons_Stats, {"Stats", "Istatistikler", "Статистика", "Stats", "统计"}},
    {&LanguageManager::CenterButtons_Chapters, {"Chapters", "Bölümler", "Главы", "Kapitel", "章节"}},
    {&LanguageManager::CenterButtons_Exit, {"Exit", "Çıkış", "Выход", "Beenden", "退出"}},
    {&LanguageManager::ExitDialog_Body,
     {"Are you sure you want to quit?", "Çıkmak istediğinden emin misin?", "Вы уверены, что хотите выйти?",
      "Sind Sie sicher, dass Sie aufhören wollen?", "您确定要退出吗？"}},
    {&LanguageManager::ExitDialog_Yes, {"Yes", "Evet", "Да", "Ja", "是"}},
    {&LanguageManager::ExitDialog_No, {"No", "Hayır", "Нет", "Nein", "否"}},
    {&LanguageManager::SettingsDialog_Title, {"Settings", "Ayarlar", "Настройки", "Einstellungen", "设置"}},
    {&LanguageManager::SettingsDialog_SoundsText, {"Sounds :", "Sesler :", "Звуки ", "Geräusche", "声音："}},
    {&LanguageManager::SettingsDialog_GraphicText, {"Graphic :", "Grafik :", "графический", "Grafik", "图像："}},
    {&LanguageManager::SettingsDialog_LanguageText, {"Language :", "Dil :", "язык", "Sprache", "语言："}},
    {&LanguageManager::SettingsDialog_SaveCloseText,
     {"Save & Close", "Kaydet & Kapat", "Сохранить и закрыть", "Speichern & Schließen", "保存并关闭"}},
    {&LanguageManager::MultiplayerDialog_Body,
     {"The multiplayer feature will be added soon.", "Çoklu oyuncu özelliği çok yakında eklenecektir!",
      "Многопользовательская функция будет добавлена в ближайшее время.",
      "Die Multiplayer-Funktion wird demnächst hinzugefügt.", "多人游戏功能将很快添加。"}},
    {&LanguageManager::MultiplayerDialog_Okay, {"OK", "Tamam", "ОК.", "OK.", "好的"}},
    {&LanguageManager::LoadingText, {"Loading", "Yükleniyor", "загрузка", "Laden", "加载中"}},
    {&LanguageManager::Garage_Back, {"Back", "Geri", "назад", "Zurück", "返回"}},
    {&LanguageManager::Garage_Power, {"Power", "Güç", "Мощность", "Leistung", "动力"}},
    {&LanguageManager::Garage_Weight, {"Weight", "Ağırlık", "вес", "Gewicht", "重量"}},
    {&LanguageManager::Garage_MaxSpeed,
     {"Max Speed", "Max Hız", "Максимальная скорость", "Höchstgeschwindigkeit", "最高速度"}},
    {&LanguageManager::Garage_PurchaseDialog_Body,
     {"Are you sure to buy this car?", "Bu arabayı satın almak istediğinden emin misin?",
      "Вы действительно хотите купить этот автомобиль?", "Sind Sie sicher, dieses Auto zu kaufen?",
      "您确定要购买这辆车吗？"}},
    {&LanguageManager::Garage_PurchaseDialog_Yes, {"Yes", "Evet", "да", "Ja", "是"}},
    {&LanguageManager::Garage_PurchaseDialog_No, {"No", "Hayır", "нет", "Nein", "否"}},
    {&LanguageManager::Garage_NotEnoughDialog_Body,
     {"Not enough cash.", "Yetersiz para.", "Не достаточно наличных.", "Nicht genug Geld.", "现金不足。"}},
    {&LanguageManager::Garage_NotEnoughDialog_Okay, {"OK", "Tamam", "ОК", "OK", "好的"}},
    {&LanguageManager::Garage_PurchasedDialog_Body,
     {"The car was purchased.", "Araba satın alındı.", "Автомобиль был куплен.", "Das Auto wurde gekauft.",
      "该车已购买。"}},
    {&LanguageManager::Top_CashText, {"Cash", "Para", "Денежные средства", "Kasse", "现金"}},
    {&LanguageManager::GiftPanel_RateTheGame,
     {"Rate The Game", "Oyunu değerlendir", "Оцените игру", "Rate The Game", "为游戏评分"}},
    {&LanguageManager::GiftPanel_LikeUsOnFacebook,
     {"Like Us On Facebook", "Bizi Facebook'tan beğen", "Поставьте нам лайк на Facebook", "Like Us On Facebook",
      "在Facebook上关注我们"}},
    {&LanguageManager::GiftPanel_SubscribeOnYoutube,
     {"Subscribe On Youtube", "Youtube!dan abone ol", "Подписаться на Youtube", "Subscribe On Youtube",
      "在YouTube上订阅我们"}},
    {&LanguageManager::GiftPanel_FollowUsOnInstagram,
     {"Follow Us On Instagram", "Bizi Instagram'dan takip et", "Следуй за нами на Instagram", "Follow Us On Instagram",
      "在Instagram上关注我们"}},
    {&LanguageManager::GiftPanel_JointToFacebook,
     {"Joint To Facebook", "Facebook grubuna katıl", "Совместное использование Facebook", "Joint To Facebook",
      "加入Facebook"}},
    {&LanguageManager::GiftPanel_Close, {"Close", "Kapat", "Закрыть", "Schließen", "关闭"}},
    {&LanguageManager::FreeCashButton, {"Free Cash", "Bedava Para", "Легкие деньги", "Freies Geld", "免费现金"}},
    {&LanguageManager::Free_Mod_Text,
     {"$5500 or 10 Customer", "$5500 veya 10 Müşteri", "$5500 или 10 клиентов", "$5500 oder 10 Kunden",
      "$5500或10个客户"}},
    {&LanguageManager::Collect_50_Cash,
     {"Collect 150 Cash", "150$ Nakit toplayın", "Сбор 150 наличных денег", "Sammle 150$ Bargeld", "收集150现金"}},
    {&LanguageManager::FreeCashButton2, {"Free Cash", "Bedava Para", "Легкие деньги", "Freies Geld", "免费现金"}},
};

// The two sources differ, so they are not interchangeable: in German the first pair shows "OK."
// with a full stop and the second "OK" without one.
const SharedText kMenuShared[] = {
    {&LanguageManager::StatsDialog_Okay, &LanguageManager::MultiplayerDialog_Okay},
    {&LanguageManager::Garage_PurchasedDialog_Okay, &LanguageManager::Garage_NotEnoughDialog_Okay},
};

// LoadingText2 repeats the words of LoadingText because a shared pair finds only rows of its own
// branch. In the long FirstDialog_Body row, neighbouring string pieces join into one text and a
// comma ends each language. Losing such a comma would merge two languages and move the later ones
// a column forward.
const Row kPlayRows[] = {
    {&LanguageManager::LoadingText2, {"Loading", "Yükleniyor", "загрузка", "Laden", "加载中"}},
    {&LanguageManager::Pause_Title, {"Paused", "Durduruldu", "Приостановлена", "Pausiert", "暂停"}},
    {&LanguageManager::Pause_SteeringMode, {"Steering Mode", "Kontrol", "Рулевой режим", "Lenkmodus", "转向模式"}},
    {&LanguageManager::Pause_Sound, {"Sound", "Ses", "звук", "Klingen", "声音"}},
    {&LanguageManager::Pause_Resume, {"Resume", "Devam", "Продолжить", "Fortsetzen", "继续"}},
    {&LanguageManager::Pause_MainMenu, {"Main Menu", "Ana Menü", "Главное меню", "Hauptmenü", "主菜单"}},
    {&LanguageManager::ChooseSteeringMode,
     {"Choose Steering Mode", "Kontrol Seç", "Выберите режим рулевого управления", "Wählen Sie Lenkmodus",
      "选择转向模式"}},
    {&LanguageManager::GameOver_Title,
     {"The time is over", "Süre Bitti", "Время вышло", "Die Zeit ist um", "时间已经结束"}},
    {&LanguageManager::FirstDialog_Title, {"Goal", "Hedef", "Цель", "Tor", "目标"}},
    {&LanguageManager::FirstDialog_Body,
     {"Find a customer before time runs out and drive him to the requested address. You will get extra time for each "
      "customer you deliver",
      "Zaman bitmeden bir müşteri bul ve onu adresine teslim et. Her müşteriyi teslim ettiğinde ekstra puan süre "
      "kazanacaksın.",
      "Найдите клиента до истечения времени и отведите его по указанному адресу. Вы получите дополнительное время для "
      "каждого клиента, которого вы доставляете",
      "Finden Sie einen Kunden, bevor die Zeit abläuft und fährt ihn zur gewünschten Adresse. Sie erhalten zusätzliche "
      "Zeit für jeden Kunden, den Sie liefern",
      "在时间耗尽之前找到一个客户，并将他送到要求的地址。每送达一个客户，您将获得额外时间"}},
    {&LanguageManager::FirstDialog_OK, {"OK", "Tamam", "ОК", "OK", "好的"}},
    {&LanguageManager::Fuel_BuyFuelButton, {"Buy Fuel", "Satın al", "Купить топливо", "Treibstoff kaufen", "购买燃料"}},
    {&LanguageManager::Fuel_Close, {"Close", "Kapat", "Закрыть", "Schließen", "关闭"}},
};

// The words come from the row of Pause_MainMenu, not from its label on screen, so this works even
// where that label is not set.
const SharedText kPlayShared[] = {
    {&LanguageManager::GameOver_MainMenu, &LanguageManager::Pause_MainMenu},
};

// The array sizes are deduced, so a new row or pair needs no count changed elsewhere. The language
// must already be in range, as nothing is checked here.
template <std::size_t R, std::size_t S>
void fill(LanguageManager& m, int language, const Row (&rows)[R], const SharedText (&shared)[S]) {
  // A negative language would turn into a huge index in this cast, which is why SetTexts tests for
  // it beforehand.
  const auto index = static_cast<std::size_t>(language);
  for (const Row& row : rows) {
    // Labels the scene does not have are empty references and are passed over.
    if (platform::Text* t = (m.*row.label).get()) t->text = row.text[index];
  }
  for (const SharedText& pair : shared) {
    for (const Row& row : rows) {
      // Finds the source row by comparing member pointers. For StatsDialog_Okay in language 3, the
      // scan skips rows until MultiplayerDialog_Okay and takes its text[3], "OK.".
      if (row.label != pair.same_as) continue;
      if (platform::Text* t = (m.*pair.label).get()) t->text = row.text[index];
    }
  }
}

}  // namespace

// The manager created last becomes the registered one, with no test for an earlier one.
void LanguageManager::on_create() { instance = this; }

void LanguageManager::on_destroy() {
  // If the next scene's manager has registered before this one is destroyed, the test leaves the
  // newer registration in place.
  if (instance == this) instance = nullptr;
}

// CurLanguage is a plain field, so changing it alters no label until this is called again. The
// menu branch uses this object's own language, while the play branch prefers the registered
// manager's and falls back to its own when none is registered.
void LanguageManager::SetTexts(bool isMainMenu) {
  if (isMainMenu) {
    if (CurLanguage < 0 || CurLanguage >= kLanguageCount) return;
    fill(*this, CurLanguage, kMenuRows, kMenuShared);
    return;
  }
  // The play scene reads the language of the scene's registered manager.
  const int language = instance ? instance->CurLanguage : CurLanguage;
  // The test is on the index chosen above, which may come from another manager than this one.
  if (language < 0 || language >= kLanguageCount) return;
  fill(*this, language, kPlayRows, kPlayShared);
}

std::string LanguageManager::LanguageName(int index) {
  static constexpr std::array<const char*, kLanguageCount> kNames{"English", "Türkçe", "Русский", "Deutsch", "中文"};
  // The range is tested before the cast, so a negative index returns an empty string too; index 1
  // gives "Türkçe".
  if (index < 0 || index >= kLanguageCount) return {};
  return kNames[static_cast<std::size_t>(index)];
}

}  // namespace foundation
