#pragma once
// The top players' panel: five cash figures, stored under "UserCash1" ... "UserCash5" and shown
// as read back.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"

namespace rewards {

class TopUserlersay : public platform::Component {
 public:
  platform::Ref<platform::Text> User1, User2, User3, User4, User5;
  int FUser1 = 0, FUser2 = 0, FUser3 = 0, FUser4 = 0, FUser5 = 0;

  void on_start() override;
};

}  // namespace rewards
