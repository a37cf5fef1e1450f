/*
 * Gives each object a process-wide id, counted from 1, and a liveness token that can outlive it.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId++), liveness_(std::make_shared<detail::Liveness>()) {}

Object::~Object() { liveness_->alive = false; }

}  // namespace engine
