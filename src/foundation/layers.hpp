#pragma once
// The physics and drawing layers of the game's scenes, in one place so that cameras, sensors
// and colliders agree.
namespace foundation {

namespace layers {
inline constexpr int Default = 0;
inline constexpr int UI = 5;
inline constexpr int Ground = 8;    // roads, pavements, forecourts
inline constexpr int Building = 9;  // buildings, walls, solid props
inline constexpr int Player = 10;   // the taxi
inline constexpr int Traffic = 11;  // traffic cars
inline constexpr int Trigger = 12;  // light, fuel and route volumes
inline constexpr int MiniMap = 13;  // drawn only by the minimap camera (route line, markers)
inline constexpr int Pedestrian = 14;
inline constexpr int TrafficSensor = 15;  // the stop areas in front of traffic cars
inline constexpr int ActivityZone = 16;   // the volume around the player in which traffic drives
inline constexpr int LightStop = 17;      // the stop areas of the traffic lights, which traffic cars hear
}  // namespace layers

constexpr unsigned layer_bit(int layer) { return 1u << layer; }

}  // namespace foundation
