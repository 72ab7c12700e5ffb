#pragma once
// Opens the encrypted store with the game's pass phrase and salt, which are build settings and
// never appear in the source. Every scene that reads secure values calls this at its creation.
namespace foundation {

class SecureStore {
 public:
  static bool Init();
};

}  // namespace foundation
