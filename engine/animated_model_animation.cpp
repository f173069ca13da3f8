// Sequences, bone controllers, blend settings, the frame advance and the
// pose of every bone from the run-length animation streams.

#include <algorithm>
#include <cmath>

#include "engine/animated_model.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kLongestStep = 0.1f;  // a long frame advances the animation no further than this
constexpr float kWrapStepDegrees = 1.40625f;  // 360 / 256

bool isRotation(int type) { return (type & MODEL_CONTROL_ROTATIONS) != 0; }

// trunc(steps x (v - start) / (end - start)) in 0..steps; an empty range or a
// value that is not a number gives 0.
int controlSetting(double v, double start, double end, int steps) {
  // A reversed range needs no special case, because the difference and the range change sign
  // together. With start -90, end 90 and 255 steps, a value of 0 gives 127.5, stored as 127.
  double range = end - start;
  if (range == 0) return 0;
  double ratio = steps * (v - start) / range;
  // Not-a-number would pass through the clamp, and converting it to int is undefined, so it is
  // caught here. Infinities need no check; the clamp brings them to an end of the scale.
  if (!(ratio == ratio)) return 0;
  ratio = std::clamp(std::trunc(ratio), 0.0, double(steps));
  return int(ratio);
}

// The mid +- 180 degree adjustment of a rotation that does not wrap.
double nearMiddle(double v, double start, double end) {
  // Shifts by at most one turn. For a range of -30 to 90 the middle is 30, so 300 becomes -60,
  // which controlSetting then clamps to setting 0.
  double mid = (start + end) / 2;
  if (v > mid + 180) v -= 360;
  if (v < mid - 180) v += 360;
  return v;
}

}  // namespace

// The index is checked on each call because `sequence` is a public field. Callers must handle
// null, which stands for both no model and an index outside the list.
const ModelSequence* AnimatedModel::currentSequence() const {
  if (!header || sequence < 0 || size_t(sequence) >= header->sequences.size()) return nullptr;
  return &header->sequences[size_t(sequence)];
}

// A miss returns the sequence count and a missing model returns 0, so the result must be compared
// with the count before use. The first of several equal names wins.
int AnimatedModel::findSequence(const std::string& name) const {
  if (!header) return 0;
  const auto& sequences = header->sequences;
  for (size_t i = 0; i < sequences.size(); ++i)
    if (sequences[i].name == name) return int(i);
  return int(sequences.size());
}

void AnimatedModel::setSequence(const std::string& name) {
  int index = findSequence(name);
  // The header test is needed because findSequence returns 0 without a model. An unknown name
  // leaves the running sequence and its frame time untouched.
  if (!header || size_t(index) >= header->sequences.size()) return;
  sequenceName = name.substr(0, MODEL_SEQUENCE_NAME_SIZE - 1);
  setSequenceIndex(index);
  frameTime = 0;
  looped = 0;
}

void AnimatedModel::setSequenceIndex(int index) {
  // Out-of-range indices wrap to the other end: with 5 sequences, 5 selects 0 and -1 selects 4.
  // The stored sequenceName is not changed here.
  int count = header ? int(header->sequences.size()) : 0;
  // An index at the count names no sequence either.
  if (index >= count)
    sequence = 0;
  else if (index < 0)
    sequence = count - 1;
  else
    sequence = index;
  frameTime = 0;
}

float AnimatedModel::setController(int controllerNumber, float value) {
  // Controllers 0..3 have settings; the mouth has its own call.
  if (controllerNumber < 0 || controllerNumber >= MODEL_MAX_CONTROLLERS) return value;
  return applyControl(controllerNumber, value, 255, controllers[size_t(controllerNumber)]);
}

// The 64 steps must match the division by 64 in controllerAdjustments, which turns the setting
// back into a position.
float AnimatedModel::setMouth(float value) { return applyControl(MODEL_MOUTH_CONTROLLER, value, 64, mouth); }

float AnimatedModel::applyControl(int number, float value, int steps, uint8_t& setting) {
  if (!header) return value;
  const ModelBoneController* found = nullptr;
  for (const auto& c : header->controllers)
    if (c.index == number) {
      found = &c;
      break;
    }
  if (!found) return value;
  double v = value, start = found->start, end = found->end;
  if (isRotation(found->type)) {
    // Negating keeps rising values moving from start to end. For a range of 30 to -30, a value of
    // -30 gives setting 0 and a value of 30 gives the last setting.
    if (end < start) v = -v;
    if (end > start + 359) {
      // A controller that wraps past 360 degrees takes its value in 0..360.
      if (v > 360) v -= 360 * std::trunc(v / 360);
      // Adds enough whole turns to reach the range in one step: -30 adds one turn and becomes 330,
      // -400 adds two and becomes 320.
      if (v < 0) v += 360 * std::trunc(-v / 360 + 1);
    } else {
      v = nearMiddle(v, start, end);
    }
  }
  int stored = controlSetting(v, start, end, steps);
  setting = uint8_t(stored);
  // Returns the value the stored setting stands for, not the one asked for. On a 0 to 180 range
  // with 255 steps, 90 is stored as 127 and comes back as about 89.65.
  return float(start + (end - start) * stored / double(steps));
}

float AnimatedModel::setBlending(int blender, float value) {
  // The blend ranges belong to the current sequence, so a setting made for one sequence can mean
  // another value in the next. A blend type of 0 leaves the stored setting alone.
  const ModelSequence* s = currentSequence();
  if (!s || blender < 0 || blender > 1) return value;
  int type = s->blendType[blender];
  if (type == 0) return value;
  double v = value, start = s->blendStart[blender], end = s->blendEnd[blender];
  if (isRotation(type)) {
    if (end < start) v = -v;
    v = nearMiddle(v, start, end);
  }
  int setting = controlSetting(v, start, end, 255);
  blending[size_t(blender)] = uint8_t(setting);
  return float(start + (end - start) * setting / 255.0);
}

void AnimatedModel::advanceFrame(float dt) {
  previousFrameTime = frameTime;
  const ModelSequence* s = currentSequence();
  float fps = s ? s->fps : 0;
  int frames = s ? s->frameCount : 0;
  frameTime += fps * std::min(dt, kLongestStep);
  if (frames > 1) {
    float span = float(frames - 1);
    // Removes all completed loops at once. With 31 frames the span is 30, so 61.5 becomes 1.5.
    // When playing forward, the time stays below the last frame, which leaves a following frame to
    // blend towards.
    frameTime -= span * std::trunc(frameTime / span);
  } else {
    frameTime = 0;
  }
  // A wrap is recognised by the time having gone back. The flag describes this advance alone and
  // is overwritten by the next one.
  looped = previousFrameTime > frameTime ? 1 : 0;
}

void AnimatedModel::update(float dt) {
  frame.integrateMotion(dt);
  frame.integrateSpin(dt);
  // Both blends go back to the value 0 on each update, which is setting 127 for a range of -45 to
  // 45. A caller that wants another blend must set it after this call. The animation itself moves
  // in advanceFrame.
  setBlending(0, 0);
  setBlending(1, 0);
  for (Timer& t : timers) t.tick(dt);
}

void AnimatedModel::controllerAdjustments() {
  if (!header) return;
  const auto& records = header->controllers;
  for (size_t j = 0; j < records.size() && j < adjustments.size(); ++j) {
    // Two numberings meet here: c.index picks the setting, while the result is stored under the
    // record's own position j, which is the number the bones refer to.
    const ModelBoneController& c = records[j];
    float value;
    if (c.index == MODEL_MOUTH_CONTROLLER) {
      float f = std::min(mouth / 64.0f, 1.0f);
      value = (1 - f) * c.start + f * c.end;
    } else if (c.type & MODEL_CONTROL_WRAPS) {
      // A wrapping controller uses 256 steps to the circle: setting 64 adds 90 degrees, and 255
      // adds 358.59, one step short of a full turn.
      value = c.start + controllers[size_t(c.index)] * kWrapStepDegrees;
    } else {
      float f = std::clamp(controllers[size_t(c.index)] / 255.0f, 0.0f, 1.0f);
      value = (1 - f) * c.start + f * c.end;
    }
    // The wrap bit is masked off so that a wrapping rotation reaches the same case as a plain one.
    // Rotations are stored in radians because boneRotation adds them to the bone's angles;
    // positions stay in file units.
    switch (c.type & ~MODEL_CONTROL_WRAPS) {
      case MODEL_CONTROL_X:
      case MODEL_CONTROL_Y:
      case MODEL_CONTROL_Z:
        adjustments[j] = value;
        break;
      case MODEL_CONTROL_XR:
      case MODEL_CONTROL_YR:
      case MODEL_CONTROL_ZR:
        adjustments[j] = float(value * kPi / 180);
        break;
      default:
        break;  // other types leave the adjustment as it was
    }
  }
}

ModelAnimationData AnimatedModel::animationData() const {
  const ModelSequence* s = currentSequence();
  if (!s) return {};
  // Group 0 lives in the main file, and groupImages[0] is never filled by loading. The offset is
  // relative to whichever image is returned.
  const ModelFile* image = s->group == 0 ? header.get() : groupImages[size_t(s->group)].get();
  return {image, modelAnimationOffset(*header, *s)};
}

void AnimatedModel::boneRotation(int frameIndex, float s, const ModelBone& bone, const ModelImageView& image,
                                 size_t record, Quaternion& out) const {
  Vec3 angle1, angle2;
  float* a1 = &angle1.x;
  float* a2 = &angle2.x;
  for (int j = 0; j < 3; ++j) {
    // Channels 0 to 2 are positions and 3 to 5 rotations. The record starts with a 16-bit stream
    // offset for each channel, counted from the record itself; 0 means the channel keeps the
    // bone's default value.
    const int channel = 3 + j;
    a1[j] = a2[j] = bone.value[channel];
    uint16_t stream = 0;
    ModelStreamSample sample;
    if (image.readU16(record + 2 * size_t(channel), stream) && stream != 0 &&
        sampleModelStream(image, record + stream, frameIndex, sample)) {
      a1[j] = bone.value[channel] + bone.scale[channel] * sample.value;
      a2[j] = bone.value[channel] + bone.scale[channel] * sample.following;
    }
    int controller = bone.controller[channel];
    if (controller >= 0 && controller < MODEL_MAX_CONTROLLERS) {
      // The same adjustment goes to both ends, so the controller turns the bone fully at once and
      // only the animated part is interpolated.
      a1[j] += adjustments[size_t(controller)];
      a2[j] += adjustments[size_t(controller)];
    }
  }
  if (vectorsEqual(angle1, angle2)) {
    anglesToQuaternion(angle1, out);
  } else {
    Quaternion q1, q2;
    anglesToQuaternion(angle1, q1);
    anglesToQuaternion(angle2, q2);
    slerpQuaternions(q1, q2, s, out);
  }
}

void AnimatedModel::bonePosition(int frameIndex, float s, const ModelBone& bone, const ModelImageView& image,
                                 size_t record, Vec3& out) const {
  float* p = &out.x;
  for (int j = 0; j < 3; ++j) {
    p[j] = bone.value[j];
    uint16_t stream = 0;
    ModelStreamSample sample;
    if (image.readU16(record + 2 * size_t(j), stream) && stream != 0 &&
        sampleModelStream(image, record + stream, frameIndex, sample)) {
      float v;
      // Unlike rotations, a position moves towards the following sample only when these flags
      // allow it, and otherwise holds its value. With value 10, following 20, s 0.25 and scale
      // 0.5, the bone moves by 12.5 x 0.5 = 6.25.
      bool interpolate = sample.followingStored || (!sample.withinStored && sample.followingNextRun);
      if (interpolate)
        v = (1 - s) * sample.value + s * sample.following;
      else
        v = sample.value;
      p[j] += bone.scale[j] * v;
    }
    int controller = bone.controller[j];
    if (controller >= 0 && controller < MODEL_MAX_CONTROLLERS) p[j] += adjustments[size_t(controller)];
  }
}

void AnimatedModel::poseBones(Vec3* positions, Quaternion* quaternions, const ModelSequence& s,
                              const ModelImageView& image, size_t records, float time) {
  // A frame time that is not a number or lies before the start reads frame 0.
  if (!(time >= 0) || time > 1e9f) time = 0;
  // The limit of 1e9 above keeps this conversion within the range of int.
  int frameIndex = int(std::trunc(time));
  float fraction = time - float(frameIndex);
  // Must run before the loop, since both bone methods read the adjustments.
  controllerAdjustments();
  const auto& bones = header->bones;
  for (size_t i = 0; i < bones.size(); ++i) {
    size_t record = records + i * MODEL_ANIMATION_RECORD_SIZE;
    boneRotation(frameIndex, fraction, bones[i], image, record, quaternions[i]);
    bonePosition(frameIndex, fraction, bones[i], image, record, positions[i]);
  }
  // Removes the travel stored in the animation on the flagged axes, so the sequence plays in place
  // and the model's position comes from its frame.
  if (s.motionBone >= 0 && size_t(s.motionBone) < bones.size()) {
    Vec3& motion = positions[size_t(s.motionBone)];
    if (s.motionType & MODEL_CONTROL_X) motion.x = 0;
    if (s.motionType & MODEL_CONTROL_Y) motion.y = 0;
    if (s.motionType & MODEL_CONTROL_Z) motion.z = 0;
  }
}

void AnimatedModel::blendPoses(Quaternion* q1, Vec3* pos1, Quaternion* q2, const Vec3* pos2, float s,
                               size_t bones) {
  // A weight of 0 keeps the first pose and 1 gives the second. The result replaces the first pose,
  // which lets setUpBones feed it into another blend.
  s = std::clamp(s, 0.0f, 1.0f);
  for (size_t i = 0; i < bones; ++i) {
    Quaternion blended;
    slerpQuaternions(q1[i], q2[i], s, blended);
    q1[i] = blended;
    pos1[i] = pos1[i] * (1 - s) + pos2[i] * s;
  }
}
