/*
 * Works in two steps: creation has the customer system save its statistics, and the start then
 * writes that system's current figures to labels held by the chapter button's instance, with the
 * values in rich-text orange.
 */
#include "career/stats_chapter.hpp"

#include <string>

#include "career/chapter_button.hpp"
#include "taxi/pedestrian_system.hpp"
#include "taxi/taximeter.hpp"

namespace career {

namespace {

void set_text(const ChapterButton::TextRef& t, const std::string& s) {
  if (platform::Text* text = t.get()) text->text = s;
}

std::string orange(const std::string& s) { return "<color=orange>" + s + "</color>"; }

}  // namespace

void StatsChapter::on_create() {
  if (taxi::PedestrianSystem* ps = taxi::PedestrianSystem::instance) ps->statsSave();
}

void StatsChapter::on_start() {
  const taxi::PedestrianSystem* ps = taxi::PedestrianSystem::instance;
  ChapterButton* ui = ChapterButton::instance;
  // Either instance may be absent; the labels then keep their text.
  if (!ps || !ui) return;
  // The cast drops the fraction, so 59.9 shows as 59.
  set_text(ui->Chapter_Time, "时间 : " + orange(std::to_string(static_cast<int>(ps->TotalTimer))));
  set_text(ui->Chapter_TotalKM, "总公里 : " + orange(taxi::Taximeter::Fixed(ps->totalKM, 3, 3)));
  set_text(ui->Chapter_TotalPay, "总工资 : " + orange(taxi::Taximeter::Dollars(ps->totalPay)));
  set_text(ui->Chapter_CustomerText, "客户 : " + orange(std::to_string(ps->CustomerCount)));
}

}  // namespace career
