#pragma once
// Turns Box2D's contacts into enter / stay / exit callbacks per pair of
// colliders. After each step the touching contacts are read; a pair of
// colliders (however many Box2D shapes each has) is one pair: enter on the
// first step it touches, stay on each later step, exit on the first step it
// no longer does (the bookkeeping is ContactPairTracker's). A pair is a
// trigger pair when either collider is a trigger. Contact points and
// velocities are read before any callback runs, so callbacks may change the
// world freely: queued callbacks name colliders by id, and an enter or stay
// whose pair has ended meanwhile is dropped.
//
// A collider that leaves the world (disabled, deactivated, destroyed) ends
// its pairs at once: the exits are delivered right then, to the receivers
// that are still active, so every delivered enter has its exit. During a
// scene unload the pairs end silently.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/ContactPairTracker.h"
#include "engine/physics2d/Collision2D.h"

class b2Contact;
class b2World;

namespace engine {

class Behaviour;
class Collider2D;
class GameObject;
class Physics2DWorld;

class ContactTracker2D {
public:
    explicit ContactTracker2D(const Physics2DWorld& world) : world_(world) {}

    // Box2D's begin-contact, inside the step: keeps the velocities before
    // the step resolves the contact.
    void OnBegin(b2Contact& contact);
    // Reads the touching contacts after a step and queues the callbacks.
    void Scan(b2World& world);
    // Delivers what Scan queued.
    void Dispatch();
    // A collider leaving the world: Detach ends its pairs (while the
    // collider is still registered) and DeliverExits tells the receivers,
    // after the world has let go of it. Nothing is told while suppressed.
    struct PendingExit;
    std::vector<PendingExit> Detach(SlotId collider, bool quiet = false);
    void DeliverExits(std::vector<PendingExit>& exits);
    void SetSuppressed(bool suppressed) { suppressed_ = suppressed; }
    void Clear();

    struct PendingExit {
        Ref<Collider2D> a, b;
        bool trigger = false;
        bool toA = false, toB = false;
        std::vector<Behaviour*> a1, a2, b1, b2;
    };

private:
    enum class Kind : uint8_t { Enter, Stay, Exit };
    using Pair = ContactPairTracker::Pair;
    struct Range {
        uint32_t start = 0, count = 0;
    };
    struct Event {
        Kind kind = Kind::Stay;
        bool trigger = false;
        SlotId a, b;
        // Exits only: the colliders may have left the world by delivery.
        Ref<Collider2D> exitA, exitB;
        bool toA = true, toB = true;  // exits: the sides that had the enter
        // Receivers as of the scan: each side's object and its body's object.
        Range a1, a2, b1, b2;
        Vector2 relativeVelocity{0, 0};      // b's minus a's
        std::vector<ContactPoint2D> points;  // normals towards a
    };

    static uint64_t Key(SlotId a, SlotId b) { return (static_cast<uint64_t>(a.generation) << 32) | b.generation; }
    // Queues a callback for the pair if either side has receivers.
    Event* Queue(Kind kind, const Pair& pair);
    void ReadContact(Event& e, b2Contact& contact, bool aIsFixtureA);
    Range ReceiversOf(const GameObject& go);
    void Deliver(Event& e);
    std::span<Behaviour* const> Span(Range r) const { return {receivers_.data() + r.start, r.count}; }
    static void DeliverSide(Kind kind, bool trigger, Collider2D& own, Collider2D& incoming, Vector2 relativeVelocity,
                            std::span<const ContactPoint2D> points, std::span<Behaviour* const> ownReceivers,
                            std::span<Behaviour* const> bodyReceivers);

    const Physics2DWorld& world_;
    ContactPairTracker pairs_;
    std::unordered_map<uint64_t, Vector2> beginVelocities_;
    std::vector<Event> events_;  // reused; the first eventCount_ are this step's
    size_t eventCount_ = 0;
    // Receivers per object, gathered once per step before any callback runs.
    std::unordered_map<const GameObject*, Range> receiverIndex_;
    std::vector<Behaviour*> receivers_;
    std::vector<Pair> ended_;
    bool suppressed_ = false;
};

}  // namespace engine
