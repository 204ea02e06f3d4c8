/*
 * Decides whether a sphere overlaps a collider by finding the point of the shape nearest the
 * sphere's centre and comparing squared distances, which avoids square roots. Exact touch counts
 * as overlap. The collider test picks the method by shape and moves the centre into local space
 * for boxes and meshes; meshes are then walked triangle by triangle through a callback.
 */
#include "engine/physics/SphereTests.h"

#include "engine/physics/BulletScene.h"
#include "engine/physics/PhysicsCollider.h"

#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

namespace Engine::PhysicsDetail {

namespace {

struct SphereTriangleCallback final : btTriangleCallback {
    SphereTriangleCallback(const btVector3& c, btScalar r) : center(c), radius2(r * r) {}
    void processTriangle(btVector3* triangle, int, int) override {
        // The walk cannot be stopped early; once hit, the rest is skipped cheaply.
        if (hit) return;
        const btVector3 closest = ClosestPointOnTriangle(center, triangle[0], triangle[1], triangle[2]);
        hit = (closest - center).length2() <= radius2;
    }
    btVector3 center;
    btScalar radius2;
    bool hit = false;
};

} // namespace

btVector3 ClosestPointOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    // Voronoi regions of the triangle, in the order of Ericson's "Real-Time Collision
    // Detection" 5.1.5: vertices, then edges, then the face.
    const btVector3 ab = b - a;
    const btVector3 ac = c - a;
    const btVector3 ap = p - a;
    const btScalar d1 = ab.dot(ap);
    const btScalar d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp);
    const btScalar d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const btScalar vc = d1 * d4 - d3 * d2;
    // Edge ab: for a=(0,0,0), b=(4,0,0), c=(0,4,0) and p=(1,-2,0), d1 is 4, d3 is -12 and vc is
    // -128, so the point lies 4/16 along the edge, at (1,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp);
    const btScalar d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const btScalar denom = 1 / (va + vb + vc);
    // Face: with the same triangle and p=(1,1,3), va is 128 and vb and vc are 64 each. The weights
    // of b and c are both 0.25, giving (1,1,0).
    return a + ab * (vb * denom) + ac * (vc * denom);
}

bool SphereTouchesMesh(const btConcaveShape& mesh, const btVector3& localCenter, btScalar radius) {
    SphereTriangleCallback callback(localCenter, radius);
    const btVector3 extent(radius, radius, radius);
    // The box around the sphere only narrows the walk; the callback makes the exact decision.
    mesh.processAllTriangles(&callback, localCenter - extent, localCenter + extent);
    return callback.hit;
}

bool SphereTouchesBox(const btTransform& box, const btVector3& halfExtents, const btVector3& center, btScalar radius) {
    // A rigid transform keeps lengths, so the radius needs no conversion.
    const btVector3 local = box.invXform(center);
    return (ClosestPointInBox(local, halfExtents) - local).length2() <= radius * radius;
}

bool SphereTouchesCollider(const PhysicsCollider& collider, const btTransform& shapeWorld, const btVector3& center,
                           btScalar radius) {
    switch (collider.Shape()) {
    case ShapeType::Sphere: {
        const btScalar reach = radius + collider.Radius();
        // Radii 0.5 and 1 give a reach of 1.5, so centres overlap up to a squared distance of
        // 2.25.
        return (shapeWorld.getOrigin() - center).length2() <= reach * reach;
    }
    case ShapeType::Box:
        return SphereTouchesBox(shapeWorld, ToBt(collider.HalfExtents()), center, radius);
    case ShapeType::TriangleMesh: {
        const btCollisionShape* shape = collider.ShapeInternal();
        // Must come before the cast below, which is valid only for a concave shape.
        if (!shape->isConcave()) return false; // a mesh without valid triangles
        return SphereTouchesMesh(*static_cast<const btConcaveShape*>(shape), shapeWorld.invXform(center), radius);
    }
    }
    return false;
}

} // namespace Engine::PhysicsDetail
