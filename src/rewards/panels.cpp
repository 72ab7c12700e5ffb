/*
 * Routes each panel's button through one routine, which shows the container and sets all four
 * panels at once.
 */
#include "rewards/panels.hpp"

#include "rewards/scene_refs.hpp"

namespace rewards {

void Panels::ShowOnly(const ObjectRef& panel) {
  show(ClosePanel, true);
  // Panels are matched by address, so pass one of these members: a copy would match none and hide
  // all four.
  for (const ObjectRef* p : {&StarterPackPanel, &ShopPanel, &FreeCashPanel, &RewaredPanel}) show(*p, p == &panel);
}

void Panels::StarterPackPanelEnable() { ShowOnly(StarterPackPanel); }

void Panels::ShopPanelEnable() { ShowOnly(ShopPanel); }

void Panels::FreeCashPanelEnable() { ShowOnly(FreeCashPanel); }

void Panels::RewaredPanelEnable() { ShowOnly(RewaredPanel); }

void Panels::OpenPanel() { show(ClosePanel, true); }

void Panels::CloseAll() { show(ClosePanel, false); }

}  // namespace rewards
