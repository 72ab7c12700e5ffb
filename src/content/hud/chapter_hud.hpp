#pragma once
// The career chapter's part of the chapter scene's HUD: the goal panels of the seven kinds along
// the top (customers at the left of the countdown, the kind's own counter at its right, a time
// trail's clock in the countdown's place), the tracker with the scene's GameTimer of 0, and the
// result panel with the play's figures, its way back to the menu and, after a failure, the way
// past the chapter by video; and, for a driver who has not yet delivered anyone, the
// first-customer mission's banner. Texts in play are written by the tracker and the play summary.
namespace foundation {
class GameManager;
class MobileButtons;
}  // namespace foundation

namespace content {

struct PlayHud;

// Call it from the chapter scene's builder after build_play_hud; the panels lie over the HUD.
void build_chapter_hud(const PlayHud& hud, const foundation::MobileButtons& buttons, foundation::GameManager& manager);

}  // namespace content
