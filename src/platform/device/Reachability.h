#pragma once
// Whether this machine can reach a network: 0 not reachable, 1 carrier data network, 2 local-area network.
namespace Orvane {

namespace Reachability {
enum Value { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };
// Cached for the running engine; the system is asked at most once a second.
int Current();
// Asks the system now.
int Query();
// Tests fix the answer for the running engine (-1 removes the override).
void SetOverride(int value);
} // namespace Reachability

} // namespace Orvane
