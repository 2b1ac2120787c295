/*
 * Stores a pose as local values and works out the world pose on demand. Setters change the local
 * part and mark the subtree dirty; the next read rebuilds the world matrix or the rotation,
 * cleaning ancestors first. World setters convert into the parent's space and store a local value.
 * Parent and child links live in the owning SceneObject, so hierarchy calls go through it.
 */
#include "engine/scene/Transform.h"

#include <cassert>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

void Transform::SetParent(Transform* parent, bool keepWorld) {
    SceneObject* newParent = parent ? parent->owner_ : nullptr;
    // IsChildOf counts the transform itself, so this rejects self-parenting as well as a
    // descendant as parent; either would make a cycle that parent walks never leave.
    assert(!parent || !parent->IsChildOf(this));
    if (newParent == owner_->parent_) return;
    // Read before the move: afterwards parent() is the new parent and the old world pose can no
    // longer be derived.
    Vec3 p = position();
    Quat r = rotation();
    Vec3 s = lossyScale();
    owner_->SetParentInternal(newParent, nullptr);
    if (keepWorld) {
        Vec3 parentScale = parent ? parent->lossyScale() : Vec3::One();
        // World scale 6 under a parent scale of 2 gives local 3; under a parent scale near 0 the 6
        // is kept rather than divided.
        auto safeDiv = [](float a, float b) { return std::fabs(b) > kEpsilon ? a / b : a; };
        localScale_ = {safeDiv(s.x, parentScale.x), safeDiv(s.y, parentScale.y), safeDiv(s.z, parentScale.z)};
        MarkDirty();
        SetPositionAndRotation(p, r);
    } else {
        MarkDirty();
    }
}

int Transform::childCount() const { return int(owner_->children_.size()); }

Transform* Transform::GetChild(int index) const {
    assert(index >= 0 && index < childCount());
    return &owner_->children_[size_t(index)]->transform_;
}

int Transform::GetSiblingIndex() const {
    const auto* siblings = owner_->Siblings();
    if (!siblings) return -1;
    for (size_t i = 0; i < siblings->size(); ++i)
        if ((*siblings)[i].get() == owner_) return int(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto* siblings = owner_->Siblings();
    int current = GetSiblingIndex();
    if (current < 0) return;
    // The index counts positions after removal: in [A, B, C], moving A to 2 erases it to [B, C],
    // then inserts at the end.
    index = std::clamp(index, 0, int(siblings->size()) - 1);
    auto moving = std::move((*siblings)[size_t(current)]);
    siblings->erase(siblings->begin() + current);
    siblings->insert(siblings->begin() + index, std::move(moving));
    ComponentIndex::Touch();
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* o = owner_->FindChild(path);
    return o ? &o->transform_ : nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = q.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

Vec3 Transform::position() const { return localToWorldMatrix().GetTranslation(); }

// Kept like the world matrix: read often (every direction turned to the world), deep in the tree.
Quat Transform::rotation() const {
    if (rotationDirty_) {
        Transform* p = parent();
        // Normalising at each level keeps rounding errors from growing down a deep chain.
        rotation_ = p ? (p->rotation() * localRotation_).Normalized() : localRotation_;
        rotationDirty_ = false;
    }
    return rotation_;
}

// Multiplies local scales up the chain on each call, uncached and without regard to rotations
// between levels.
Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(const Vec3& p) {
    Transform* par = parent();
    localPosition_ = par ? par->InverseTransformPoint(p) : p;
    MarkDirty();
}

void Transform::SetRotation(const Quat& q) {
    Transform* par = parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    localRotation_ = (par ? par->rotation().Inverse() * q : q).Normalized();
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

// Multiplying on the right turns about the object's own axes.
void Transform::Rotate(const Vec3& eulerDegrees) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDegrees)); }

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
    Vec3 dir = worldTarget - position();
    if (dir.SqrLength() < kEpsilon) return;
    SetRotation(Quat::LookRotation(dir, up));
}

const Mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
        Transform* p = parent();
        world_ = p ? p->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

void Transform::MarkDirty() {
    // Counted before the early return, so a second write to a pose not read in between still
    // shows.
    ++version_;
    // A dirty node's descendants are all dirty (cleaning one needs its parent clean first); the
    // matrix and the rotation are cleaned apart.
    if (dirty_ && rotationDirty_) return;
    // Reached when either cache is clean: after position() alone the rotation may still be dirty,
    // yet children may hold clean matrices.
    dirty_ = rotationDirty_ = true;
    for (auto& child : owner_->children_) child->transform_.MarkDirty();
}

}  // namespace engine
