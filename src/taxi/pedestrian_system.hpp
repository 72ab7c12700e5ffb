#pragma once
// The taxi loop of a play scene: places a waving customer near the taxi, picks the address they
// want, loads them aboard after a three-second stop, runs the taximeter, delivers them after
// another stop, and keeps the countdown that ends the play. A free-driving scene leaves it inert.
#include <random>
#include <vector>

#include "foundation/play_stats.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"

namespace platform {
class Animator;
}
namespace navigation {
class Arrow;
}

namespace taxi {

class PedestrianSystem : public foundation::PlayStats {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;

  static inline PedestrianSystem* instance = nullptr;

  bool isFreeMod = false;
  bool isChaptter = false;
  std::vector<ObjectRef> PedestrianPoss;        // customer spots
  std::vector<ObjectRef> PedestrianTargetPoss;  // destination spots
  platform::Template PedestrianPlacePrefab;     // the destination marker
  std::vector<platform::Template> PedestrianModels;
  float pet_minDistance = 60;
  float minDistance = 300;
  float maxDistance = 500;
  ObjectRef PlayerCar;
  platform::Ref<navigation::Arrow> arrow;
  std::mt19937 randomSource;
  ObjectRef Pedestrian_Target;
  ObjectRef Pedestrian_Place;
  ObjectRef Pedestrian_Model;  // the waiting figure; empty once picked up
  platform::Ref<platform::Animator> customerAnimator;
  ObjectRef destinationMarker;
  bool startLoading = false;
  bool isLoadingFinished = false;  // a pick-up just completed: new loading waits out the lock
  float loadingValue = 0;
  float barWidth = 400;
  float barHeight = 400;
  float lockTimer = 0;
  float distanceTravelled = 0;
  float OneMeter = 1;
  float OneUnit = 2.01f;
  platform::Vec3 lastPosition;
  float KM = 0;
  float revenueCoin = 0;
  float TaximeterStartingPrice = 10;
  float CountdownStarting = 145;
  int CustomerTime_Drop = 70;
  int CustomerTime_Take = 70;
  bool isGameOvered = false;
  float TotalTimer = 0;
  float totalKM = 0;
  float totalPay = 0;
  int CustomerCount = 0;
  bool ReklamControl = false;    // the current drop-off has been counted
  bool MusteriAlindimi = false;  // a customer is aboard
  int MusteriSayi = 0;
  ObjectRef LastPedestrian;

  // A pick-up passes this for the fare and the experience: none.
  static constexpr float kNoFare = -100;
  static constexpr int kNoExperience = -100;
  static constexpr float kLoadingSeconds = 3;
  static constexpr float kLockSeconds = 2;
  static constexpr float kStopDistance = 6;
  static constexpr float kStoppedSpeed = 0.1f;
  static constexpr float kNoticeStep = 0.8f;
  static constexpr float kNoticeSeconds = 4;

  PedestrianSystem();

  void on_create() override;
  void on_start() override;
  void on_update() override;
  void on_destroy() override;

  void SetPlayerCar(platform::GameObject& car) override;
  void statsSave() override;
  void Tolvo();

  // Places the next customer and picks their destination.
  void ChooseCustomer();
  // The second chance after a game over: the countdown gets the pick-up time and the play goes
  // on, with the ride in progress still running; a later game over comes as the first did. The
  // statistics already saved are not saved again.
  void SecondChance();
  // False in a chapter that keeps its own time: the countdown then runs out without a game over.
  bool CountdownEndsPlay() const;

 private:
  void UpdateLoading();
  void UpdateTaximeter(platform::Vec3 taxiPosition);
  void UpdateStop(float d);
  void CompletePickUp();
  void CompleteDropOff();
  void GameOver();
  void AddStatistics();
  void ClearRoute();
  void CancelLoading();
  navigation::Arrow* FindArrow();
  platform::Routine Notices(int seconds, float fare, int experience);
  platform::Routine HideAfter(ObjectRef notice, float seconds);

  // What of this play is in the saved statistics already: each save adds only what came since,
  // so that a revived play that ends again, or is left, never counts anything twice.
  float savedKM = 0;
  int savedSeconds = 0;
  // The part of the ride in progress that the game over counted; the ride counts whole at its
  // delivery if the play is revived.
  float gameOverRideKM = 0;
};

}  // namespace taxi
