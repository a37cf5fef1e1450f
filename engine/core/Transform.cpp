/*
 * Keeps a tree of local poses and works out world poses by recursing through the parents. World
 * setters convert their argument into the parent's space, store it as a local value and finish in
 * MarkChanged. The stamp set there is what lets rotation() rely on its cached value, so code here
 * that writes a local field or parent_ directly must call MarkChanged afterwards. Sibling order is
 * the order of the parent's child list, which Find searches from the front.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
uint64_t NextStamp() {
    thread_local uint64_t stamp = 0;
    return ++stamp;
}
}  // namespace

Transform::Transform() = default;

Transform::~Transform() = default;

// An explicit stack walks the subtree, so a deep hierarchy does not deepen the call stack. The
// cost of one write grows with the number of descendants.
void Transform::MarkChanged() {
    const uint64_t stamp = NextStamp();
    // Descendants' world poses change too.
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->changeStamp_ = stamp;
        for (Transform* c : t->children_) stack.push_back(c);
    }
}

Vector3 Transform::localEulerAngles() const { return EulerFromQuaternion(localRotation_); }

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkChanged();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    MarkChanged();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkChanged();
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(QuaternionFromEuler(degrees)); }

// Scale applies first, then rotation, then translation; the parent's matrix multiplies from the
// left so that its pose applies last.
Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(Matrix4x4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    // changeStamp_ starts at 0 and rotationStamp_ at kNoStamp, so the first read under a parent
    // computes the product even when nothing has been written yet.
    if (rotationStamp_ != changeStamp_) {
        worldRotation_ = parent_->rotation() * localRotation_;
        rotationStamp_ = changeStamp_;
    }
    return worldRotation_;
}

Vector3 Transform::eulerAngles() const { return EulerFromQuaternion(rotation()); }

// Multiplied per axis without regard to rotation, so under a rotated parent with uneven scale it
// is only an approximation.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkChanged();
}

void Transform::SetRotation(const Quaternion& q) {
    // Solves parent * local = q for local; normalising stops rounding error from building up over
    // repeated writes.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    MarkChanged();
}

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(QuaternionFromEuler(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetRotation(q);
    SetPosition(p);
}

Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }
Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    // A local delta is rotated but not scaled: (0, 0, 2) moves two world units along forward()
    // even when the object is scaled by 5.
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    const Quaternion q = QuaternionFromEuler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (worldSpace) SetRotation(q * rotation());
    else SetLocalRotation(localRotation_ * q);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = localRotation_ * (localScale_ * local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 d = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to 0 has lost its coordinate, so it comes back as 0 rather than infinity or
    // NaN.
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(d.x, localScale_.x), safeDiv(d.y, localScale_.y), safeDiv(d.z, localScale_.z)};
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }
Vector3 Transform::InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A transform cannot become its own descendant.
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) return;
    // The world pose has to be read before parent_ changes, because these getters walk the current
    // parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * worldRot : worldRot);
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
        // With world scale 6 under a parent scale of 2 the local scale becomes 3; a parent axis of
        // 0 has no solution, so the world value is stored as it is.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    MarkChanged();
    GameObject& go = gameObject();
    if (!go.isTemplate() && Runtime::HasCurrent()) Runtime::Current().RefreshActive(go);
}

// Each part is matched against direct children, and the first child of that name wins with no
// backtracking: "a/b" fails if the first "a" has no "b", even when a second "a" has one. An empty
// path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the limit is the last place: with three children, index 9
    // becomes 2.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

}  // namespace engine

#include "engine/core/TypeBuilder.h"

namespace engine {

// Registered so references to transforms work in scene data; every object
// already has exactly one, so it is never made from a type name.
LD_COMPONENT(Transform) { t.NoFactory(); }

}  // namespace engine
