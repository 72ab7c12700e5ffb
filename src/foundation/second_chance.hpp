#pragma once
// The play scene's second-chance panel as the advert bridge reaches it: the panel registers
// itself at creation and passes null at its destroy. With none registered (a scene without a
// failed mission) the bridge changes nothing.
namespace foundation {

class SecondChance {
 public:
  virtual ~SecondChance() = default;
  // The video was watched to the end: the failed play goes on (time scale 1, panel hidden).
  virtual void Resume() = 0;
  // Pays for the second chance with cash when the balance allows it.
  virtual void Cash() = 0;

  static SecondChance* instance() { return instance_; }
  static void set_instance(SecondChance* panel) { instance_ = panel; }

 private:
  static inline SecondChance* instance_ = nullptr;
};

}  // namespace foundation
