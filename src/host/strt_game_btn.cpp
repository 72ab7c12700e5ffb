/*
 * Wires the button on the same object to a single game start: the advert bridge is told first,
 * then the next scene loads, with or without a bridge.
 */
#include "host/strt_game_btn.hpp"

#include "host/ad.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace host {

void StrtGameBtn::on_start() {
  btn = game_object().get_component<platform::Button>();
  platform::Button* b = btn.get();
  if (!b) {
    platform::log("StrtGameBtn: no button on " + game_object().name());
    return;
  }
  platform::Ref<StrtGameBtn> self = this;
  b->on_click.add_listener([self] {
    if (StrtGameBtn* s = self.get()) s->OnClick();
  });
}

void StrtGameBtn::OnClick() {
  // The load is asynchronous, so further clicks can arrive before the scene changes.
  if (pressed) return;
  pressed = true;
  AD* ad = AD::Instance();
  if (ad) ad->StartAD();
  platform::SceneManager::load_async(kNextBuildIndex);
  if (ad) ad->isPlaying = true;
}

}  // namespace host
