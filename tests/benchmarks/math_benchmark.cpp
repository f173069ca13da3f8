// Costs of the matrix and frame operations that run for every object every frame.

#include <benchmark/benchmark.h>

#include "engine/body_frame.h"
#include "engine/matrix4.h"

namespace {

void BM_Matrix4Multiply(benchmark::State& state) {
  Matrix4 a = Matrix4::rotationAxis(Vec3(0.3f, 1, -0.2f), 0.7);
  const Matrix4 b = Matrix4::rotationAxis(Vec3(1, 0.1f, 0.5f), -1.3);
  for (auto _ : state) {
    // Passing a non-const lvalue makes the compiler assume that a may have changed, so the product
    // cannot be worked out once and moved out of the loop.
    benchmark::DoNotOptimize(a);
    Matrix4 c = a.multiply(b);
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_Matrix4Multiply);

void BM_Matrix4TransformPoint(benchmark::State& state) {
  const Matrix4 m = Matrix4::rotationAxis(Vec3(0.3f, 1, -0.2f), 0.7);
  Vec3 p(1, 2, 3);
  for (auto _ : state) {
    benchmark::DoNotOptimize(p);
    Vec3 q = m.transformPoint(p);
    // The result must count as used, or the whole transform could be dropped as dead code.
    benchmark::DoNotOptimize(q);
  }
}
BENCHMARK(BM_Matrix4TransformPoint);

void BM_BodyFrameComputeOrientation(benchmark::State& state) {
  BodyFrame frame;
  frame.rotate(0, 1, 0, 0.8);
  frame.rotate(1, 0, 0, -0.3);
  const Vec3 worldForward(0, 0, 1), worldUp(0, 1, 0);
  for (auto _ : state) {
    // This call returns nothing here; its result is read from workingMatrix, which the next line
    // keeps alive.
    frame.computeOrientation(worldForward, worldUp);
    benchmark::DoNotOptimize(frame.workingMatrix);
  }
}
BENCHMARK(BM_BodyFrameComputeOrientation);

}  // namespace
