/*
 * Writes fixed English dialogue into the numbered question and answer members of the manager it is
 * handed. It keeps no state and reads nothing back, so calling it again sets the same strings. The
 * number alone ties a question to its reply, so an edit to Question7 has to be read against
 * Answer7.
 */
#include "content/hud/conversation_lines.hpp"

#include "foundation/game_manager.hpp"

namespace content {

// Whatever the members held before is overwritten, so other wording lasts only if it is assigned
// after this call.
void ConversationLines::Fill(foundation::GameManager& m) {
  // The asterisk is stored as a plain character. It stands in questions only; no answer here holds
  // one.
  m.Question1 = "Hi *! Could you take me downtown, please?";
  m.Answer1 = "Of course! Buckle up, we're on our way.";
  m.Question2 = "Nice car, *. Is it new?";
  m.Answer2 = "Thanks! She has been a good friend on these streets.";
  m.Question3 = "Busy day today?";
  m.Answer3 = "Always busy in this city, but I like it.";
  m.Question4 = "*, do you know a shortcut? I'm running late.";
  m.Answer4 = "Leave it to me, I know every corner.";
  m.Question5 = "Could you turn the radio down a little?";
  m.Answer5 = "Sure, no problem.";
  m.Question6 = "How long have you been driving a taxi, *?";
  m.Answer6 = "Long enough to know where the traffic jams hide.";
  m.Question7 = "Is the traffic always this heavy here?";
  m.Answer7 = "Only at rush hour. We'll get through.";
  m.Question8 = "I'm off to a job interview. Wish me luck!";
  m.Answer8 = "Good luck! You'll do great.";
  m.Question9 = "Do you know a good place to eat near there?";
  m.Answer9 = "There's a small cafe on the corner. Try the soup.";
  m.Question10 = "*, please drive gently, I get carsick.";
  m.Answer10 = "Don't worry, smooth and steady.";
  m.Question11 = "What a beautiful day, isn't it?";
  m.Answer11 = "Perfect weather for a drive.";
  m.Question12 = "Thanks for stopping, *! I waited ages.";
  m.Answer12 = "Happy to help. Let's get you there.";
  m.Question13 = "Can I pay by card?";
  m.Answer13 = "Yes, the meter takes everything.";
  m.Question14 = "Have you ever driven anyone famous, *?";
  m.Answer14 = "A few, but a good driver never tells.";
  m.Question15 = "Will we make it before the lights change?";
  m.Answer15 = "Green means go. Hold on!";
}

}  // namespace content
