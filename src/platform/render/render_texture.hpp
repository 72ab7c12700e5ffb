#pragma once
// A picture that a camera draws into and that the interface can show (a minimap). It lives on
// the graphics card; the renderer creates it when a camera first draws into it.
#include <cstdint>
#include <memory>

#include "platform/ui/texture_handle.hpp"

namespace platform {

class RenderTexture {
 public:
  RenderTexture(int width, int height);
  static std::shared_ptr<RenderTexture> create(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  void set_size(int width, int height);

  // A picture drawn once and then only shown (a map of what never moves) needs its depth only
  // while a camera draws into it: without it kept, the renderer lets it go after each drawing.
  void set_depth_kept(bool on) { depth_kept_ = on; }
  bool depth_kept() const { return depth_kept_; }

  // A picture of opaque colours (a map) can be kept in 16 bits a texel, 5 for red and blue and 6
  // for green: half the memory, each channel within half a step of 1/31 of what was drawn. It
  // reads as opaque. Where the graphics card cannot draw into such a picture it keeps 32 bits.
  void set_low_colour(bool on);
  bool low_colour() const { return low_colour_; }

  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }
  // What an interface element (RawImage) holds to show this texture.
  TextureHandle handle() const;
  // Handles of render textures are told apart from the renderer's own by this bit.
  static constexpr std::uint32_t kHandleBit = 0x80000000u;

 private:
  int width_;
  int height_;
  bool depth_kept_ = true;
  bool low_colour_ = false;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

}  // namespace platform
