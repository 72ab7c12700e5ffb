#pragma once
// The play summary on a chapter's result panel: when the panel first shows, the play's distance
// and time go into the lifetime statistics (through the customer system, which keeps what it
// has added, so that leaving for the menu afterwards adds nothing twice; each delivery has
// already counted its customer), and the play's figures are written on the panel.
#include "platform/core/component.hpp"

namespace career {

class StatsChapter : public platform::Component {
 public:
  void on_create() override;
  void on_start() override;
};

}  // namespace career
