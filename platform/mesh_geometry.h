#pragma once
// Small vector helpers shared by the ".x" loader and the mesh object.

#include <cmath>
#include <cstddef>

#include "platform/graphics.h"

namespace platform {

inline Float3 operator-(const Float3& a, const Float3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Float3 operator+(const Float3& a, const Float3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Float3 operator*(const Float3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float dot(const Float3& a, const Float3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Float3 cross(const Float3& a, const Float3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Float3 normalized(const Float3& a) {
  float length = std::sqrt(dot(a, a));
  return length > 0 ? a * (1.0f / length) : Float3{};
}

// Vertex normals as the sum of the normals of the triangles around each vertex,
// weighted by their area. Front faces are clockwise in a left-handed space, so
// a face's normal is (b - a) x (c - a). Indices must be below `vertexCount`.
template <typename Vertex, typename Index>
void computeVertexNormals(Vertex* vertices, size_t vertexCount, const Index* indices, size_t indexCount) {
  for (size_t i = 0; i < vertexCount; ++i) vertices[i].normal = {};
  for (size_t t = 0; t + 2 < indexCount; t += 3) {
    Vertex& a = vertices[indices[t]];
    Vertex& b = vertices[indices[t + 1]];
    Vertex& c = vertices[indices[t + 2]];
    Float3 n = cross(b.position - a.position, c.position - a.position);
    a.normal = a.normal + n;
    b.normal = b.normal + n;
    c.normal = c.normal + n;
  }
  for (size_t i = 0; i < vertexCount; ++i) vertices[i].normal = normalized(vertices[i].normal);
}

}  // namespace platform
