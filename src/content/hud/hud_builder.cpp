/*
 * Creates UI objects in code from two basic placements: `node`, a fixed size at an anchor point,
 * and `cover`, which stretches with its parent. The other helpers put images and texts on such
 * objects and combine them into icons, captions, buttons, panels and notices. The helpers keep no
 * state; every object is parented on creation, and the caller gets a reference for further
 * changes. Child names are derived from the name passed in, for example "_Focus", "_Caption" or
 * "_Box".
 */
#include "content/hud/hud_builder.hpp"

#include "content/hud/hud_icons.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content::hud {

using platform::GameObject;
using platform::Image;
using platform::RectTransform;
using platform::Text;
using platform::TextAnchor;

namespace {

constexpr float kFocusGap = 6;    // between the button's edge and the frame
constexpr float kFocusWidth = 5;  // of each side of the frame

// Four bars just outside the button, hidden until the button has the focus. Bars rather than a
// picture, so that the sides keep their width on buttons of any shape.
GameObject& focus_frame(GameObject& button_object) {
  // The negative inset makes the frame larger than the button: a button of 280 by 76 gets a frame
  // of 292 by 88.
  GameObject& frame = HudBuilder::cover(button_object.name() + "_Focus", button_object, -kFocusGap);
  struct Side {
    Vec2 anchor_min, anchor_max, pivot, size;
  };
  // Top, bottom, left and right. Each bar is anchored along one whole side, so a size of 0 there
  // means the full length of that side. The pivot lies on the same edge, which makes the bar grow
  // inwards: it covers 1 to 6 units outside the button.
  const Side sides[] = {{{0, 1}, {1, 1}, {0.5f, 1}, {0, kFocusWidth}},
                        {{0, 0}, {1, 0}, {0.5f, 0}, {0, kFocusWidth}},
                        {{0, 0}, {0, 1}, {0, 0.5f}, {kFocusWidth, 0}},
                        {{1, 0}, {1, 1}, {1, 0.5f}, {kFocusWidth, 0}}};
  for (const Side& s : sides) {
    GameObject& bar = platform::create_object(frame.name() + "_Side", &frame.transform());
    RectTransform& rt = bar.add_component<RectTransform>();
    rt.set_anchors(s.anchor_min, s.anchor_max);
    rt.pivot = s.pivot;
    rt.size_delta = s.size;
    rt.set_anchored_position({0, 0});
    // A null sprite gives a plain bar of the colour. The bars must not catch touches, as they
    // reach beyond the button.
    HudBuilder::image(bar, nullptr, kFocusFrame).raycast_target = false;
  }
  frame.set_active(false);
  return frame;
}

}  // namespace

GameObject& HudBuilder::node(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 offset, Vec2 size) {
  GameObject& o = platform::create_object(name, &parent.transform());
  RectTransform& rt = o.add_component<RectTransform>();
  // With both anchors on one point, the size delta is the element's actual size, whatever the size
  // of the parent. Positive offsets go right and up, so elements hung from the top edge need a
  // negative y.
  rt.anchor_min = rt.anchor_max = anchor;
  rt.size_delta = size;
  rt.set_anchored_position(offset);
  return o;
}

GameObject& HudBuilder::cover(const std::string& name, GameObject& parent, float inset) {
  GameObject& o = platform::create_object(name, &parent.transform());
  o.add_component<RectTransform>().stretch(inset);
  return o;
}

Image& HudBuilder::image(GameObject& o, std::shared_ptr<platform::Sprite> sprite, Color colour) {
  Image& i = o.add_component<Image>();
  i.sprite = std::move(sprite);
  i.color = colour;
  return i;
}

GameObject& HudBuilder::icon(GameObject& parent, const std::string& name, std::shared_ptr<platform::Sprite> sprite,
                             Vec2 offset, float size, Color tint, float degrees) {
  GameObject& o = node(name, parent, kCenter, offset, {size, size});
  o.transform().set_local_euler_angles({0, 0, degrees});
  // Lets a touch on the icon reach the button or panel beneath it.
  image(o, std::move(sprite), tint).raycast_target = false;
  return o;
}

Text& HudBuilder::text(GameObject& o, const std::string& words, int size, TextAnchor align, Color colour) {
  Text& t = o.add_component<Text>();
  t.text = words;
  t.font_size = size;
  t.alignment = align;
  t.color = colour;
  return t;
}

Text& HudBuilder::caption(GameObject& parent, const std::string& name, const std::string& words, int size,
                          TextAnchor align, Color colour) {
  // The text goes on a child inset by 4 units, which keeps it off the parent's edges and lets it
  // follow the parent's size.
  return text(cover(name, parent, 4), words, size, align, colour);
}

platform::Button& HudBuilder::button(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 offset, Vec2 size,
                                     const std::string& words, int text_size, Color32 face) {
  GameObject& o = node(name, parent, anchor, offset, size);
  // The sprite is painted at the button's own size, with fractions cut off, so the corner radius
  // of 14 is not stretched. Unlike in `icon`, the image stays a raycast target.
  image(o, HudIcons::RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), 14, face));
  platform::Button& b = o.add_component<platform::Button>();
  b.focus_frame = &focus_frame(o);
  // Empty words create no caption child, which leaves room for callers that add an icon or a
  // caption of their own.
  if (!words.empty()) caption(o, name + "_Caption", words, text_size);
  return b;
}

GameObject& HudBuilder::panel(const std::string& name, GameObject& parent, Vec2 box_size, GameObject** box_out,
                              Color32 box_face) {
  GameObject& p = cover(name, parent);
  // The dim layer is on the panel object itself, so hiding the panel removes the layer and the box
  // together. `box_out` is written without a check and must not be null.
  image(p, nullptr, kDim);
  GameObject& box = node(name + "_Box", p, kCenter, {0, 0}, box_size);
  image(box, HudIcons::RoundedRect(static_cast<int>(box_size.x), static_cast<int>(box_size.y), 24, box_face));
  *box_out = &box;
  return p;
}

GameObject& HudBuilder::notice(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 offset, Vec2 size,
                               int text_size) {
  GameObject& n = node(name, parent, anchor, offset, size);
  // The text is on the child and is not returned; a caller that wants to change the words has to
  // find it under "<name>_Text".
  caption(n, name + "_Text", "", text_size, TextAnchor::MiddleRight);
  n.set_active(false);
  return n;
}

}  // namespace content::hud
