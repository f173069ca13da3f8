/*
 * Turns a text file of light records into device lights, keeping a list whose element index is
 * also the device slot. `loadLights` empties the list, scans the ambient value and then record
 * after record; a record is laid over the defaults of `initLight`, adjusted by `lightForDevice`
 * inside `addLight`, and switched on in the next slot. Slots match indices because the list grows
 * only at its end and is emptied in one go. The ambient colour reaches the device last, whether or
 * not the reading succeeded.
 */
#include "engine/lights.h"

#include <cmath>
#include <limits>

#include "engine/file_access.h"
#include "engine/game_folder.h"
#include "engine/text_scanner.h"
#include "engine/utilities.h"
#include "platform/d3dx_math.h"

LightList lightList;

namespace {

constexpr float kPi = 3.14159265358979f;

// How many lights the device can have switched on at once.
uint32_t deviceLightSlots(platform::Device* device) {
  platform::DeviceCaps caps;
  // A device that cannot report its limits is taken to have eight slots.
  if (platform::failed(device->getDeviceCaps(&caps))) return 8;
  return caps.maxActiveLights;
}

// One record of the file, in the order it is written. Every value is
// preceded by a label word whose text does not matter.
struct LightRecord {
  int type = 0;
  float diffuse[4] = {}, specular[4] = {}, ambient[4] = {};
  float position[3] = {}, direction[3] = {};
  float range = 0, falloff = 0;
  float attenuation[3] = {};
  float theta = 0, phi = 0;
};

// Consumes one label and then `count` numbers, stopping at the first that fails; numbers stored
// before the failure stay in `values`.
bool labelled(TextScanner& in, float* values, int count) {
  std::string label;
  if (!in.word(&label)) return false;
  for (int i = 0; i < count; ++i)
    if (!in.number(&values[i])) return false;
  return true;
}

// The order of this chain is the file format: 13 labels and 26 numbers make one record. The first
// failure skips the rest, so false means the record is only partly filled.
bool readRecord(TextScanner& in, LightRecord* r) {
  std::string label;
  return in.word(&label) && in.integer(&r->type) && labelled(in, r->diffuse, 4) &&
         labelled(in, r->specular, 4) && labelled(in, r->ambient, 4) && labelled(in, r->position, 3) &&
         labelled(in, r->direction, 3) && labelled(in, &r->range, 1) && labelled(in, &r->falloff, 1) &&
         labelled(in, &r->attenuation[0], 1) && labelled(in, &r->attenuation[1], 1) &&
         labelled(in, &r->attenuation[2], 1) && labelled(in, &r->theta, 1) && labelled(in, &r->phi, 1);
}

void keepUnlessDefault(float& field, float value) {
  // 9999 has an exact float value, so a plain comparison finds it.
  if (value != LIGHT_KEEP_DEFAULT) field = value;
}

void applyColour(platform::ColorValue& colour, const float* values) {
  keepUnlessDefault(colour.r, values[0]);
  keepUnlessDefault(colour.g, values[1]);
  keepUnlessDefault(colour.b, values[2]);
}

platform::Light lightFromRecord(const LightRecord& r) {
  platform::Light light;
  // Position has no keep-default value: 9999 here is a real coordinate. It comes first because the
  // default direction is derived from it.
  initLight(light, r.type, r.position[0], r.position[1], r.position[2]);
  applyColour(light.diffuse, r.diffuse);
  applyColour(light.specular, r.specular);
  applyColour(light.ambient, r.ambient);
  // The direction is taken or left as a whole, on its x value.
  if (r.direction[0] != LIGHT_KEEP_DEFAULT) light.direction = {r.direction[0], r.direction[1], r.direction[2]};
  keepUnlessDefault(light.range, r.range);
  keepUnlessDefault(light.attenuation0, r.attenuation[0]);
  keepUnlessDefault(light.attenuation1, r.attenuation[1]);
  keepUnlessDefault(light.attenuation2, r.attenuation[2]);
  keepUnlessDefault(light.theta, r.theta);
  keepUnlessDefault(light.phi, r.phi);
  return light;
}

}  // namespace

void initLight(platform::Light& light, int type, float x, float y, float z) {
  light = platform::Light{};
  light.type = static_cast<platform::LightType>(type);
  light.diffuse = {1, 1, 1, 0};
  light.position = {x, y, z};
  // Position (0, 30, 40) gives direction (0, 0.6, 0.8), away from the origin.
  platform::vec3Normalize(&light.direction, light.position);
  light.range = 1000;
}

platform::Light lightForDevice(const platform::Light& light) {
  platform::Light out = light;
  // Attenuation, range and cone angles have no effect on a directional light.
  if (out.type == platform::LIGHT_DIRECTIONAL) return out;
  if (out.attenuation0 == 0 && out.attenuation1 == 0 && out.attenuation2 == 0) out.attenuation0 = 1;
  // About 1.8e19, the largest range whose square still fits in a float.
  if (out.range < 0) out.range = std::sqrt(std::numeric_limits<float>::max());
  if (out.type == platform::LIGHT_SPOT && out.phi > kPi) out.phi = kPi;
  return out;
}

bool LightList::addLight(const platform::Light& prototype, platform::Device* device) {
  if (!device || lights.size() >= deviceLightSlots(device)) return false;
  auto light = std::make_unique<Light>();
  light->record = lightForDevice(prototype);
  // Taken before the push, so it equals the index the new light is about to get.
  const auto slot = static_cast<uint32_t>(lights.size());
  device->setLight(slot, light->record);
  device->lightEnable(slot, true);
  lights.push_back(std::move(light));
  return true;
}

void LightList::update(float dt) {
  for (auto& light : lights)
    for (Timer& timer : light->timers) timer.tick(dt);
}

// Slots are switched off before the list is emptied, since its size tells which are in use. With
// no device the lights are only forgotten.
void LightList::clear(platform::Device* device) {
  if (device)
    for (size_t i = 0; i < lights.size(); ++i) device->lightEnable(static_cast<uint32_t>(i), false);
  lights.clear();
}

void loadLights(const std::string& fileName, platform::Device* device) {
  lightList.clear(device);
  const std::string path = gamePath(fileName);
  // Reported first because the next call ends the process when the file is missing.
  if (!fileExists(path, "", "", false)) reportFileProblem(path, "is missing", "the game ends");
  fileExists(path, "Error", "lights file not found", true);

  // A value that cannot be read ends the reading like the end of the file;
  // the lights read before it stay, and an unread ambient value is black.
  const std::string unlit = "there are no lights and the ambient colour is black";
  TextScanner in("");
  std::string problem;
  std::string label;
  uint32_t ambient = 0;
  if (!TextScanner::open(path, &in, &problem)) {
    reportFileProblem(path, problem, unlit);
  } else if (!in.word(&label) || !in.unsignedValue(&ambient)) {
    reportFileProblem(path, "has no ambient value", unlit);
  } else {
    LightRecord record;
    int records = 0;
    bool whole = true;
    // `whole` turns false only when a record breaks off; a file that ends cleanly after its last
    // record, or after the ambient value alone, leaves it true.
    while (!in.atEnd() && (whole = readRecord(in, &record))) {
      lightList.addLight(lightFromRecord(record), device);
      // Counts records read, including those `addLight` turned down for want of a slot.
      ++records;
    }
    const std::string after = " after " + std::to_string(records) + (records == 1 ? " light" : " lights");
    if (!whole)
      reportFileProblem(path, in.atEnd() ? "ends part way through a light" + after
                                         : "holds a value that is not a number" + after,
                        "the lights before it are used");
  }
  if (device) device->setRenderState(platform::RS_AMBIENT, ambient);
}
