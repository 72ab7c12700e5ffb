/*
 * Gives game code static access to the clock, which lives in the engine: the values read here and
 * the time scale set here belong to whichever engine is current at the moment of the call.
 */
#include "platform/core/time.hpp"

#include "platform/core/engine.hpp"

namespace platform {

float Time::delta_time() { return Engine::current().delta_time(); }
float Time::unscaled_delta_time() { return Engine::current().unscaled_delta_time(); }
float Time::time_scale() { return Engine::current().time_scale(); }
void Time::set_time_scale(float s) { Engine::current().set_time_scale(s); }
double Time::time() { return Engine::current().time(); }
double Time::unscaled_time() { return Engine::current().unscaled_time(); }
float Time::fixed_delta_time() { return Engine::current().fixed_delta_time(); }
std::uint64_t Time::frame_count() { return Engine::current().frame_count(); }

}  // namespace platform
