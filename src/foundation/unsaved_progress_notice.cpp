#include "foundation/unsaved_progress_notice.hpp"

#include "foundation/language_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace foundation {

namespace {

constexpr const char* kLines[kLanguageCount] = {
    "Progress is not being saved",
    "İlerleme kaydedilmiyor",
    "Прогресс не сохраняется",
    "Fortschritt wird nicht gespeichert",
    "进度未保存",
};

// Above the HUD's canvas and its panels, so that the line stays readable under a pause dim.
constexpr int kSortOrder = 50;

}  // namespace

const char* UnsavedProgressNotice::TextFor(int language) {
  return language >= 0 && language < kLanguageCount ? kLines[language] : kLines[0];
}

void UnsavedProgressNotice::on_update() {
  platform::GameObject* box = Box.get();
  platform::Text* label = Label.get();
  if (!box || !label) return;
  const bool show = platform::Prefs::is_open() && !platform::Prefs::is_saving();
  if (show) label->text = TextFor(LanguageManager::instance ? LanguageManager::instance->CurLanguage : 0);
  if (box->active_self() != show) box->set_active(show);
}

platform::GameObject& build_unsaved_progress_notice(const FitFrame& fit) {
  platform::GameObject& root = platform::create_object("UnsavedProgressNotice");
  root.add_component<platform::RectTransform>();
  platform::Canvas& canvas = root.add_component<platform::Canvas>();
  canvas.reference_resolution = {1280, 720};
  canvas.match_width_or_height = 1;
  canvas.sort_order = kSortOrder;

  // Laid out in a frame fitted to the screen as the HUD's own, so that the line keeps its place
  // relative to the HUD on every shape of screen.
  platform::GameObject& frame = platform::create_object("UnsavedProgressNotice_Frame", &root.transform());
  frame.add_component<platform::RectTransform>().stretch(0);
  if (fit) fit(frame);

  // In the strip between the countdown and the customer's conversation box, clear of the HUD's
  // controls at the corners and sides.
  platform::GameObject& box = platform::create_object("UnsavedProgressNotice_Box", &frame.transform());
  platform::RectTransform& box_rect = box.add_component<platform::RectTransform>();
  box_rect.anchor_min = box_rect.anchor_max = {0.5f, 1};
  box_rect.size_delta = {300, 23};
  box_rect.set_anchored_position({0, -92.5f});
  platform::Image& back = box.add_component<platform::Image>();
  back.color = platform::Color::rgba8(28, 32, 40, 200);
  back.raycast_target = false;

  platform::GameObject& line = platform::create_object("UnsavedProgressNotice_Text", &box.transform());
  line.add_component<platform::RectTransform>().stretch(1);
  platform::Text& text = line.add_component<platform::Text>();
  text.text = UnsavedProgressNotice::TextFor(0);
  text.font_size = 17;
  text.wrap = false;
  text.alignment = platform::TextAnchor::MiddleCenter;
  text.color = platform::Color::rgba8(255, 196, 0);

  auto& notice = root.add_component<UnsavedProgressNotice>();
  notice.Box = &box;
  notice.Label = &text;
  box.set_active(false);
  return root;
}

}  // namespace foundation
