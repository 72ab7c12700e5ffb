/*
 * Each word is a fixed array of five strings, and a label is tied to its array instead of to one
 * string, so the language can change while the panels stay built. ShopWords::add only notes the
 * label, the array and an optional ending; on_enable writes the text, with the language number
 * that the language manager holds at that moment. Labels can therefore be created empty and must
 * be registered before their panel is shown. A change of language is picked up only at the next
 * enable.
 */
#pragma once
// The garage shop's and tuning screen's own words by language (0 English ... 4 Chinese), and a
// component that writes them into its labels each time their panel is shown.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "foundation/language_manager.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"

namespace content {

using Words = std::array<const char*, 5>;

// The order of the entries is fixed: after English come Turkish, Russian, German and Chinese, and
// on_enable uses the language number as the index, so number 1 gives "Ayar" here. A table with an
// entry left out would still compile and end in a null pointer, from which no std::string may be
// built.
inline constexpr Words kTuning{"Tuning", "Ayar", "Тюнинг", "Tuning", "改装"};
inline constexpr Words kStage{"Stage", "Seviye", "Ступень", "Stufe", "等级"};
inline constexpr Words kEngine{"Engine", "Motor", "Двигатель", "Motor", "引擎"};
inline constexpr Words kSuspension{"Suspension", "Süspansiyon", "Подвеска", "Federung", "悬挂"};
inline constexpr Words kCamber{"Camber", "Kamber", "Развал", "Sturz", "外倾角"};
inline constexpr Words kBrakes{"Brakes", "Frenler", "Тормоза", "Bremsen", "刹车"};
inline constexpr Words kHandbrake{"Handbrake", "El freni", "Ручник", "Handbremse", "手刹"};
inline constexpr Words kWheels{"Wheels", "Jantlar", "Колёса", "Räder", "轮毂"};
inline constexpr Words kSave{"Save", "Kaydet", "Сохранить", "Speichern", "保存"};
inline constexpr Words kBuy{"Buy", "Satın al", "Купить", "Kaufen", "购买"};
inline constexpr Words kClose{"Close", "Kapat", "Закрыть", "Schließen", "关闭"};
inline constexpr Words kDone{"Purchased.", "Satın alındı.", "Куплено.", "Gekauft.", "购买成功。"};
inline constexpr Words kShort{"Not enough cash.", "Yetersiz para.", "Не достаточно наличных.", "Nicht genug Geld.",
                              "现金不足。"};
inline constexpr Words kConfirm{"Buy this engine stage?", "Bu motor seviyesini al?", "Купить эту ступень двигателя?",
                                "Diese Motorstufe kaufen?", "购买这一级引擎？"};
inline constexpr Words kYes{"Yes", "Evet", "да", "Ja", "是"};
inline constexpr Words kNo{"No", "Hayır", "нет", "Nein", "否"};
inline constexpr Words kOkay{"OK", "Tamam", "ОК", "OK", "好的"};

inline constexpr Words kBack{"Back", "Geri", "Назад", "Zurück", "返回"};
inline constexpr Words kTransmission{"Gearbox", "Şanzıman", "Коробка", "Getriebe", "变速箱"};
inline constexpr Words kTires{"Tyres", "Lastikler", "Шины", "Reifen", "轮胎"};
inline constexpr Words kBody{"Body", "Kaporta", "Кузов", "Karosserie", "车身"};
inline constexpr Words kAdjust{"Adjust", "Ayarla", "Настроить", "Einstellen", "调整"};
inline constexpr Words kFront{"Front", "Ön", "Перед", "Vorne", "前"};
inline constexpr Words kRear{"Rear", "Arka", "Зад", "Hinten", "后"};
// Whole sentences, unlike the captions around them: the tuning screen gives them a box of 500 by
// 160, so a longer text has to fit there.
inline constexpr Words kGearbox{
    "Six-speed automatic. It changes gear by itself; in reverse the pedals swap.",
    "Altı vitesli otomatik. Vitesi kendisi değiştirir; geri viteste pedallar yer değiştirir.",
    "Шестиступенчатый автомат. Передачи переключает сам; на задней педали меняются местами.",
    "Sechsgang-Automatik. Sie schaltet selbst; im Rückwärtsgang tauschen die Pedale.",
    "六速自动变速箱，自动换挡；倒车时踏板互换。"};
inline constexpr Words kPaint{"Paint", "Boya", "Покраска", "Lack", "喷漆"};
inline constexpr Words kTopSpeed{"Top speed", "Azami hız", "Макс. скорость", "Höchstgeschw.", "最高速度"};
inline constexpr Words kPower{"Power", "Güç", "Мощность", "Leistung", "功率"};
inline constexpr Words kCompound{"Compound", "Hamur", "Состав", "Mischung", "胎质"};
inline constexpr Words kSize{"Size", "Ebat", "Размер", "Größe", "尺寸"};
inline constexpr Words kSidewall{"Sidewall", "Yanak", "Боковина", "Flanke", "胎侧"};
inline constexpr Words kStreet{"Street", "Sokak", "Городские", "Straße", "街道"};
inline constexpr Words kSport{"Sport", "Spor", "Спортивные", "Sport", "运动"};
inline constexpr Words kRain{"Rain", "Yağmur", "Дождевые", "Regen", "雨天"};
// The sizes read the same in every language but are still full tables, because tyre_row takes each
// option as a pointer to Words.
inline constexpr Words kSize15{"15\"", "15\"", "15\"", "15\"", "15\""};
inline constexpr Words kSize16{"16\"", "16\"", "16\"", "16\"", "16\""};
inline constexpr Words kSize17{"17\"", "17\"", "17\"", "17\"", "17\""};
inline constexpr Words kSize18{"18\"", "18\"", "18\"", "18\"", "18\""};
inline constexpr Words kBlackWall{"Black", "Siyah", "Чёрная", "Schwarz", "黑色"};
inline constexpr Words kWhiteWall{"White wall", "Beyaz yanak", "Белая", "Weißwand", "白边"};
inline constexpr Words kRedLine{"Red line", "Kırmızı çizgi", "Красная полоса", "Rote Linie", "红线"};
inline constexpr Words kGarage{"Garage", "Garaj", "Гараж", "Garage", "车库"};

// Keeps a pointer to each word list: give it the lists above, which live as long as the program.
class ShopWords : public platform::Component {
 public:
  // Keeps the address of `w`, so a temporary must not be passed. Nothing is written to the label
  // here: one added after on_enable has run keeps its old text until the next enable.
  void add(platform::Text& label, const Words& w, std::string after = "") {
    labels_.push_back({&label, &w, std::move(after)});
  }
  void on_enable() override {
    const auto* lm = foundation::LanguageManager::instance;
    // Without a language manager the words come out in English.
    const int language = lm ? lm->CurLanguage : 0;
    // A number outside 0 to 4 falls back to English as well: 5 or -1 reads entry 0 instead of
    // running past the array.
    const auto at = static_cast<std::size_t>(language >= 0 && language < 5 ? language : 0);
    for (const Label& l : labels_) {
      // A label that no longer resolves is skipped. The whole text is replaced, so the ending
      // appears once however often the panel is shown.
      if (platform::Text* t = l.text.get()) t->text = std::string((*l.words)[at]) + l.after;
    }
  }

 private:
  struct Label {
    platform::Ref<platform::Text> text;
    const Words* words;
    std::string after;  // text after the word
  };
  // Grows with each add and is not cleared; if a label is added twice, the later entry wins, as
  // on_enable writes in this order.
  std::vector<Label> labels_;
};

}  // namespace content
