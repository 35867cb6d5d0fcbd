#pragma once
// The heart of a counting volume: every collider tagged "Passenger" that enters is counted
// and its object deactivated (the passenger has gone in or out). The story's ItemsVanish and
// ClosurePro and the time challenge's volumes count through it and decide what a count means.

namespace cw {

class Collider;

namespace story {

// Counts `other` when it is a passenger: adds 1 to `entries`, deactivates the passenger's
// object and returns true. Anything else is left alone and returns false.
bool AdmitPassenger(Collider& other, int& entries);

// The passengers a story level boards at its pick-up and drops at its drop-off; 0 when the
// level has no count (its volumes only hide passengers).
int RequiredPassengers(int level);

}  // namespace story
}  // namespace cw
