#pragma once
// One camera's projection onto a target of a given pixel size: world to view
// space (x right, y up, z the distance in front of the camera), view space to
// screen pixels (origin bottom-left, y up) and back. Camera builds it for the
// Screen; the renderer builds it for the target it draws on.

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

struct CameraView {
    int targetWidth = 1, targetHeight = 1;
    Rect pixelRect;  // screen pixels, y up
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Quaternion inverseRotation{1, 0, 0, 0};
    bool orthographic = true;
    float orthographicSize = 5;
    float tanHalfFov = 0.57735f;
    float aspect = 1;
    float nearClip = 0.3f, farClip = 1000;

    Vector3 WorldToView(const Vector3& world) const { return inverseRotation * (world - position); }
    Vector3 ViewToWorld(const Vector3& view) const { return position + rotation * view; }

    // Half the visible extent at view depth z (the constant half size for
    // orthographic cameras).
    Vector2 HalfExtentAt(float z) const {
        const float halfH = orthographic ? orthographicSize : z * tanHalfFov;
        return {halfH * aspect, halfH};
    }
    Vector3 ViewToScreen(const Vector3& v) const {
        const Vector2 half = HalfExtentAt(v.z);
        const float nx = half.x != 0 ? v.x / half.x : 0.0f;
        const float ny = half.y != 0 ? v.y / half.y : 0.0f;
        return {pixelRect.x + (nx + 1.0f) * 0.5f * pixelRect.width, pixelRect.y + (ny + 1.0f) * 0.5f * pixelRect.height,
                v.z};
    }
    Vector3 ScreenToView(const Vector3& s) const {
        const float nx = pixelRect.width != 0 ? (s.x - pixelRect.x) / pixelRect.width * 2.0f - 1.0f : 0.0f;
        const float ny = pixelRect.height != 0 ? (s.y - pixelRect.y) / pixelRect.height * 2.0f - 1.0f : 0.0f;
        const Vector2 half = HalfExtentAt(s.z);
        return {nx * half.x, ny * half.y, s.z};
    }
    Vector3 WorldToScreen(const Vector3& w) const { return ViewToScreen(WorldToView(w)); }
    Vector3 ScreenToWorld(const Vector3& s) const { return ViewToWorld(ScreenToView(s)); }
    // Target pixels with y down, as SDL draws.
    Vector2 ViewToDevice(const Vector3& v) const {
        const Vector3 s = ViewToScreen(v);
        return {s.x, static_cast<float>(targetHeight) - s.y};
    }
    bool InClipRange(float z) const { return z >= nearClip && z <= farClip; }
    // What depth tests compare for a point at view depth z > 0: smaller is
    // nearer, and it varies linearly across the target over any flat
    // triangle (z itself for orthographic cameras, -1 / z for perspective).
    float DepthKey(float z) const { return orthographic ? z : -1.0f / z; }
};

}  // namespace engine
