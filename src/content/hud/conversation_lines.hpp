#pragma once
// The small talk between a customer and the driver: fifteen question and answer pairs set on the
// play scene manager. "*" in a question is replaced by the driver's name when it is shown.
namespace foundation {
class GameManager;
}

namespace content {

class ConversationLines {
 public:
  static void Fill(foundation::GameManager& manager);
};

}  // namespace content
